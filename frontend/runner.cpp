#include "frontend/runner.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/load/hints.hpp"
#include "engine/reflect/names.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/component.hpp"
#include "engine/run/display.hpp"
#include "engine/run/engine.hpp"
#include "engine/run/object.hpp"
#include "engine/run/scene.hpp"
#include "engine/save/store.hpp"
#include "engine/save/store_file.hpp"
#include "engine/save/store_lock.hpp"
#include "engine/text.hpp"
#include "frontend/args.hpp"
#include "frontend/check_values.hpp"
#include "frontend/display.hpp"
#include "frontend/line_log.hpp"

namespace ts {

namespace {

using namespace check;

/// A check's verdict: nothing when it holds, else what was expected and what was found.
struct Mismatch {
    std::string expected;
    std::string got;
};
using Verdict = std::optional<Mismatch>;

} // namespace

class ScriptPlayer::Runner {
public:
    Runner(Content& content, const Script& script, const RunnerOptions& options, std::ostream& out, std::ostream& err)
        : content_(content), script_(script), out_(out), err_(err), frame_time_(1.0 / options.fps), fps_(options.fps),
          engine_(content, store_, display_, content.engine_config()), after_frame_(options.after_frame),
          at_end_(options.at_end), saved_(options.saved)
    {
        engine_.errors = &err_;
        // The lines shown are noted after every frame only for a script that checks them.
        watch_log_ = std::any_of(script.commands.begin(), script.commands.end(),
                                 [](const ScriptCommand& c) { return c.op == ScriptOp::ExpectLog; });
        if (options.trace)
            engine_.trace = [this](std::string_view line) { out_ << line << '\n'; };
        if (options.store_path) {
            file_.emplace(*options.store_path);
            // One running game per store: a second one would lose one of the two's progress.
            std::string why;
            if (lock_.take(*file_, why) == StoreLock::Result::InUse) {
                err_ << "tapstage: " << one_line(why) << "; nothing was run\n";
                file_.reset();
                code_ = kStoreInUse;
                return;
            }
            file_->load(store_, err_);
            engine_.persist = [this] {
                bool ok = file_->save(store_, err_);
                if (ok && saved_)
                    saved_();
                return ok;
            };
        }
    }

    // Commands run until a frame is due; frames run while the budget lasts.
    bool advance(std::int64_t budget)
    {
        if (!checked_counts_) {
            checked_counts_ = true;
            if (!frame_counts_fit())
                code_ = 2;
        }
        while (code_ == 0) {
            if (pending_ > 0) {
                if (budget <= 0)
                    return false;
                if (display_.quit_requested()) {
                    if (!quit_noted_)
                        out_ << "# quit requested; no further frames run\n";
                    quit_noted_ = true;
                    pending_ = 0;
                    continue;
                }
                frame();
                --pending_;
                --budget;
                continue;
            }
            if (next_ >= script_.commands.size())
                return true;
            const ScriptCommand& c = script_.commands[next_++];
            if (c.needs_scene() && !engine_.scene() && !load_first_scene(c)) {
                code_ = 2;
                break;
            }
            if (!execute(c)) {
                code_ = 2;
                break;
            }
        }
        return true;
    }

    int finish()
    {
        if (finished_)
            return result_;
        finished_ = true;
        if (code_ == kStoreInUse)
            return result_ = code_;
        if (at_end_)
            at_end_(engine_);
        // The end of the script saves the store as a quit would.
        if (file_ && store_.changed() && file_->save(store_, err_)) {
            store_.mark_saved();
            if (saved_)
                saved_();
        }
        if (code_ == 2)
            return result_ = code_;
        out_ << passed_ << " passed, " << failed_ << " failed\n";
        if (file_ && store_.changed()) {
            err_ << "tapstage: the progress could not be saved to " << one_line(file_->path().string())
                 << "; its last changes are lost\n";
            return result_ = kNotSaved;
        }
        return result_ = failed_ > 0 ? 1 : 0;
    }

    Engine& engine() { return engine_; }
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    // The content's hints, read when a script first asks for them; a malformed file stops the script.
    bool load_hints(const ScriptCommand& c)
    {
        if (hints_)
            return true;
        LoadError error;
        hints_ = read_hints(content_.files(), error, &content_.texts());
        if (!hints_ && !error.message.empty()) {
            err_ << "line " << c.line << ": stopped: " << one_line(error.text()) << '\n';
            return false;
        }
        if (!hints_)
            hints_.emplace();
        return true;
    }

    bool load_first_scene(const ScriptCommand& c)
    {
        const std::string& first = content_.info().first_scene;
        if (engine_.load_scene_now(first))
            return true;
        err_ << "line " << c.line << ": stopped: the first scene " << one_line(quote(first)) << " cannot be loaded\n";
        return false;
    }

    /// Runs one command; false when the script cannot go on (a scene it names cannot be built).
    bool execute(const ScriptCommand& c)
    {
        switch (c.op) {
        case ScriptOp::Scene:
            return load_scene(c);
        case ScriptOp::StoreInt:
            store_.set_int(c.words[0], c.int_value);
            break;
        case ScriptOp::StoreText:
            store_.set_text(c.words[0], c.text);
            break;
        case ScriptOp::Run:
            pending_ = frames_for(c.number);
            break;
        case ScriptOp::Frames:
            pending_ = c.count;
            break;
        case ScriptOp::Tap:
            // Converted now, through the camera as it stands between frames.
            tap_ = engine_.world_to_screen({to_float(c.number), to_float(c.number2)});
            break;
        case ScriptOp::TapScreen:
            tap_ = Vec2{to_float(c.number), to_float(c.number2)};
            break;
        case ScriptOp::KeyBack:
            back_ = true;
            break;
        case ScriptOp::Call:
            call(c);
            break;
        case ScriptOp::Hint:
            if (!load_hints(c))
                return false;
            if (const HintRule* rule = hint_for(*hints_, engine_.scene()->name(), store_))
                for (std::size_t i = 0; i < rule->tiers.size(); ++i)
                    out_ << "hint " << i + 1 << ": " << one_line(rule->tiers[i]) << '\n';
            else
                out_ << "hint: none here\n";
            break;
        case ScriptOp::ExpectHint:
            if (!load_hints(c))
                return false;
            report(c, check(c));
            break;
        default:
            report(c, check(c));
            break;
        }
        return true;
    }

    bool load_scene(const ScriptCommand& c)
    {
        const std::string& name = c.words[0];
        if (!content_.has_scene(name)) {
            std::string known;
            for (const std::string& n : content_.scene_names())
                known += (known.empty() ? "" : ", ") + n;
            report(c, Mismatch{"a scene of the content (" + known + ")", "no scene " + quote(name)});
            return true;
        }
        if (engine_.load_scene_now(name))
            return true;
        err_ << "line " << c.line << ": stopped: the scene " << one_line(quote(name)) << " cannot be loaded\n";
        return false;
    }

    // Every `run` is held to the frame cap at the script's frame rate before anything runs (`frames` is
    // held to it when parsed).
    bool frame_counts_fit()
    {
        for (const ScriptCommand& c : script_.commands)
            if (c.op == ScriptOp::Run && frames_for(c.number) > kMaxCommandFrames) {
                err_ << "line " << c.line << ": " << one_line(c.source) << ": " << number_text(c.number)
                     << " seconds at " << fps_ << " frames a second are more than the " << kMaxCommandFrames
                     << " frames one command may run; nothing was run\n";
                return false;
            }
        return true;
    }

    std::int64_t frames_for(double seconds) const
    {
        double n = std::round(seconds * fps_);
        constexpr double limit = 9.0e18;
        return n >= limit ? static_cast<std::int64_t>(limit) : static_cast<std::int64_t>(n);
    }

    // A tap is pressed in the frame after the command and released in the frame after that; the back key is
    // down for one frame.
    void frame()
    {
        Input& in = engine_.input;
        in.pointer_pressed = false;
        in.pointer_held = false;
        in.back_pressed = std::exchange(back_, false);
        if (tap_) {
            in.pointer = *tap_;
            in.pointer_pressed = true;
            in.pointer_held = true;
            tap_.reset();
        }
        engine_.frame(frame_time_);
        if (watch_log_)
            log_.watch(engine_);
        if (after_frame_)
            after_frame_(engine_);
    }

    // A load that the operation asks for is left pending: the engine applies it at the end (phase 8) of the
    // next frame that runs, so until then the old scene is the one the checks see.
    void call(const ScriptCommand& c)
    {
        const std::string& id = c.words[0];
        const std::string& name = c.words[1];
        Object* o = engine_.scene()->find(id);
        if (!o) {
            report(c, Mismatch{"an object " + quote(id), missing_object(id)});
            return;
        }
        Component* target = nullptr;
        const OperationInfo* op = nullptr;
        std::string offered;
        for (const auto& comp : o->components()) {
            if (!op && (op = comp->type().find_operation(name)))
                target = comp.get();
            for (const OperationInfo& each : comp->type().operations)
                offered += (offered.empty() ? "" : ", ") + comp->type().name + "." + each.name;
        }
        if (!op) {
            report(c, Mismatch{"a component of " + quote(id) + " with the operation " + quote(name),
                               offered.empty() ? "none with any operation" : "only " + offered});
            return;
        }

        OperationArg arg;
        arg.kind = op->arg;
        std::string given = c.has_text ? quote(c.text) : "no argument";
        switch (op->arg) {
        case OperationArg::Kind::None:
            if (c.has_text) {
                report(c, Mismatch{"no argument for " + name, given});
                return;
            }
            break;
        case OperationArg::Kind::Int: {
            std::optional<int> v;
            if (c.has_text) {
                v = parse_int32(c.text);
                if (!v && op->enum_info)
                    v = op->enum_info->parse(c.text);
            }
            // An enumeration takes only its own values, by name or number, as the scene data does.
            if (v && op->enum_info && op->enum_info->name_of(*v).empty())
                v.reset();
            if (!v) {
                std::string want =
                    op->enum_info ? "one of " + enum_names(*op->enum_info) + " or their numbers" : "a 32-bit integer";
                report(c, Mismatch{want + " for " + name, given});
                return;
            }
            arg.int_value = *v;
            break;
        }
        case OperationArg::Kind::Float: {
            std::optional<double> v = c.has_text ? parse_number(c.text) : std::nullopt;
            if (!v) {
                report(c, Mismatch{"a number for " + name, given});
                return;
            }
            arg.float_value = to_float(*v);
            break;
        }
        case OperationArg::Kind::Text:
            if (!c.has_text) {
                report(c, Mismatch{"a text for " + name + " (\"\" for an empty one)", given});
                return;
            }
            arg.text = c.text;
            break;
        }
        engine_.run_guarded(target, [&] { op->invoke(*target, arg); });
    }

    std::string missing_object(const std::string& id) const
    {
        return "no object " + quote(id) + " in scene " + engine_.scene()->name();
    }

    static Verdict compare(bool expected, bool got)
    {
        if (expected == got)
            return std::nullopt;
        return Mismatch{bool_text(expected), bool_text(got)};
    }

    static Verdict compare_text(const std::string& expected, const std::string& got)
    {
        if (expected == got)
            return std::nullopt;
        return Mismatch{quote(expected), quote(got)};
    }

    static Verdict compare_near(double expected, float got, double tolerance)
    {
        if (std::fabs(static_cast<double>(got) - expected) <= tolerance)
            return std::nullopt;
        return Mismatch{number_text(expected) + " (within " + number_text(tolerance) + ")", float_text(got)};
    }

    /// What a store key holds, for the message when it is not what a read of the other type yields.
    std::string store_note(const std::string& key, bool want_int) const
    {
        auto it = store_.values().find(key);
        if (it == store_.values().end())
            return " (the key is not set)";
        if (want_int && std::holds_alternative<std::string>(it->second))
            return " (the key holds the text " + quote(std::get<std::string>(it->second)) + ")";
        if (!want_int && std::holds_alternative<std::int32_t>(it->second))
            return " (the key holds the integer " + std::to_string(std::get<std::int32_t>(it->second)) + ")";
        return "";
    }

    Verdict check(const ScriptCommand& c)
    {
        switch (c.op) {
        case ScriptOp::ExpectInt: {
            std::int32_t got = store_.get_int(c.words[0]);
            if (got == c.int_value)
                return std::nullopt;
            return Mismatch{std::to_string(c.int_value), std::to_string(got) + store_note(c.words[0], true)};
        }
        case ScriptOp::ExpectText: {
            std::string got = store_.get_text(c.words[0]);
            if (got == c.text)
                return std::nullopt;
            return Mismatch{quote(c.text), quote(got) + store_note(c.words[0], false)};
        }
        case ScriptOp::ExpectScene:
            return compare_text(c.words[0], engine_.scene()->name());
        case ScriptOp::ExpectTimescale:
            return compare_near(c.number, engine_.time_scale(), c.tolerance);
        case ScriptOp::ExpectHint: {
            const HintRule* rule = hint_for(*hints_, engine_.scene()->name(), store_);
            if (!rule)
                return Mismatch{quote(c.text), "no hint here"};
            return compare_text(c.text, rule->tiers[static_cast<std::size_t>(c.int_value - 1)]);
        }
        case ScriptOp::ExpectLog:
            log_.watch(engine_);
            if (log_.lines().empty())
                return Mismatch{quote(c.text), "no line shown yet"};
            return compare_text(c.text, log_.lines().front());
        default:
            break;
        }

        const std::string& id = c.words[0];
        Object* o = engine_.scene()->find(id);
        if (!o)
            return Mismatch{expected_text(c), missing_object(id)};
        switch (c.op) {
        case ScriptOp::ExpectActive:
            return compare(c.flag, o->active_self());
        case ScriptOp::ExpectVisible:
            return compare(c.flag, o->active_in_hierarchy());
        case ScriptOp::ExpectX:
            return compare_near(c.number, o->world_position().x, c.tolerance);
        case ScriptOp::ExpectY:
            return compare_near(c.number, o->world_position().y, c.tolerance);
        case ScriptOp::ExpectScaleX:
            return compare_near(c.number, o->local_scale.x, c.tolerance);
        case ScriptOp::ExpectState:
            if (!o->animator)
                return Mismatch{quote(c.words[1]), "no animator on " + quote(id)};
            return compare_text(c.words[1], o->animator->current_name());
        case ScriptOp::ExpectFlag: {
            if (!o->animator)
                return Mismatch{bool_text(c.flag), "no animator on " + quote(id)};
            int i = o->animator->find_flag(c.words[1]);
            if (i < 0 || static_cast<std::size_t>(i) >= o->animator->flags.size())
                return Mismatch{bool_text(c.flag), "no flag " + quote(c.words[1]) + " on the animator of " + quote(id)};
            return compare(c.flag, o->animator->flags[static_cast<std::size_t>(i)]);
        }
        case ScriptOp::ExpectTextOf:
            if (!o->text)
                return Mismatch{quote(c.text), "no text element on " + quote(id)};
            return compare_text(c.text, o->text->value);
        case ScriptOp::ExpectField:
            return check_field(c, *o);
        default:
            break;
        }
        return Mismatch{"a check", "a command that is not one"};
    }

    /// The expected side of a check, for the message about a missing object.
    static std::string expected_text(const ScriptCommand& c)
    {
        switch (c.op) {
        case ScriptOp::ExpectActive:
        case ScriptOp::ExpectVisible:
        case ScriptOp::ExpectFlag:
            return bool_text(c.flag);
        case ScriptOp::ExpectX:
        case ScriptOp::ExpectY:
        case ScriptOp::ExpectScaleX:
            return number_text(c.number);
        case ScriptOp::ExpectState:
            return quote(c.words[1]);
        case ScriptOp::ExpectTextOf:
            return quote(c.text);
        case ScriptOp::ExpectField:
            return c.text;
        default:
            return "";
        }
    }

    Verdict check_field(const ScriptCommand& c, Object& o)
    {
        const std::string& type = c.words[1];
        const std::string& field = c.words[2];
        Component* comp = nullptr;
        for (const auto& each : o.components())
            if (each->type().name == type) {
                comp = each.get();
                break;
            }
        if (!comp)
            return Mismatch{c.text, "no component " + type + " on " + quote(o.id())};
        const FieldInfo* f = comp->type().find_field(field);
        if (!f) {
            std::string fields;
            for (const FieldInfo& each : comp->type().fields)
                fields += (fields.empty() ? "" : ", ") + each.name;
            return Mismatch{c.text, "no field " + quote(field) + " in " + type +
                                        (fields.empty() ? " (it has none)" : " (it has: " + fields + ")")};
        }
        Json got = field_json(*f, *comp, o.scene());
        std::optional<Json> want = expected_json(*f, c.text);
        if (!want) {
            std::string what = std::string("a value of the ") + kind_name(f->kind) + " field " + field;
            if (f->kind == FieldKind::Enum && f->enum_info)
                what += " (" + enum_names(*f->enum_info) + ")";
            return Mismatch{what, quote(c.text) + " in the script, and the field holds " + render(got)};
        }
        if (same_json(*want, got, kFieldTolerance))
            return std::nullopt;
        return Mismatch{render(*want), render(got)};
    }

    // Names and values come from the script, the content and the store: escaped, so that each check is one line.
    void report(const ScriptCommand& c, const Verdict& v)
    {
        if (!v) {
            ++passed_;
            out_ << "ok " << c.line << ": " << one_line(c.source) << '\n';
            return;
        }
        ++failed_;
        out_ << "FAIL " << c.line << ": " << one_line(c.source + ": expected " + v->expected + ", got " + v->got)
             << '\n';
    }

    Content& content_;
    const Script& script_;
    std::ostream& out_;
    std::ostream& err_;
    double frame_time_;
    int fps_;
    Store store_;
    RecordingDisplay recorded_;
    WatchedDisplay display_{recorded_};
    std::optional<StoreFile> file_;
    Engine engine_;
    std::optional<Vec2> tap_;
    std::function<void(Engine&)> after_frame_;
    std::function<void(Engine&)> at_end_;
    std::function<void()> saved_;
    std::size_t next_ = 0;     // the next command
    std::int64_t pending_ = 0; // frames of the current run or frames command still to run
    int code_ = 0;             // 2 once the script cannot go on, kStoreInUse when it never could
    StoreLock lock_;
    bool finished_ = false;
    bool checked_counts_ = false;
    int result_ = 0;
    bool back_ = false;
    bool quit_noted_ = false;
    bool watch_log_ = false;
    LineLog log_;
    std::optional<Hints> hints_;
    int passed_ = 0;
    int failed_ = 0;
};

ScriptPlayer::ScriptPlayer(Content& content, const Script& script, const RunnerOptions& options, std::ostream& out,
                           std::ostream& err)
    : runner_(std::make_unique<Runner>(content, script, options, out, err))
{
}

ScriptPlayer::~ScriptPlayer() = default;

bool ScriptPlayer::advance(std::int64_t frames) { return runner_->advance(frames); }
int ScriptPlayer::finish() { return runner_->finish(); }
Engine& ScriptPlayer::engine() { return runner_->engine(); }
int ScriptPlayer::passed() const { return runner_->passed(); }
int ScriptPlayer::failed() const { return runner_->failed(); }

int run_script(Content& content, const Script& script, const RunnerOptions& options, std::ostream& out,
               std::ostream& err)
{
    ScriptPlayer player(content, script, options, out, err);
    while (!player.advance(std::numeric_limits<std::int64_t>::max())) {
    }
    return player.finish();
}

} // namespace ts
