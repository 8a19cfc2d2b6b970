#include "game/switches/staged_clicks.hpp"

#include "game/base/component_helpers.hpp"
#include "game/base/starts_on_tag.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"
#include "game/names/tags.hpp"

namespace ts {

namespace {
constexpr std::string_view Off = "Off";
constexpr std::string_view CardReaderCam2 = "CardReaderCam2";
constexpr std::string_view CardReader = "CardReader";
constexpr std::string_view Room1KeyCam2 = "Room1KeyCam2";
constexpr std::string_view Room1KeyHand2 = "Room1KeyHand2";
} // namespace

// ---- Click2Get ----

void Click2Get::tapped()
{
    if (pointer_down(*this))
        start_sequence(&Click2Get::ClickTooGet);
}

Sequence Click2Get::ClickTooGet()
{
    require_set(ObjectClick, GetSound, _BlackAnim);
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    ObjectClick->hide();
    GetSound->show();
    co_await wait(0);
    _BlackAnim->play(Off);
    co_await wait(1);
    engine().load_scene(NextLevel);
}

void Click2Get::describe(TypeBuilder<Click2Get>& t)
{
    t.declare(Summary{"an object taken by a tap; the place keys at once, the fade next frame, the load 1 s later"});
    t.field("ObjectClick", &Click2Get::ObjectClick);
    t.field("GetSound", &Click2Get::GetSound).as(ShownInRun{});
    t.field("SaveLevel", &Click2Get::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NextLevel", &Click2Get::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &Click2Get::ThisLevel).as(FieldRole::ThisLevel);
    t.field("_BlackAnim", &Click2Get::_BlackAnim);
    t.sequence("ClickTooGet", &Click2Get::ClickTooGet);
    t.plays("_BlackAnim", {Off});
}

// ---- ClickCardReader ----

void ClickCardReader::awake() { engine().display().keep_awake(); }

void ClickCardReader::tapped()
{
    if (pointer_down(*this))
        start_sequence(&ClickCardReader::ClickTooGet);
}

// The place keys wait for the fade: a scene left within the first 4 seconds has none of them written.
Sequence ClickCardReader::ClickTooGet()
{
    require_set(_CamAnim, _LevelAnim, ButtonSound, SoundEffect, HideObject, ActiveObject, _BlackAnim);
    _CamAnim->play(CardReaderCam2);
    _LevelAnim->play(CardReader);
    co_await wait(2);
    ButtonSound->show();
    SoundEffect->show();
    HideObject->hide();
    ActiveObject->show();
    co_await wait(2);
    store_place_keys(engine().store(), {{keys::ThisLevel, ThisLevel}, {keys::SaveLevel, SaveLevel}});
    _BlackAnim->play(Off);
    co_await wait(3);
    engine().load_scene(NameLevel);
}

void ClickCardReader::describe(TypeBuilder<ClickCardReader>& t)
{
    t.declare(Summary{"a reader worked by a bare tap; the swap at 2 s, place keys and fade at 4 s, load at 7 s"});
    t.field("_CamAnim", &ClickCardReader::_CamAnim);
    t.field("_LevelAnim", &ClickCardReader::_LevelAnim);
    t.field("ButtonSound", &ClickCardReader::ButtonSound).as(ShownInRun{});
    t.field("SoundEffect", &ClickCardReader::SoundEffect).as(ShownInRun{});
    t.field("HideObject", &ClickCardReader::HideObject);
    t.field("ActiveObject", &ClickCardReader::ActiveObject).as(ShownInRun{});
    t.field("ThisLevel", &ClickCardReader::ThisLevel).as(FieldRole::ThisLevel);
    t.field("SaveLevel", &ClickCardReader::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NameLevel", &ClickCardReader::NameLevel).as(FieldRole::SceneName);
    t.field("_BlackAnim", &ClickCardReader::_BlackAnim);
    t.sequence("ClickTooGet", &ClickCardReader::ClickTooGet);
    t.plays("_CamAnim", {CardReaderCam2});
    t.plays("_LevelAnim", {CardReader});
    t.plays("_BlackAnim", {Off});
}

// ---- Room1KeyClick ----

void Room1KeyClick::awake() { engine().display().keep_awake(); }

void Room1KeyClick::trigger_enter(Object& other) { start_on_tag(*this, other, &Room1KeyClick::ClickTooUnlock); }

// The sounds are never hidden here: the load ends them.
Sequence Room1KeyClick::ClickTooUnlock()
{
    require_set(_CamAnim, _HandAnim, _BlackAnim, KeySound1, KeySound2, SoundEffect, DoorSound, Sound);
    _CamAnim->play(Room1KeyCam2);
    _HandAnim->play(Room1KeyHand2);
    co_await wait(2.5);
    _BlackAnim->play(Off);
    KeySound1->show();
    co_await wait(1);
    KeySound2->show();
    co_await wait(1);
    SoundEffect->show();
    co_await wait(2);
    DoorSound->show();
    Sound->show();
    engine().store().set_text(keys::ThisLevel, ThisLevel);
    co_await wait(3);
    engine().load_scene(NameLevel);
}

void Room1KeyClick::describe(TypeBuilder<Room1KeyClick>& t)
{
    t.declare(Summary{"the unlocking; sounds over black, load at 9.5 s"});
    t.declare(StartsOnTag{tags::ItemClick});
    t.field("_CamAnim", &Room1KeyClick::_CamAnim);
    t.field("_HandAnim", &Room1KeyClick::_HandAnim);
    t.field("_BlackAnim", &Room1KeyClick::_BlackAnim);
    t.field("KeySound1", &Room1KeyClick::KeySound1).as(ShownInRun{});
    t.field("KeySound2", &Room1KeyClick::KeySound2).as(ShownInRun{});
    t.field("SoundEffect", &Room1KeyClick::SoundEffect).as(ShownInRun{});
    t.field("DoorSound", &Room1KeyClick::DoorSound).as(ShownInRun{});
    t.field("Sound", &Room1KeyClick::Sound).as(ShownInRun{});
    t.field("ThisLevel", &Room1KeyClick::ThisLevel).as(FieldRole::ThisLevel);
    t.field("NameLevel", &Room1KeyClick::NameLevel).as(FieldRole::SceneName);
    t.sequence("ClickTooUnlock", &Room1KeyClick::ClickTooUnlock);
    t.plays("_CamAnim", {Room1KeyCam2});
    t.plays("_HandAnim", {Room1KeyHand2});
    t.plays("_BlackAnim", {Off});
}

} // namespace ts
