#include "authoring/field_texts.hpp"

#include <string>
#include <string_view>

#include "game/base/type_notes.hpp"
#include "game/rooms/restoration_helpers.hpp"
#include "authoring/scene_check.hpp"

// What each field of each type does, one line each, as `tapstage types` prints it. A line of the type itself
// comes before a line of the field's name that many types share; what is left is said from the field's kind and
// the shape of its name (an animator, a sound, a speech bubble).

namespace ts {

namespace {

struct Text {
    std::string_view type; // empty: any type
    std::string_view field;
    std::string_view text;
};

// The restorations' own objects: which key and threshold shows or hides each.
constexpr Text kRestorations[] = {
    {"SaveRoom1", "TableRoom1Disable", "hidden once \"KeySave\" is above 0 (the first item taken)"},
    {"SaveRoom1", "TableRoom1Enale", "shown once \"KeySave\" is above 0"},
    {"SaveRoom1", "FlowerRoom1Enale", "shown once \"KeySave\" is above 0"},
    {"SaveRoom2", "Room2LabratoryEnable", "shown while \"KeySave\" is 70 or more, hidden below"},
    {"SaveRoom2", "Room2LabratoryDisable", "hidden while \"KeySave\" is 70 or more, shown below"},
    {"SaveRoom2", "TableRoom2Enable", "hidden while \"KeySave\" is below 70; shown once it is above 70 (item 7 used)"},
    {"SaveRoom2", "TableRoom2Disable", "shown while \"KeySave\" is below 70; hidden once it is above 70"},
    {"SaveRoom2", "key_8",
     "item 8's slot: shown while \"KeySave\" (not \"KeySave8\") is 80, hidden once it is above 80"},
    {"SaveWc1", "ShowerParticleUp", "shown while \"SaveShowerOnOff\" is 1, hidden while it is 0"},
    {"SaveWc1", "ShowerParticleDown", "shown while \"SaveShowerOnOff\" is 1, hidden while it is 0"},
    {"SaveWc1", "ShowerSound", "shown (playing) while \"SaveShowerOnOff\" is 1, hidden while it is 0"},
    {"SaveWc1", "WcTooBalconClose", "hidden once \"KeySave2\" is above 20 or \"KeySave8\" is 80 or more"},
    {"SaveWc1", "WcTooBalconOpen", "shown once \"KeySave2\" is above 20 or \"KeySave8\" is 80 or more"},
    {"SaveWc1", "FireCapsul", "shown once \"KeySave2\" is above 20; hidden again once \"KeySave8\" is 80 or more"},
    {"SaveBalcon", "BalconGlass", "hidden once \"KeySave8\" is above 80 (item 8 used)"},
    {"SaveBalcon", "BaloconWc2Glass", "shown once \"KeySave8\" is above 80"},
    {"SaveBalcon", "FireCapsul2", "shown once \"KeySave8\" is above 80"},
    {"SaveElec", "ElecOff", "hidden once \"KeySave\" is above 70 (item 7 used)"},
    {"SaveElec", "ElecOn", "shown once \"KeySave\" is above 70"},
    {"SaveElec", "ElecWireOff", "hidden once \"KeySave\" is above 70"},
    {"SaveElec", "ElecWireOn", "shown once \"KeySave\" is above 70"},
    {"SaveElec", "ElecCable", "hidden once \"KeySave\" is above 70"},
    {"SaveElec", "ElecCableOn", "shown once \"KeySave\" is above 70"},
    {"SaveElec", "ElecCableBreakOn", "shown once \"KeySave\" is above 70"},
    {"SaveElec", "ElecCableOnCm", "shown once \"KeySave\" is above 70"},
    {"SaveElec", "ElecCableOffCm", "hidden once \"KeySave\" is above 70"},
    {"SaveInf", "TellRingtone", "shown while \"Ringtone\" is above 0, hidden while it is 0"},
    {"SaveInf", "InfFireCapsule", "hidden while \"KeySave2\" is 20 or more (item 2 taken or used)"},
    {"SaveInf", "InfCabinDoor", "shown once \"KeySave\" is above 40 (item 4 used)"},
    {"SaveInf", "infCabinKey", "hidden once \"KeySave\" is above 40"},
    {"SaveOperation", "Light", "shown while \"SaveLightOnOff\" is 1, hidden while it is 0"},
    {"SaveStore", "Dark", "shown while \"SaveStoreDark\" is 1, hidden while it is 0"},
    {"SaveStore", "Ptk", "hidden while \"KeySave\" is 30 or more (item 3 taken or used)"},
    {"SaveSalonEnd", "key_9", "item 9's slot: shown while \"KeySave\" is 90"},
    {"SaveSalonEnd", "Mp5", "hidden while \"KeySave\" is 90"},
    {"SaveSalon", "InfOpenDoor", "shown on every entry"},
    {"SaveSalon", "TellRingtone", "shown while \"Ringtone\" is above 0, hidden while it is 0"},
    {"SaveSalon", "TellRingtone1", "shown while \"Ringtone\" is above 0, hidden while it is 0"},
    {"SaveSalon", "TellRingtone2", "shown while \"Ringtone\" is above 0, hidden while it is 0"},
    {"SaveSalon", "TellPhone", "shown while \"Ringtone\" is above 0, hidden while it is 0"},
    {"SaveSalon", "TellPhoneClose", "hidden while \"Ringtone\" is above 0, shown while it is 0"},
    {"SaveSalon", "InfFireCapsule", "hidden while \"KeySave2\" is 20 or more (item 2 taken or used)"},
    {"SaveSalon", "ElecClose", "shown while \"KeySave\" is 30, hidden once it is above 30"},
    {"SaveSalon", "ElecOpen", "hidden while \"KeySave\" is 30, shown once it is above 30 (item 3 used)"},
    {"SaveSalon", "Ptk", "shown once \"KeySave\" is above 30"},
    {"SaveSalon", "InfCabinOpenDoor", "shown once \"KeySave\" is above 40 (item 4 used)"},
    {"SaveSalon", "CardReaderGreen", "shown once \"KeySave\" is above 50 (item 5 used)"},
    {"SaveSalon", "ElevatorLight", "shown once \"KeySave\" is above 70 (item 7 used)"},
    {"SaveSalon", "ElevatorOpen", "shown once \"KeySave\" is above 70"},
    {"SaveSalon", "ElevatorClose", "hidden once \"KeySave\" is above 70"},
    {"SaveTableRoom2", "WireCutted", "shown once \"KeySave\" is above 60 (item 6 used)"},
    {"SaveTableRoom2", "Wire", "hidden once \"KeySave\" is above 60"},
};

// Each restoration's lists: the key and threshold at which it shows `EnableObjects` and then hides
// `DesibleObjects`.
constexpr std::pair<std::string_view, std::string_view> kListThresholds[] = {
    {"SaveRoom1", "once \"KeySave\" is above 10"}, {"SaveWc1", "once \"KeySave2\" is above 20"},
    {"SaveWc2", "once \"KeySave2\" is above 21"},  {"SaveElec", "once \"KeySave\" is 40 or more"},
    {"SaveInf", "once \"KeySave\" is 50 or more"}, {"SaveOperation", "once \"KeySave\" is 60 or more"},
    {"SaveRoof", "once \"KeySave\" is above 10"},  {"SaveStore", "once \"KeySave\" is above 10"},
    {"SaveSalon", "once \"KeySave\" is above 50"}, {"SaveTableRoom1", "on every entry"},
};

// Fields of one type whose name tells nothing on its own.
constexpr Text kOwn[] = {
    {"Player", "Move", "set while the player walks or runs towards Target"},
    {"Player", "DontMove", "set while a look or reach animation plays: taps are ignored until the animator is in Idle"},
    {"Player", "PlayerInItem", "set while the player stands at the object named ObjectName: a tap on it acts at once"},
    {"Player", "ObjectName",
     "name of the last tapped object; touching a collider of that name stops the walk and dispatches"},
    {"Player", "Hit", "the object of the last accepted tap; its tag picks the dispatch row"},
    {"Player", "CurrentSpeed", "the speed of this frame's step: Speed walking, RunSpeed running, 0 standing"},
    {"Player", "Speed", "walking speed in world units a second"},
    {"Player", "RunSpeed", "running speed (a second tap while walking) in world units a second"},
    {"Player", "_Animator", "the player's own animator: Walk and Run flags, look and reach states"},
    {"Player", "MinYPosition", "a tap below this world y plays the Down look or reach; exactly at it, none"},
    {"Player", "MaxYPosition", "a tap above this world y plays the Up look or reach; exactly at it, none"},
    {"Player", "Target", "the world point of the last accepted tap; the walk ends at its x"},
    {"Player", "Dialogs", "wrong-item lines, spoken in turn when the selected item does not fit"},
    {"Player", "NumberDialogs", "index of the next wrong-item line"},
    {"Player", "StepSound1", "sound object shown while walking"},
    {"Player", "StepSound2", "sound object shown while running"},
    {"Follow", "Target", "object whose x the camera follows"},
    {"Follow", "Speed", "how fast the x closes on the target's: the share of the gap closed is Speed × frame time"},
    {"Followup", "Targeet", "object whose y is followed"},
    {"Followup", "Speeed", "how fast the y closes on the target's, as Follow's Speed"},
    {"Parallax", "StartPos", "the layer's x at start"},
    {"Parallax", "Cam", "camera whose x moves the layer"},
    {"Parallax", "ParallaxEffect",
     "the layer's x is StartPos + the camera's x × this factor (0 stays put, 1 moves with it)"},
    {"GameManager", "CurrentState", "the game state: InGame, PouseGame (paused), GameOver or InCutScene"},
    {"GameManager", "PouseMenu", "the pause menu, shown while paused"},
    {"GetKey", "KeyPressed", "set while an item is selected"},
    {"GetKey", "KeyPressedNumber", "slot of the selected item"},
    {"GetKey", "Key", "one slot object per item: shown while the item is held"},
    {"GetKey", "ImgEnable",
     "one highlight per slot, shown while that slot is selected; null for a slot never selected"},
    {"GetKey", "KeyEnabled", "one flag per slot, set while that slot is selected"},
    {"GetDialogs", "TxtBox", "text element the lines are written into"},
    {"GetDialogs", "DialogBox", "the box shown for 1.8 s with each line"},
    {"GetDialogs", "DialogBoxLong", "the box's frame for a long line"},
    {"GetDialogs", "DialogBoxNormal", "the box's frame for a short line"},
    {"SendDialogs", "MyDialog", "the object's lines, spoken in turn each time it is examined"},
    {"SendDialogs", "Number", "index of the next line"},
    {"SendCm", "TextNumber", "which of the comment box's panels (1 to 5) a tap shows"},
    {"LoadScene", "_SeeDoorAnim", "animator that plays See when the door is used (the player's look)"},
    {"LoadScene", "OpenDoorSound", "sound object shown when the door is used"},
    {"LoadNextLevel", "TimeDelayOff", "seconds from the trigger to the fade"},
    {"LoadNextLevel", "TimeDelayNext", "seconds from the fade to the load"},
    {"UseKeyLearn", "SaveLevelL", "stored under \"SaveLevelL\" on use (the learning pair's own continue point)"},
    {"UseKeyLearn", "NextLevelL", "stored under \"NextLevelL\" and loaded 2 s after use"},
    {"UseKeyLearn", "ThisLevelL", "stored under \"ThisLevelL\" on use"},
    {"UseKeyLearn", "Tik", "object shown on use (the tick)"},
    {"UseKeyLearn", "TikSound", "sound object shown on use"},
    {"UiManager", "StartLevel", "scene a new game starts in"},
    {"UseKeyC", "HideObject", "hidden in the middle of the run; never the reader's own object"},
    {"UseKeyC", "ActiveObject", "shown in HideObject's place"},
    {"ClickCardReader", "HideObject", "hidden in the middle of the run"},
    {"ClickCardReader", "ActiveObject", "shown in HideObject's place"},
    {"CutsceneRoof", "RoofDoor", "hidden while the cutscene plays, shown again at its end"},
    {"CutsceneRoof", "CutsceneRoofObj",
     "hidden when the cutscene has played, and at creation once \"CutsceneRoof\" is 1"},
    {"CutsceneRoom0", "CutsceneObj", "hidden at the end of the run"},
    {"Click2Get", "ObjectClick", "object hidden when taken"},
    {"ClickOffOn", "ObjectOff", "shown while switched off"},
    {"ClickOffOn", "ObjectOn", "shown while switched on"},
    {"ClickOffOn", "CableOff", "shown while switched off"},
    {"ClickOffOn", "CableOn", "shown while switched on"},
    {"ClickLightOnOff", "Light", "the light, shown while on (\"SaveLightOnOff\" 1)"},
    {"ClickStoreDark", "Dark", "the darkness, shown while \"SaveStoreDark\" is 1"},
    {"ClickShowerOnOff", "ShowerParticleUp", "shown while the shower runs (\"SaveShowerOnOff\" 1)"},
    {"ClickShowerOnOff", "ShowerParticleDown", "shown while the shower runs"},
    {"Salon2ElevatorCutscene", "Text", "object shown with the elevator's message"},
};

// Fields of one name, in whatever type.
constexpr Text kShared[] = {
    {"", "SaveLevel", "stored under \"SaveLevel\" when it leaves: the scene Continue loads"},
    {"", "NextLevel", "the scene it loads (also stored under \"NextLevel\")"},
    {"", "ThisLevel", "stored under \"ThisLevel\" when it leaves: the departure the next room places the player by"},
    {"", "NameLevel", "the scene it loads"},
    {"", "NameLevel1", "the scene it loads"},
    {"", "BackLevel", "the scene it loads"},
    {"", "_BlackAnim", "the black-screen fader: it plays Off to fade out before the load"},
    {"", "_BlackOffAnim", "the black-screen fader: it plays Off to fade out before the load"},
    {"", "Number", "the item's slot number in the inventory bar"},
    {"", "SaveKeyNumber", "the stage it stores under its counter"},
    {"", "HaveSave", "whether it stores its stage (and shows its EnableObject) at all"},
    {"", "KeySound", "sound object shown when it acts"},
    {"", "EnableObject", "object shown when it acts"},
    {"", "NormalDialogs", "lines spoken in turn when tapped while its item is not held"},
    {"", "NormalNumber", "index of the next NormalDialogs line"},
    {"", "KeyDialogs", "lines spoken in turn when tapped while its item is held but not selected"},
    {"", "KeyDialogNumber", "index of the next KeyDialogs line"},
    {"", "_GetKey", "the scene's inventory bar"},
    {"", "_Getkey", "the scene's inventory bar"},
    {"", "_GetDialogs", "the scene's dialog box"},
    {"", "_GetCm", "the scene's comment box"},
    {"", "_GameManager", "the scene's game manager, which holds the game state"},
    {"", "PlayerInRange", "set while the player stands in its trigger collider: a tap acts only then"},
    {"", "Player", "the player object that an arrival moves"},
    {"", "Camera", "the camera object that an arrival moves with the player"},
    {"", "LevelTime", "seconds from the fade to the load"},
    {"", "BlackTime", "seconds from the start to the fade"},
    {"", "ButtonSound", "sound object shown when a button is pressed"},
};

const Text* find(const auto& table, std::string_view type, std::string_view field)
{
    for (const Text& t : table)
        if ((t.type.empty() || t.type == type) && t.field == field)
            return &t;
    return nullptr;
}

} // namespace

std::string field_text(const TypeInfo& type, const FieldInfo& f)
{
    if (const Does* d = f.note<Does>())
        return std::string(d->text);
    if (const Text* t = find(kRestorations, type.name, f.name))
        return std::string(t->text);
    if (const Text* t = find(kOwn, type.name, f.name))
        return std::string(t->text);
    if (type.note<RestoresScene>()) {
        if (f.name == "EnableObjects" || f.name == "DesibleObjects")
            for (const auto& [t, when] : kListThresholds)
                if (t == type.name)
                    return std::string(f.name == "EnableObjects" ? "shown " : "hidden ") + std::string(when) +
                           (f.name == "EnableObjects" ? "" : ", after EnableObjects is shown");
        if (f.name.starts_with("key_") && f.name.size() == 5) {
            const int item = f.name[4] - '0';
            const std::string_view counter = ladder_counter(item);
            if (!counter.empty()) {
                const std::string stage = std::to_string(item * 10);
                return "item " + std::to_string(item) + "'s slot: shown while \"" + std::string(counter) + "\" is " +
                       stage + ", hidden once it is above " + stage;
            }
        }
        if (f.note<ArrivalFrom>())
            return "x the player and the camera are put at on arrival from the departures named in the role";
    }
    if (f.name == "SaveKeyNumber")
        if (const std::string_view counter = check::counter_of(type.name); !counter.empty())
            return "the stage it stores under \"" + std::string(counter) + "\"";
    if (const Text* t = find(kShared, type.name, f.name))
        return std::string(t->text);
    const std::string_view n = f.name;
    switch (f.kind) {
    case FieldKind::AnimatorRef:
        return "animator it plays its states on (see Plays)";
    case FieldKind::ObjectRef:
        if (n.find("Sound") != std::string_view::npos)
            return "sound object shown (played) at its cue and hidden after";
        if (n.starts_with("DialogBox"))
            return "the panel shown for comment number " + std::string(n.substr(9));
        if (n.find("Dialog") != std::string_view::npos || n.find("Talk") != std::string_view::npos)
            return "speech bubble shown at its cue and hidden after";
        return "object it shows or hides as it runs";
    default:
        return {};
    }
}

} // namespace ts
