#include "session.hpp"

#include <iostream>
#include <system_error>

#include "game/components.hpp"
#include "platform/scene.hpp"

namespace ts {

void DesktopDisplay::keep_awake()
{
    if (note)
        note("display keep awake");
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_DisableScreenSaver();
}

void DesktopDisplay::set_target_frame_rate(int fps)
{
    if (note)
        note("display frame rate " + std::to_string(fps));
    target_ = fps > 0 ? fps : 0;
}

int DesktopDisplay::refresh_rate() const
{
    SDL_DisplayMode mode{};
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return 60;
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60; // what a display that does not say runs at
}

void DesktopDisplay::quit()
{
    if (note)
        note("display quit");
    quit_ = true;
}

std::optional<std::filesystem::path> default_store_path(const std::string& title)
{
    char* pref = SDL_GetPrefPath("tapstage", title.empty() ? "game" : title.c_str());
    if (!pref)
        return std::nullopt;
    std::filesystem::path path = std::filesystem::path(pref) / "progress.json";
    SDL_free(pref);
    return path;
}

std::filesystem::path default_content_dir()
{
    std::error_code ec;
    if (std::filesystem::exists("content/demo/game.json", ec))
        return "content/demo";
    return "content/sample";
}

Session::Session(DesktopDisplay& display, std::ostream& err) : display_(display), err_(err) {}

Session::~Session()
{
    if (recorder_)
        recorder_->finish();
    display_.note = nullptr;
}

std::unique_ptr<Session> Session::open(const SessionOptions& options, DesktopDisplay& display, std::ostream& err,
                                       std::string& problem)
{
    std::unique_ptr<Session> s(new Session(display, err));
    register_components(s->registry_);
    LoadError error;
    s->content_ = Content::open(options.content_dir, s->registry_, error);
    if (!s->content_) {
        problem = "cannot open the content " + options.content_dir.string() + ": " + error.text();
        return nullptr;
    }
    s->content_name_ = options.content_dir.string();
    std::optional<std::filesystem::path> path = options.store_path;
    if (!path)
        path = default_store_path(s->content_->info().title);
    if (!path) {
        problem = "no folder for the progress store (" + std::string(SDL_GetError()) + "); name one with --store";
        return nullptr;
    }
    s->store_file_.emplace(*path);
    s->store_file_->load(s->store_, err);

    const GameInfo& info = s->content_->info();
    EngineConfig config;
    config.screen_width = info.screen_width;
    config.screen_height = info.screen_height;
    s->engine_ = std::make_unique<Engine>(*s->content_, s->store_, display, config);
    Engine& engine = *s->engine_;
    engine.errors = &err;
    engine.persist = [raw = s.get()] { return raw->store_file_->save(raw->store_, raw->err_); };
    engine.on_sound = options.on_sound;
    if (options.trace) {
        engine.trace = [](std::string_view line) { std::cout << line << '\n'; };
        display.note = [&engine](std::string_view what) { engine.emit(what); };
    }
    std::string why;
    if (!engine.load_scene_now(info.first_scene, &why)) {
        problem = "the first scene cannot be loaded: " + why;
        return nullptr;
    }
    s->set_view({info.screen_width, info.screen_height, info.screen_width, info.screen_height});
    return s;
}

bool Session::record_to(const std::filesystem::path& path, std::string& problem)
{
    record_file_.open(path, std::ios::trunc);
    if (!record_file_) {
        problem = "cannot write the recording " + path.string();
        return false;
    }
    recorder_.emplace(record_file_, store_, display_.frame_rate(), content_name_);
    return true;
}

void Session::set_view(const WindowGeometry& window)
{
    pointer_.set_view(window, window.letterbox(content_->info().screen_width, content_->info().screen_height));
}

void Session::handle(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        close();
        return;
    }
    pointer_.handle(event);
}

void Session::step(double dt)
{
    if (done())
        return;
    Input in = pointer_.next_frame();
    if (recorder_)
        recorder_->frame(in);
    engine_->input = in;
    engine_->frame(dt);
}

void Session::save()
{
    if (store_.changed() && store_file_->save(store_, err_))
        store_.mark_saved();
}

void Session::close()
{
    if (closed_)
        return;
    closed_ = true;
    if (!done())
        engine_->quit();
    save();
    if (recorder_) {
        recorder_->finish();
        recorder_.reset();
    }
}

} // namespace ts
