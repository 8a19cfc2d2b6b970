#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/reflect/names.hpp"
#include "game/names/keys.hpp"
#include "game/rooms/restoration_helpers.hpp"
#include "authoring/scene_check.hpp"

// Values the game takes as written but that break it: speeds, factors and waits below zero, past any float
// or past the bounds docs/authoring.md gives; objects a component hides in the middle of its own run that end
// that run; a fader opaque from the start; stage counters that pickups and locks write but the restorations
// read elsewhere.

namespace ts::check {

namespace {

/// World units per second: the player walks 2 to 4 of a screen 17.8 units wide; faster than a screen in a
/// sixth of a second steps through a wall in one frame.
constexpr float kMaxSpeed = 100;
/// A parallax layer moves at this fraction of the camera's x; beyond this many times it leaves any room.
constexpr float kMaxFactor = 10;
/// Seconds of a wait in a sequence.
constexpr int kMaxWait = 3600;

constexpr std::string_view kSpeeds[] = {"Speed", "RunSpeed", "Speeed"};
constexpr std::string_view kFactors[] = {"ParallaxEffect"};
constexpr std::string_view kWaits[] = {"LevelTime", "BlackTime", "TimeDelayOff", "TimeDelayNext"};

template <std::size_t N> bool among(const std::string_view (&names)[N], std::string_view name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

std::string number_text(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

/// The fields a component hides in the middle of its run, before its last step: naming the component's own
/// object, or one that holds it, ends the run there, and what the run does after never happens.
struct HiddenInRun {
    std::string_view type;
    std::vector<std::string_view> fields;
    std::string_view lost; // what the rest of the run would have done
};

const std::vector<HiddenInRun>& hidden_in_run()
{
    static const std::vector<HiddenInRun> all = {
        {"UseKeyC", {"HideObject"}, "the fade and the load of the next scene never happen"},
        {"CutsceneRoom0",
         {"SoundEffect", "Player0Dialog1", "SoundEffect2", "Player0Dialog2"},
         "the game never gets \"InGame\" back and stays in \"InCutScene\" for ever: the player takes no tap"},
        {"CutsceneRoof",
         {"RoofDoor", "SoundEffect"},
         "the game never gets \"InGame\" back and stays in \"InCutScene\" for ever: the player takes no tap"},
    };
    return all;
}

} // namespace

std::string_view counter_of(std::string_view type)
{
    static constexpr std::pair<std::string_view, std::string_view> writers[] = {
        {"SendKey", keys::KeySave},
        {"SendKey1", keys::KeySave},
        {"SendKey2", keys::KeySave2},
        {"SendKey8", keys::KeySave8},
        {"UseKey", keys::KeySave},
        {"UseKey1", keys::KeySave},
        {"UseKey2", keys::KeySave2},
        {"UseKey8", keys::KeySave8},
        {"UseKeyL", keys::KeySave},
        {"UseKeyC", keys::KeySave},
        {"SendKey2Learn", keys::KeySaveLearn},
        {"UseKeyLearn", keys::KeySaveLearn},
    };
    for (const auto& [t, counter] : writers)
        if (t == type)
            return counter;
    return {};
}

void SceneCheck::check_values(Component& c, const std::string& at)
{
    const std::string who = quote(c.object().id()) + "'s " + c.type().name;
    for (const FieldInfo& f : c.type().fields) {
        if (!f.settable)
            continue;
        const std::string path = at + "/fields/" + f.name;
        const std::string what = who + " has " + quote(f.name) + " ";
        if (f.kind == FieldKind::Float && (among(kSpeeds, f.name) || among(kFactors, f.name))) {
            const float v = f.as<FieldKind::Float>(c);
            const bool speed = among(kSpeeds, f.name);
            if (!std::isfinite(v))
                report(path, what + number_text(v) + ", not a number the game can move by");
            else if (speed && v < 0)
                report(path, what + number_text(v) + ", below 0: it moves away from where it should go, for ever");
            else if (speed && v > kMaxSpeed)
                warn(path, what + number_text(v) + " world units a second, past " + number_text(kMaxSpeed) +
                               ": in one frame it passes through walls and targets");
            else if (!speed && std::abs(v) > kMaxFactor)
                warn(path, what + number_text(v) + ", past " + number_text(kMaxFactor) +
                               " times the camera's x either way: the layer leaves the room at the first step");
        }
        if (f.kind == FieldKind::Int && among(kWaits, f.name)) {
            const int v = f.as<FieldKind::Int>(c);
            if (v < 0)
                report(path, what + std::to_string(v) + " s, a wait below 0 (it runs as no wait at all)");
            else if (v > kMaxWait)
                warn(path,
                     what + std::to_string(v) + " s, a wait of more than an hour (" + std::to_string(kMaxWait) + " s)");
        }
    }
}

void SceneCheck::check_hides_itself(Component& c, const std::string& at)
{
    for (const HiddenInRun& h : hidden_in_run()) {
        if (h.type != c.type().name)
            continue;
        for (std::string_view name : h.fields) {
            const FieldInfo* f = c.type().find_field(name);
            const Object* hidden =
                f && f->kind == FieldKind::ObjectRef ? f->as<FieldKind::ObjectRef>(c).get() : nullptr;
            if (!hidden)
                continue;
            for (const Object* a = &c.object(); a; a = a->parent())
                if (a == hidden) {
                    report(at + "/fields/" + std::string(name),
                           quote(c.object().id()) + "'s " + c.type().name + " hides " + quote(hidden->id()) + " (" +
                               quote(name) + ") in the middle of its run, and " +
                               (a == &c.object() ? std::string("that is its own object") : "that holds its object") +
                               ": hiding it ends the run, so " + std::string(h.lost));
                    break;
                }
        }
    }
}

/// A black-screen fader (the animator of `_BlackAnim` or `_BlackOffAnim`) whose visual is still opaque once its
/// first state has run covers the whole room: the game plays on under a black screen.
void SceneCheck::check_fader(Component& c, const std::string& at)
{
    for (const FieldInfo& f : c.type().fields) {
        if (f.kind != FieldKind::AnimatorRef || (f.name != "_BlackAnim" && f.name != "_BlackOffAnim"))
            continue;
        const Animator* a = f.as<FieldKind::AnimatorRef>(c).get();
        const Object* fader = a ? a->owner : nullptr;
        if (!fader || !fader->visual || !shown_at_start(*fader) || a->states.empty())
            continue;
        float alpha = fader->visual->alpha;
        int state = std::clamp(a->initial, 0, static_cast<int>(a->states.size()) - 1);
        for (int hops = 0; hops < 8 && state >= 0 && state < static_cast<int>(a->states.size()); ++hops) {
            const AnimState& s = a->states[static_cast<std::size_t>(state)];
            if (s.fade)
                alpha = s.fade->y;
            if (!s.length || s.next < 0)
                break;
            state = s.next;
        }
        if (alpha >= 0.99f)
            warn(at + "/fields/" + f.name, "the fader " + quote(fader->id()) + " of " + quote(c.object().id()) + "'s " +
                                               c.type().name + " is opaque (alpha " + number_text(alpha) +
                                               ") once its first state has run: the room plays under a black screen");
        return; // one fader a component
    }
}

void SceneCheck::note_stage(Component& c, const std::string& at, ItemFlow& items)
{
    const std::string_view counter = counter_of(c.type().name);
    if (counter.empty())
        return;
    for (const FieldInfo& f : c.type().fields) {
        const FieldRole role = role_of(f);
        if (f.kind != FieldKind::Int || (role != FieldRole::StageValue && role != FieldRole::UsedStageValue))
            continue;
        const FieldInfo* save = c.type().find_field("HaveSave");
        if (save && save->kind == FieldKind::Bool && !save->as<FieldKind::Bool>(c))
            return;
        int item = -1;
        for (const FieldInfo& n : c.type().fields)
            if (role_of(n) == FieldRole::SlotNumber && n.kind == FieldKind::Int)
                item = n.as<FieldKind::Int>(c);
        items.stages.push_back({LoadError{file_, at + "/fields/" + f.name, ""},
                                quote(c.object().id()) + "'s " + c.type().name, counter, item, f.as<FieldKind::Int>(c),
                                role == FieldRole::StageValue});
        return;
    }
}

// The restorations read each item's rungs from one counter (ladder_counter): a pickup or a lock that stores the
// item's stage under another one moves that counter to a stage of the wrong item, and back where another item
// has stored a later stage there (item 2 taken by a main-line pickup: "KeySave" from 31 back to 20).
void check_stage_flow(const ItemFlow& items, ContentReport& out)
{
    for (const ItemFlow::StageWrite& w : items.stages) {
        const std::string_view read = ladder_counter(w.item);
        if (read.empty() || read == w.counter || w.counter == keys::KeySaveLearn)
            continue;
        const ItemFlow::StageWrite* past = nullptr;
        for (const ItemFlow::StageWrite& o : items.stages)
            if (o.counter == w.counter && o.item != w.item && o.value > w.value && (!past || o.value > past->value))
                past = &o;
        if (!past)
            continue;
        LoadError e = w.where;
        e.message = w.who + (w.pickup ? " takes" : " uses") + " item " + std::to_string(w.item) + " and stores " +
                    std::to_string(w.value) + " under \"" + std::string(w.counter) + "\", which goes back from " +
                    std::to_string(past->value) + " (" + past->who + ", item " + std::to_string(past->item) +
                    (past->pickup ? " taken" : " used") + ") to " + std::to_string(w.value) +
                    ": the restorations then take item " + std::to_string(past->item) +
                    " as not yet reached, and they read item " + std::to_string(w.item) + "'s stage from \"" +
                    std::string(read) + "\"";
        out.problems.push_back(std::move(e));
    }
}

} // namespace ts::check
