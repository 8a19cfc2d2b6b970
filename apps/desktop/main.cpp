// tapstage-desktop: plays a content folder in a window with mouse or touch, sound and a progress store; or runs
// a runner script offscreen and writes what the screen shows at its end as a PNG.

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "engine/load/hints.hpp"
#include "engine/load/loader.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/object.hpp"
#include "engine/text.hpp"
#include "frontend/args.hpp"
#include "frontend/language.hpp"
#include "frontend/runner.hpp"
#include "frontend/script.hpp"
#include "frontend/startup.hpp"
#include "apps/desktop/audio.hpp"
#include "apps/desktop/draw.hpp"
#include "apps/desktop/hot_reload.hpp"
#include "apps/desktop/picture.hpp"
#include "apps/desktop/preview.hpp"
#include "apps/desktop/session.hpp"

namespace {

namespace fs = std::filesystem;

using ts::kBadInput;
constexpr float kWindowShare = 0.85f; // of the usable desktop, for the first window

constexpr std::string_view kUsage =
    "usage: tapstage-desktop [--content DIR] [--store PATH] [--record FILE] [--font TTF] [--lang LANG] [--trace]\n"
    "                        [--announce]\n"
    "       tapstage-desktop [--content DIR] [--store PATH] [--fps N] [--font TTF] [--lang LANG] [--trace]\n"
    "                        --script FILE\n"
    "                        [--screenshot OUT.png [--show controls|reveal|settings|log|hint [--text-size PCT]\n"
    "                        [--high-contrast] [--captions]] [--size WxH]]\n"
    "       tapstage-desktop [--content DIR] [--font TTF] [--size WxH] [--lang LANG] --preview SCENE [--overlay]\n"
    "                        OUT.png\n"
    "Plays the game in a window (Escape is the back key, M mutes, R reveals what a tap acts on, F turns\n"
    "fast-forward on or off where the player cannot act, F11 is fullscreen; Tab or the arrows move a focus\n"
    "through what can be tapped, Enter or Space taps it, H opens the hint; --announce prints what a screen\n"
    "reader is told as \"say: ...\" lines; a scene file that changes is reloaded, and one that does not load\n"
    "shows its error), or runs a runner script: in a window, or offscreen with --screenshot, which writes what\n"
    "the screen shows at the script's end; --show draws the player's controls over it, with the reveal, the\n"
    "settings panel or the log of the lines the script showed open, its texts at --text-size percent, with\n"
    "high contrast or captions on. --preview draws one scene after its first frame, offscreen; --overlay adds\n"
    "its colliders, pick order, walls, camera reach and tappable names. --size draws an offscreen picture at\n"
    "WxH pixels, letterboxed (844x390: a phone). --lang shows the content's texts in one of its languages\n"
    "(default: the settings' choice, else the locale's language, else the content's first; a script and a\n"
    "preview: the content's first).\n";

int usage(std::string_view problem)
{
    std::cerr << "tapstage-desktop: " << ts::one_line(problem) << '\n' << kUsage;
    return kBadInput;
}

struct Options {
    std::optional<fs::path> content;
    std::optional<fs::path> store;
    std::optional<fs::path> record;
    std::optional<fs::path> script;
    std::optional<fs::path> screenshot;
    std::optional<std::string> show; // the comfort layer in a screenshot
    std::optional<int> text_size;    // and the texts' size in it
    bool high_contrast = false;      // and its high contrast and captions settings
    bool captions = false;
    bool announce = false; // what a screen reader is told, on stdout
    std::optional<std::string> preview;
    std::optional<fs::path> preview_out;
    std::optional<std::pair<int, int>> size;
    bool overlay = false;
    std::string font = ts::kDefaultFont;
    int fps = 60;
    bool trace = false;
    std::optional<std::string> lang;
};

using ts::positive_int;
using ts::read_text_file;

/// Presents frames no faster than the frame rate when vsync does not hold them to it.
class Pacer {
public:
    void wait(int fps, bool vsync_holds)
    {
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 now = SDL_GetPerformanceCounter();
        Uint64 period = freq / static_cast<Uint64>(std::max(fps, 1));
        if (vsync_holds || next_ == 0) {
            next_ = now + period;
            return;
        }
        if (now < next_)
            SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / freq));
        next_ += period;
        now = SDL_GetPerformanceCounter();
        if (now > next_ + 2 * period)
            next_ = now + period; // fell far behind: start afresh rather than rush
    }

private:
    Uint64 next_ = 0;
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;

    ~Window()
    {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }

    /// Opens at `width` x `height` when both are given (the size remembered), else fitted to the desktop.
    bool open(const std::string& title, int content_w, int content_h, int width = 0, int height = 0)
    {
        // The first window fits the usable desktop with the content's aspect ratio.
        SDL_Rect usable{0, 0, content_w, content_h};
        SDL_GetDisplayUsableBounds(0, &usable);
        float s = std::min({1.0f, kWindowShare * static_cast<float>(usable.w) / static_cast<float>(content_w),
                            kWindowShare * static_cast<float>(usable.h) / static_cast<float>(content_h)});
        int w = std::max(1, static_cast<int>(static_cast<float>(content_w) * s));
        int h = std::max(1, static_cast<int>(static_cast<float>(content_h) * s));
        if (width > 0 && height > 0) {
            w = std::min(width, std::max(usable.w, 1));
            h = std::min(height, std::max(usable.h, 1));
        }
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window)
            return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer)
            return false;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0)
            vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        return true;
    }

    ts::WindowGeometry geometry() const
    {
        ts::WindowGeometry g;
        SDL_GetWindowSize(window, &g.window_width, &g.window_height);
        if (SDL_GetRendererOutputSize(renderer, &g.drawable_width, &g.drawable_height) != 0) {
            g.drawable_width = g.window_width;
            g.drawable_height = g.window_height;
        }
        return g;
    }
};

struct SdlInit {
    bool ok;
    explicit SdlInit(Uint32 flags) : ok(SDL_Init(flags) == 0) {}
    ~SdlInit() { SDL_Quit(); }
};

void set_play_hints()
{
    // Keeping awake is the game's request, so the screen saver stays allowed until it asks.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Touches arrive as finger events; the mouse is never turned into a touch as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back key reaches the game instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

int play(const Options& o)
{
    set_play_hints();
    SdlInit sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok) {
        std::cerr << "tapstage-desktop: cannot start SDL video: " << ts::one_line(SDL_GetError()) << '\n';
        return kBadInput;
    }
    const fs::path content_dir = o.content ? *o.content : ts::default_content_dir();
    ts::AudioOut audio{ts::ContentFiles(content_dir)};
    ts::DesktopDisplay display;
    ts::SessionOptions so;
    so.content_dir = content_dir;
    so.store_path = o.store;
    so.trace = o.trace;
    so.sound = &audio;
    so.language = o.lang;
    std::string problem;
    int refused = kBadInput;
    auto session = ts::Session::open(so, display, std::cerr, problem, &refused);
    if (!session) {
        std::cerr << "tapstage-desktop: " << ts::one_line(problem) << '\n';
        return refused;
    }
    Window win;
    ts::Settings& settings = session->comfort().settings();
    if (!win.open(session->info().title, session->info().screen_width, session->info().screen_height,
                  settings.window_width, settings.window_height)) {
        std::cerr << "tapstage-desktop: cannot open a window: " << ts::one_line(SDL_GetError()) << '\n';
        return kBadInput;
    }
    display.window = win.window;
    // The settings apply now and whenever the panel changes one; the window's size is kept while windowed.
    bool fullscreen = false, audio_muted = false;
    auto apply = [&] {
        audio.set_group_volume(ts::SoundGroup::Music, static_cast<float>(settings.music) / 100);
        audio.set_group_volume(ts::SoundGroup::Effects, static_cast<float>(settings.effects) / 100);
        audio.set_group_volume(ts::SoundGroup::Ambience, static_cast<float>(settings.ambience) / 100);
        if (audio_muted != settings.muted)
            audio_muted = audio.toggle_mute();
        SDL_SetWindowTitle(win.window, (session->info().title + (settings.muted ? " (muted)" : "")).c_str());
        if (settings.fullscreen != fullscreen) {
            fullscreen = settings.fullscreen;
            SDL_SetWindowFullscreen(win.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        // A language chosen shows from the next scene load on.
        if (!settings.language.empty())
            session->set_language(settings.language);
    };
    apply();
    if (o.record && !session->record_to(*o.record, problem)) {
        std::cerr << "tapstage-desktop: " << ts::one_line(problem) << '\n';
        return kBadInput;
    }
    std::cout << "tapstage-desktop: " << session->info().title << " from " << so.content_dir.string()
              << ", progress in " << session->store_path().string() << '\n';

    const ts::GameInfo& info = session->info();
    ts::SceneDrawer drawer(win.renderer, o.font, ts::ContentFiles(so.content_dir));
    ts::FrameComposer composer(drawer.measure());
    ts::HotReload reload(session->content());
    Pacer pacer;
    while (!session->done()) {
        ts::WindowGeometry geometry = win.geometry();
        session->set_view(geometry);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                bool taken = true;
                switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_M:
                    settings.muted = !settings.muted;
                    session->save_settings(std::cerr);
                    apply();
                    break;
                case SDL_SCANCODE_F11:
                    settings.fullscreen = !settings.fullscreen;
                    session->save_settings(std::cerr);
                    apply();
                    break;
                case SDL_SCANCODE_R:
                    session->comfort().reveal();
                    break;
                case SDL_SCANCODE_F:
                    session->comfort().toggle_fast_forward();
                    break;
                default:
                    taken = false;
                }
                if (taken)
                    continue;
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen &&
                !(SDL_GetWindowFlags(win.window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) {
                settings.window_width = e.window.data1;
                settings.window_height = e.window.data2;
                continue;
            }
            if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_TERMINATING) {
                session->save();
                continue;
            }
            session->handle(e);
        }
        int fps = display.frame_rate();
        if (reload.poll(session->engine(), static_cast<double>(SDL_GetTicks64()) / 1000)) {
            if (reload.error())
                std::cerr << "tapstage-desktop: " << ts::one_line(*reload.error()) << '\n';
            else
                std::cout << "tapstage-desktop: reloaded " << ts::one_line(reload.scene()) << '\n';
        }
        session->step(1.0 / fps);
        // For a screen reader reading the terminal: every line shown, arrival, item and caption.
        for (const std::string& words : session->comfort().announcer().take())
            if (o.announce)
                std::cout << "say: " << ts::one_line(words) << std::endl;
        if (session->comfort().take_settings_changed()) {
            session->save_settings(std::cerr);
            apply();
        }
        std::optional<ts::OverlayItems> panel;
        if (reload.error())
            panel = ts::reload_panel(reload, geometry.drawable_width, geometry.drawable_height);
        drawer.draw(composer.compose(session->engine(), geometry.letterbox(info.screen_width, info.screen_height),
                                     &session->comfort(), {nullptr, panel ? &panel->items : nullptr}));
        SDL_RenderPresent(win.renderer);
        pacer.wait(fps, win.vsync && fps >= display.refresh_rate());
    }
    // Whatever the player chose that is not on disk at the end is said on stderr, and the exit code tells.
    const bool progress_kept = session->close();
    const bool settings_kept = session->save_settings(std::cerr, true);
    audio.stop_all();
    return progress_kept && settings_kept ? 0 : ts::kNotSaved;
}

int run_script(const Options& o)
{
    std::optional<std::string> text = read_text_file(*o.script);
    if (!text)
        return usage("cannot read the script " + o.script->string());
    ts::Script script = ts::parse_script(*text);
    if (!script.errors.empty()) {
        for (const ts::ScriptError& e : script.errors)
            std::cerr << ts::one_line(o.script->string()) << ":" << e.line << ": " << ts::one_line(e.message)
                      << "\n    " << ts::one_line(e.source) << '\n';
        std::cerr << "tapstage-desktop: the script is malformed; nothing was run\n";
        return kBadInput;
    }
    ts::OpenedContent opened =
        ts::open_content(o.content ? *o.content : ts::default_content_dir(), {&std::cerr, "tapstage-desktop: "});
    if (!opened.content) {
        std::cerr << "tapstage-desktop: " << ts::one_line(opened.problem) << '\n';
        return kBadInput;
    }
    const std::unique_ptr<ts::Content>& content = opened.content;
    // A script plays in the language asked for, else the content's first, on every machine alike.
    if (auto problem = ts::choose_language(*content, {o.lang, {}, {}})) {
        std::cerr << "tapstage-desktop: " << *problem << '\n';
        return kBadInput;
    }

    ts::RunnerOptions ro;
    ro.fps = o.fps;
    ro.trace = o.trace;
    ro.store_path = o.store;

    if (o.screenshot) {
        // Offscreen: the software renderer draws into memory, so no display is needed.
        SdlInit sdl(0);
        bool written = false;
        // The comfort layer as the player would see it at the end, on request: its log notes every frame's lines.
        std::optional<ts::Comfort> comfort;
        ts::LoadError hints_error;
        const std::optional<ts::Hints> hints = ts::read_hints(content->files(), hints_error, &content->texts());
        if (o.show) {
            ts::Settings settings;
            settings.text_size = o.text_size.value_or(settings.text_size);
            settings.high_contrast = o.high_contrast;
            settings.captions = o.captions;
            comfort.emplace(settings, true);
            comfort->offer_languages(ts::language_names(*content), content->texts().language());
            comfort->use_words(&content->texts());
            ro.after_frame = [&comfort, fps = o.fps](ts::Engine& engine) { comfort->after_frame(engine, 1.0 / fps); };
        }
        ro.at_end = [&](ts::Engine& engine) {
            ts::Picture image;
            std::string why;
            ts::ShotOptions shot;
            if (o.size)
                std::tie(shot.width, shot.height) = *o.size;
            if (comfort) {
                const int w = shot.width > 0 ? shot.width : engine.screen_width();
                const int h = shot.height > 0 ? shot.height : engine.screen_height();
                const ts::Letterbox box = ts::Letterbox::fit(engine.screen_width(), engine.screen_height(), w, h);
                if (*o.show == "hint")
                    comfort->use_hints(hints ? &*hints : nullptr);
                comfort->place(engine, box, w, h);
                // A control of the pause menu, pressed as the player would.
                auto press = [&](std::string_view name) {
                    for (std::size_t i = 0; i < comfort->controls().size(); ++i)
                        if (comfort->control_name(i) == name)
                            return comfort->press(i);
                };
                if (*o.show == "reveal")
                    comfort->reveal();
                else if (*o.show == "settings")
                    comfort->toggle_panel();
                else if (*o.show == "log" || *o.show == "hint")
                    press(*o.show);
                comfort->place(engine, box, w, h);
            }
            if (!ts::render_image(engine, o.font, content->files(), image, why, comfort ? &*comfort : nullptr, shot) ||
                !ts::write_png(*o.screenshot, image, why)) {
                std::cerr << "tapstage-desktop: no screenshot: " << ts::one_line(why) << '\n';
                return;
            }
            written = true;
        };
        int code = ts::run_script(*content, script, ro, std::cout, std::cerr);
        if (!written && code != kBadInput)
            return kBadInput;
        return code;
    }

    // In a window: the script plays at its frame rate for someone to watch.
    set_play_hints();
    SdlInit sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Window win;
    if (!sdl.ok || !win.open(content->info().title, content->info().screen_width, content->info().screen_height)) {
        std::cerr << "tapstage-desktop: cannot open a window: " << ts::one_line(SDL_GetError()) << '\n';
        return kBadInput;
    }
    ts::SceneDrawer drawer(win.renderer, o.font, content->files());
    ts::FrameComposer composer(drawer.measure());
    Pacer pacer;
    bool closed = false;
    const int cw = content->info().screen_width, ch = content->info().screen_height;
    ro.after_frame = [&](ts::Engine& engine) {
        if (closed)
            return; // the rest of the script runs unseen
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                closed = true;
        drawer.draw(composer.compose(engine, win.geometry().letterbox(cw, ch)));
        SDL_RenderPresent(win.renderer);
        pacer.wait(o.fps, win.vsync && o.fps >= 60);
    };
    return ts::run_script(*content, script, ro, std::cout, std::cerr);
}

int run(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--trace") {
            o.trace = true;
            continue;
        }
        if (a == "--overlay") {
            o.overlay = true;
            continue;
        }
        if (a == "--announce") {
            o.announce = true;
            continue;
        }
        if (a == "--high-contrast" || a == "--captions") {
            (a == "--captions" ? o.captions : o.high_contrast) = true;
            continue;
        }
        if (o.preview && !o.preview_out && (a.empty() || a.front() != '-')) {
            o.preview_out = fs::path(a);
            continue;
        }
        if (i + 1 >= args.size())
            return usage(a.size() > 1 && a.front() == '-' ? std::string(a) + " needs a value or is unknown"
                                                          : "unexpected " + std::string(a));
        std::string_view v = args[++i];
        if (a == "--content")
            o.content = fs::path(v);
        else if (a == "--store")
            o.store = fs::path(v);
        else if (a == "--record")
            o.record = fs::path(v);
        else if (a == "--lang")
            o.lang = std::string(v);
        else if (a == "--script")
            o.script = fs::path(v);
        else if (a == "--screenshot")
            o.screenshot = fs::path(v);
        else if (a == "--show") {
            if (v != "controls" && v != "reveal" && v != "settings" && v != "log" && v != "hint")
                return usage("--show takes controls, reveal, settings, log or hint, found \"" + std::string(v) + "\"");
            o.show = std::string(v);
        } else if (a == "--text-size") {
            auto pct = positive_int(v);
            if (!pct || *pct < ts::kMinTextSize || *pct > ts::kMaxTextSize)
                return usage("--text-size needs a percentage from " + std::to_string(ts::kMinTextSize) + " to " +
                             std::to_string(ts::kMaxTextSize) + ", found \"" + std::string(v) + "\"");
            o.text_size = *pct;
        } else if (a == "--preview")
            o.preview = std::string(v);
        else if (a == "--size") {
            o.size = ts::parse_size(v);
            if (!o.size)
                return usage("--size needs WIDTHxHEIGHT in pixels (such as 844x390), found \"" + std::string(v) + "\"");
        } else if (a == "--font")
            o.font = std::string(v);
        else if (a == "--fps") {
            auto fps = positive_int(v);
            if (!fps)
                return usage("--fps needs a positive whole number, found \"" + std::string(v) + "\"");
            o.fps = *fps;
        } else {
            return usage("unknown option " + std::string(a));
        }
    }
    if (o.preview) {
        if (!o.preview_out)
            return usage("--preview SCENE needs the picture to write (OUT.png)");
        if (o.script || o.record || o.store)
            return usage("--preview draws one scene on an empty store; it takes no --script, --record or --store");
        ts::PreviewOptions po;
        po.content_dir = o.content ? *o.content : ts::default_content_dir();
        po.scene = *o.preview;
        po.out = *o.preview_out;
        po.font = o.font;
        po.overlay = o.overlay;
        po.language = o.lang;
        if (o.size)
            std::tie(po.width, po.height) = *o.size;
        SdlInit sdl(0);
        return ts::preview_scene(po, std::cout, std::cerr);
    }
    if (o.overlay)
        return usage("--overlay belongs to --preview");
    if (o.size && !o.screenshot)
        return usage("--size sizes an offscreen picture: --screenshot or --preview");
    if (o.screenshot && !o.script)
        return usage("--screenshot needs --script");
    if (o.show && !o.screenshot)
        return usage("--show needs --screenshot");
    if ((o.high_contrast || o.captions) && !o.show)
        return usage("--high-contrast and --captions set the comfort layer's settings in a screenshot: --show");
    if (o.text_size && !o.show)
        return usage("--text-size sizes the texts of the comfort layer's screenshot: --show");
    if (o.announce && o.script)
        return usage("--announce belongs to playing in a window");
    if (o.script && o.record)
        return usage("--record records a player, not a script");
    return o.script ? run_script(o) : play(o);
}

} // namespace

int main(int argc, char** argv) { return ts::guarded_main("tapstage-desktop", run, argc, argv); }
