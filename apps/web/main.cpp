// tapstage-web: the game in a phone's browser. Plays a content folder packed with the page on a canvas, with
// touch or the mouse, Web Audio and a progress store kept in IndexedDB; or, in script mode, plays a runner
// script through the same drawing and reports its checks to the page.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/load/loader.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/object.hpp"
#include "engine/run/scene.hpp"
#include "engine/save/store.hpp"
#include "frontend/comfort.hpp"
#include "frontend/draw_list.hpp"
#include "frontend/frame.hpp"
#include "frontend/language.hpp"
#include "frontend/pause_button.hpp"
#include "frontend/pointer.hpp"
#include "frontend/runner.hpp"
#include "frontend/script.hpp"
#include "frontend/session.hpp"
#include "frontend/settings.hpp"
#include "frontend/startup.hpp"
#include "apps/web/frame_clock.hpp"
#include "apps/web/page_readout.hpp"

// The page's side, in page.js.
extern "C" {
char* tapstage_js_config(const char* key);
void tapstage_js_canvas(int* size);
void tapstage_js_draw(const void* items, int count, int overlay, int x, int y, int w, int h);
int tapstage_js_measure(const char* text, int length, int px);
void tapstage_js_image(int id, const char* path);
void tapstage_js_sound_start(int key, const char* file, double tone, double length, int loop, int noise, double volume,
                             int group);
void tapstage_js_sound_stop(int key, double fade);
void tapstage_js_sound_volume(int key, double volume);
void tapstage_js_sound_stop_all();
void tapstage_js_volumes(double music, double effects, double ambience, int muted);
void tapstage_js_wake_lock(int on);
void tapstage_js_flush();
void tapstage_js_line(const char* line);
void tapstage_js_result(int passed, int failed, int code);
void tapstage_js_quit();
void tapstage_js_first_frame();
int tapstage_js_held_by_page();
// In content_fetch.js: the content's pictures and sounds, fetched by scene.
int tapstage_js_scene_ready(const char* scene);
void tapstage_js_scene_shown(const char* scene);
void tapstage_js_playable();
}

namespace {

namespace fs = std::filesystem;

/// One draw item as the page reads it: 18 four-byte words.
struct PageItem {
    std::int32_t kind;
    float x, y, w, h;
    std::uint32_t color;
    float alpha;
    std::int32_t px, wrap, shadow;
    std::int32_t text, text_length;
    std::int32_t image; // -1 for none
    std::int32_t fx, fy, fw, fh;
    std::int32_t flags; // 1: mirrored, 2: flipped
};
static_assert(sizeof(PageItem) == 18 * 4);

std::string config(const char* key)
{
    char* v = tapstage_js_config(key);
    std::string s = v ? v : "";
    std::free(v);
    return s;
}

/// Lines written to it go to the page one at a time (the console and the script's result).
class LineSink : public std::streambuf {
protected:
    int overflow(int c) override
    {
        if (c == traits_type::eof())
            return 0;
        if (c == '\n') {
            tapstage_js_line(line_.c_str());
            line_.clear();
        } else {
            line_ += static_cast<char>(c);
        }
        return c;
    }

private:
    std::string line_;
};

/// The display services as the page applies them: the screen wake lock, the frame rate and the display's
/// measured refresh rate.
class PageDisplay : public ts::Display {
public:
    void keep_awake() override { wants_awake = true; }
    void set_target_frame_rate(int fps) override { target = fps > 0 ? fps : 0; }
    int refresh_rate() const override { return clock ? clock->refresh_rate() : 60; }
    void quit() override { quit_requested = true; }

    const ts::FrameClock* clock = nullptr;
    bool wants_awake = false;
    bool quit_requested = false;
    int target = 0;
};

/// The core's voices as the page plays them with Web Audio.
class PageSound : public ts::SoundSink {
public:
    void start(int voice, const ts::Sound& s) override
    {
        std::string file = s.file.empty() ? std::string() : (content_dir / s.file).generic_string();
        tapstage_js_sound_start(voice, file.c_str(), s.tone, s.length, s.loop ? 1 : 0, s.noise ? 1 : 0, s.volume,
                                static_cast<int>(s.group));
    }
    void stop(int voice, double fade) override { tapstage_js_sound_stop(voice, fade); }
    void set_volume(int voice, float volume) override { tapstage_js_sound_volume(voice, volume); }

    fs::path content_dir;
};

class WebApp : private ts::TextMeasure {
public:
    bool start()
    {
        // The content is one of the folders packed with the page, picked by its folder name.
        std::string name = config("content");
        std::error_code ec;
        bool packed = false;
        for (const fs::directory_entry& e : fs::directory_iterator("/content", ec))
            packed = packed || (e.is_directory() && e.path().filename() == name);
        if (!packed) {
            std::cerr << "tapstage-web: no content folder \"" << name << "\" is packed with this page\n";
            return false;
        }
        content_dir_ = fs::path("/content") / name;
        page_sound_.content_dir = content_dir_;
        store_path_ = fs::path("/progress") / name / "progress.json";
        display_.clock = &clock_;
        speed_ = std::clamp(std::atoi(config("speed").c_str()), 1, 1000);
        std::string script_text = config("script");
        if (!script_text.empty() || !config("scriptUrl").empty())
            return start_script(script_text);
        return start_game();
    }

    void frame(double now_ms)
    {
        int size[4]; // backing width, height; css width, height
        tapstage_js_canvas(size);
        canvas_w_ = size[0];
        canvas_h_ = size[1];
        css_scale_ = size[2] > 0 ? static_cast<float>(size[0]) / static_cast<float>(size[2]) : 1;
        bool held = tapstage_js_held_by_page() != 0;
        // A tab in the background, or a phone held upright behind the rotate prompt, runs no frames, and
        // coming back never catches up with a burst of them.
        if (held) {
            clock_.pause();
        } else {
            // At a speed of N, N engine frames of the same length run in each display frame. While the next
            // scene's files are on their way the game waits, the screen as its fade left it, and no burst of
            // frames follows.
            if (waiting_for_scene()) {
                clock_.pause();
            } else if (clock_.tick(now_ms, display_.target) > 0) {
                double t0 = emscripten_get_now();
                int ran = step(clock_.step_seconds());
                if (ran > 0)
                    stats_engine_.push_back((emscripten_get_now() - t0) / ran);
            }
            note_scene();
        }
        double t1 = emscripten_get_now();
        draw();
        if (!held)
            stats_draw_.push_back(emscripten_get_now() - t1);
        trim(stats_engine_);
        trim(stats_draw_);
        if (!first_frame_) {
            first_frame_ = true;
            tapstage_js_first_frame();
        }
        update_wake_lock(held);
    }

    // Input from the page, in CSS pixels of the canvas.
    void press(ts::PrimaryPointer::Source s, std::int64_t id, float x, float y)
    {
        pointer_.press(s, id, {x * css_scale_, y * css_scale_});
    }
    void move(ts::PrimaryPointer::Source s, std::int64_t id, float x, float y)
    {
        pointer_.move(s, id, {x * css_scale_, y * css_scale_});
    }
    void release(ts::PrimaryPointer::Source s, std::int64_t id) { pointer_.release(s, id); }
    void back() { pointer_.back(); }
    /// The M key: the settings' mute, kept with the other settings.
    void toggle_mute()
    {
        if (!game_)
            return;
        comfort_.settings().muted = !comfort_.settings().muted;
        settings_file_->save(comfort_.settings(), std::cerr);
        apply_settings();
        tapstage_js_flush();
    }

    /// The page is hidden or closing: the store is saved, and the page flushes it to IndexedDB.
    void save()
    {
        if (game_)
            game_->save();
        tapstage_js_flush();
    }

    /// The scene the main menu's Continue would load, for the page to fetch its files ahead: the store's
    /// "SaveLevel" when it names one of the content's scenes, else empty.
    std::string saved_scene() const
    {
        if (!game_)
            return {};
        std::string saved = game_->store().get_text("SaveLevel");
        return game_->content().has_scene(saved) ? saved : std::string();
    }

    /// What the page's tests look at (page_readout.hpp).
    std::string probe(const std::string& id) const
    {
        const std::string language = game_      ? game_->content().texts().language()
                                     : content_ ? content_->texts().language()
                                                : "";
        return probe_json(
            {engine(), content_info(), comfort_, game_ != nullptr, language, canvas_w_, canvas_h_, css_scale_}, id);
    }

    /// The accessible layer for the page, for access.js (page_readout.hpp).
    std::string access(double known) { return access_json(comfort_, css_scale_, game_ != nullptr, known); }
    /// A screen reader's activation of entry `index`, the page's focus on it, or a key of keyboard play.
    void activate(int index)
    {
        if (game_ && index >= 0)
            comfort_.activate(static_cast<std::size_t>(index), pointer_);
    }
    void focus(int index)
    {
        if (game_ && index >= 0)
            comfort_.focus_on(static_cast<std::size_t>(index));
    }
    void key(ts::Comfort::Key k)
    {
        if (game_)
            comfort_.key(k, pointer_);
    }

    void reset_stats()
    {
        stats_engine_.clear();
        stats_draw_.clear();
    }

    std::string stats() const
    {
        std::ostringstream o;
        o << "{\"engine\":" << summary(stats_engine_) << ",\"draw\":" << summary(stats_draw_)
          << ",\"refresh\":" << clock_.refresh_rate() << ",\"period\":" << clock_.period() << "}";
        return o.str();
    }

private:
    bool start_game()
    {
        ts::GameOptions options;
        options.content_dir = content_dir_;
        options.store_path = store_path_;
        options.settings_path = ts::settings_path_for(store_path_);
        options.saved = [] { tapstage_js_flush(); };
        options.sound = &page_sound_;
        // A scene loads once the page has its pictures and sounds (the first scene's come before main).
        options.scene_ready = [](std::string_view scene) {
            return tapstage_js_scene_ready(std::string(scene).c_str()) != 0;
        };
        // The settings are read before the first scene, which is shown in the language they choose, else in
        // the browser's (navigator.language), else in the content's first.
        options.before_first_scene = [this](ts::Content& content) {
            settings_file_.emplace(ts::settings_path_for(store_path_));
            comfort_.settings() = settings_file_->load(std::cerr);
            const ts::LanguageChoice choice{asked_language(), comfort_.settings().language, config("language")};
            // A player's link with a language the content lacks still plays, in the language it would have had.
            if (auto refused = ts::choose_language(content, choice)) {
                std::cerr << "tapstage-web: " << *refused << "; ?lang= is left out\n";
                ts::choose_language(content, {std::nullopt, choice.setting, choice.device});
            }
            comfort_.offer_languages(ts::language_names(content), content.texts().language());
            comfort_.use_words(&content.texts());
            return std::optional<std::string>();
        };
        std::string problem;
        game_ = ts::GameSession::open(options, display_, std::cerr, problem);
        if (!game_) {
            std::cerr << "tapstage-web: " << problem << '\n';
            return false;
        }
        apply_settings();
        return true;
    }

    bool start_script(const std::string& text)
    {
        script_out_ = std::make_unique<std::ostream>(&sink_);
        script_ = ts::parse_script(text);
        if (!script_.errors.empty()) {
            for (const ts::ScriptError& e : script_.errors)
                *script_out_ << "script:" << e.line << ": " << e.message << " (" << e.source << ")\n";
            *script_out_ << "the script is malformed; nothing was run\n";
            tapstage_js_result(0, 0, 2);
            return true;
        }
        ts::OpenedContent opened = ts::open_content(content_dir_);
        if (!opened.content) {
            std::cerr << "tapstage-web: " << opened.problem << '\n';
            tapstage_js_result(0, 0, 2);
            return true;
        }
        registry_ = std::move(opened.registry);
        content_ = std::move(opened.content);
        // A script plays in the language the page asks for (?lang=), else the content's first.
        if (auto refused = ts::choose_language(*content_, {asked_language(), {}, {}})) {
            *script_out_ << refused->c_str() << '\n';
            tapstage_js_result(0, 0, 2);
            return true;
        }
        // A script plays on a scratch store of its own, thrown away with the page: whatever a script or a link
        // to one says, the player's saved progress is never read or written.
        ts::RunnerOptions options;
        player_ = std::make_unique<ts::ScriptPlayer>(*content_, script_, options, *script_out_, std::cerr);
        ts::SceneSounds& sounds = script_sounds_.emplace(page_sound_);
        player_->engine().on_sound = [&sounds](ts::Object& o, bool playing) { sounds.on_sound(o, playing); };
        return true;
    }

    bool waiting_for_scene() { return game_ && !game_->done() && game_->waiting_for_scene(); }

    // Tells the page the scene shown (it fetches what the scene's doors lead to) and, once, when the first
    // room is playable (the offline copy is completed from then on; in script mode, at once).
    void note_scene()
    {
        const ts::Engine* e = engine();
        if (!e || !e->scene())
            return;
        if (e->scene()->name() != shown_scene_) {
            shown_scene_ = e->scene()->name();
            tapstage_js_scene_shown(shown_scene_.c_str());
        }
        if (!playable_ && (player_ || ts::player_can_act(*e))) {
            playable_ = true;
            tapstage_js_playable();
        }
    }

    // Returns the engine frames that ran.
    int step(double dt)
    {
        if (game_) {
            int ran = 0;
            for (int i = 0; i < speed_ && !game_->done(); ++i)
                ran += ts::run_display_frame(*game_, comfort_, pointer_, dt);
            if (comfort_.take_settings_changed()) {
                settings_file_->save(comfort_.settings(), std::cerr);
                apply_settings();
                tapstage_js_flush();
            }
            if (game_->done() && !ended_) {
                ended_ = true;
                game_->close();
                tapstage_js_sound_stop_all();
                tapstage_js_flush();
                tapstage_js_quit();
            }
            return ran;
        }
        // Script mode: the script's own frames, N of them for each frame of the display.
        if (!player_ || script_done_)
            return 0;
        std::int64_t before = player_->engine().frame_count();
        bool finished = player_->advance(speed_);
        script_sounds_->settle();
        if (finished) {
            script_done_ = true;
            int code = player_->finish();
            script_sounds_->stop_all();
            tapstage_js_sound_stop_all();
            tapstage_js_flush();
            tapstage_js_result(player_->passed(), player_->failed(), code);
        }
        return static_cast<int>(player_->engine().frame_count() - before);
    }

    void apply_settings()
    {
        const ts::Settings& st = comfort_.settings();
        tapstage_js_volumes(st.music / 100.0, st.effects / 100.0, st.ambience / 100.0, st.muted ? 1 : 0);
        // A language chosen shows from the next scene load on.
        if (game_ && !st.language.empty())
            game_->set_language(st.language);
    }

    /// The language the page's address asks for (?lang=), which must be one of the content's.
    static std::optional<std::string> asked_language()
    {
        std::string lang = config("lang");
        return lang.empty() ? std::nullopt : std::optional<std::string>(lang);
    }

    const ts::Engine* engine() const
    {
        if (game_)
            return &game_->engine();
        if (player_)
            return &player_->engine();
        return nullptr;
    }

    void draw()
    {
        const ts::Engine* e = engine();
        if (!e || !content_info()) {
            tapstage_js_draw(nullptr, 0, 0, 0, 0, 0, 0);
            return;
        }
        const ts::GameInfo& info = *content_info();
        ts::Letterbox box = ts::Letterbox::fit(info.screen_width, info.screen_height, canvas_w_, canvas_h_, css_scale_);
        pointer_.set_letterbox(box);
        // The comfort controls take their presses where they are drawn now.
        if (game_)
            pointer_.set_controls(comfort_.place(*e, box, canvas_w_, canvas_h_));
        const ts::Frame& frame = composer_.compose(*e, box, game_ ? &comfort_ : nullptr);
        pointer_.set_pause_button(frame.pause_button);
        // The page cuts the leading layers to the letterbox and draws the rest over the whole canvas; the page's
        // frames carry no overlay on the scene after those.
        page_items_.clear();
        int scene_items = 0;
        bool leading = true;
        for (const ts::Frame::Layer& layer : frame.layers) {
            leading = leading && layer.clipped;
            for (const ts::DrawItem& i : layer.items)
                page_items_.push_back(to_page(i));
            if (leading)
                scene_items = static_cast<int>(page_items_.size());
        }
        tapstage_js_draw(page_items_.data(), static_cast<int>(page_items_.size()), scene_items, box.x, box.y, box.width,
                         box.height);
    }

    const ts::GameInfo* content_info() const
    {
        if (game_)
            return &game_->info();
        if (content_)
            return &content_->info();
        return nullptr;
    }

    PageItem to_page(const ts::DrawItem& i)
    {
        PageItem p{};
        p.kind = static_cast<std::int32_t>(i.kind);
        p.x = i.rect.x;
        p.y = i.rect.y;
        p.w = i.rect.w;
        p.h = i.rect.h;
        p.color = i.color;
        p.alpha = i.alpha;
        p.px = i.px;
        p.wrap = i.wrap;
        p.shadow = i.shadow ? 1 : 0;
        p.text = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(i.text.data()));
        p.text_length = static_cast<std::int32_t>(i.text.size());
        p.image = i.image.empty() ? -1 : image_id(i.image);
        p.fx = i.frame[0];
        p.fy = i.frame[1];
        p.fw = i.frame[2];
        p.fh = i.frame[3];
        p.flags = (i.mirror ? 1 : 0) | (i.flip ? 2 : 0);
        return p;
    }

    // Images are named by the content and only ever looked up inside its packed folder.
    int image_id(std::string_view name)
    {
        auto it = images_.find(name);
        if (it != images_.end())
            return it->second;
        int id = static_cast<int>(images_.size());
        std::string path = (content_dir_ / std::string(name)).generic_string();
        images_.emplace(std::string(name), id);
        tapstage_js_image(id, path.c_str());
        return id;
    }

    int width(std::string_view text, int px) override
    {
        return tapstage_js_measure(text.data(), static_cast<int>(text.size()), px);
    }

    // The screen stays awake once the game asks for it, except while the game is paused or the page is away.
    void update_wake_lock(bool held)
    {
        const ts::Engine* e = engine();
        bool awake = display_.wants_awake && !held && e && e->time_scale() > 0;
        if (awake != awake_) {
            awake_ = awake;
            tapstage_js_wake_lock(awake ? 1 : 0);
        }
    }

    static void trim(std::vector<double>& v)
    {
        constexpr std::size_t kKeep = 1200;
        if (v.size() > 2 * kKeep)
            v.erase(v.begin(), v.end() - kKeep);
    }

    static std::string summary(const std::vector<double>& v)
    {
        if (v.empty())
            return "null";
        std::vector<double> s(v.end() - std::min<std::size_t>(v.size(), 1200), v.end());
        double mean = 0;
        for (double x : s)
            mean += x;
        mean /= static_cast<double>(s.size());
        std::sort(s.begin(), s.end());
        double p95 =
            s[std::min(s.size() - 1, static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(s.size()))) - 1)];
        std::ostringstream o;
        o << "{\"mean\":" << mean << ",\"p95\":" << p95 << ",\"frames\":" << s.size() << "}";
        return o.str();
    }

    fs::path content_dir_;
    fs::path store_path_;
    PageSound page_sound_;
    std::optional<ts::SceneSounds> script_sounds_; // script mode's; a game's are its session's
    PageDisplay display_;
    ts::FrameClock clock_;
    std::unique_ptr<ts::GameSession> game_;
    std::unique_ptr<ts::Registry> registry_;
    std::unique_ptr<ts::Content> content_;
    ts::Script script_;
    LineSink sink_;
    std::unique_ptr<std::ostream> script_out_;
    std::unique_ptr<ts::ScriptPlayer> player_;
    int speed_ = 1;
    bool script_done_ = false;
    bool ended_ = false;
    ts::PrimaryPointer pointer_;
    ts::FrameComposer composer_{this};
    ts::Comfort comfort_;
    std::optional<ts::SettingsFile> settings_file_;
    std::vector<PageItem> page_items_;
    std::map<std::string, int, std::less<>> images_;
    int canvas_w_ = 1;
    int canvas_h_ = 1;
    float css_scale_ = 1;
    bool first_frame_ = false;
    bool awake_ = false;
    std::string shown_scene_;
    bool playable_ = false;
    std::vector<double> stats_engine_;
    std::vector<double> stats_draw_;
};

WebApp* app = nullptr;

EM_BOOL on_frame(double now, void*)
{
    app->frame(now);
    return EM_TRUE;
}

using Source = ts::PrimaryPointer::Source;

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void*)
{
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged)
            continue;
        float x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            app->press(Source::Touch, t.identifier, x, y);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            app->move(Source::Touch, t.identifier, x, y);
            break;
        default:
            app->release(Source::Touch, t.identifier);
            break;
        }
    }
    return EM_TRUE; // no mouse events made up from the touch
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void*)
{
    float x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button == 0)
            app->press(Source::Mouse, 0, x, y);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button == 0)
            app->release(Source::Mouse, 0);
        break;
    default:
        app->move(Source::Mouse, 0, x, y);
        break;
    }
    return EM_FALSE;
}

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void*)
{
    if (e->repeat)
        return EM_FALSE;
    std::string_view code = e->code;
    if (code == "Escape") {
        app->back();
        return EM_TRUE;
    }
    if (code == "KeyM") {
        app->toggle_mute();
        return EM_TRUE;
    }
    // Keyboard and switch play, as on the desktop.
    using Key = ts::Comfort::Key;
    std::optional<Key> k;
    if (code == "Tab")
        k = e->shiftKey ? Key::Previous : Key::Next;
    else if (code == "ArrowRight" || code == "ArrowDown")
        k = Key::Next;
    else if (code == "ArrowLeft" || code == "ArrowUp")
        k = Key::Previous;
    else if (code == "Enter" || code == "NumpadEnter" || code == "Space")
        k = Key::Press;
    else if (code == "KeyH")
        k = Key::Hint;
    if (k) {
        app->key(*k);
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void*)
{
    if (e->hidden)
        app->save();
    return EM_FALSE;
}

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void tapstage_back()
{
    if (app)
        app->back();
}
EMSCRIPTEN_KEEPALIVE void tapstage_save()
{
    if (app)
        app->save();
}
EMSCRIPTEN_KEEPALIVE const char* tapstage_probe(const char* id)
{
    static std::string text;
    text = app ? app->probe(id ? id : "") : "{}";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* tapstage_access(double known)
{
    static std::string text;
    text = app ? app->access(known) : "{}";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE void tapstage_activate(int index)
{
    if (app)
        app->activate(index);
}
EMSCRIPTEN_KEEPALIVE void tapstage_focus(int index)
{
    if (app)
        app->focus(index);
}
EMSCRIPTEN_KEEPALIVE const char* tapstage_saved_scene()
{
    static std::string text;
    text = app ? app->saved_scene() : "";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE void tapstage_stats_reset()
{
    if (app)
        app->reset_stats();
}
EMSCRIPTEN_KEEPALIVE const char* tapstage_stats()
{
    static std::string text;
    text = app ? app->stats() : "{}";
    return text.c_str();
}
}

int main()
{
    static WebApp web;
    app = &web;
    if (!web.start())
        return 1;
    const char* canvas = "#screen";
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, on_touch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, on_touch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, on_touch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, on_touch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_mouse);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, on_mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_key);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility);
    emscripten_request_animation_frame_loop(on_frame, nullptr);
    return 0;
}
