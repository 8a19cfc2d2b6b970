#include "apps/desktop/session.hpp"

#include <iostream>
#include <system_error>

#include <unistd.h>

#include "engine/run/scene.hpp"
#include "frontend/args.hpp"
#include "frontend/language.hpp"
#include "frontend/pause_button.hpp"
#include "frontend/startup.hpp"

namespace ts {

void DesktopDisplay::keep_awake()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_DisableScreenSaver();
}

void DesktopDisplay::set_target_frame_rate(int fps) { target_ = fps > 0 ? fps : 0; }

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

// The session sees the request through its watched display and ends the loop.
void DesktopDisplay::quit() {}

namespace {

namespace fs = std::filesystem;

// Whether an earlier version could have kept a game's progress in a folder named by this title: one plain
// folder name, no way up or out.
bool plain_folder_name(const std::string& title)
{
    if (title.empty() || title == "." || title == "..")
        return false;
    for (const char ch : title) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

// Copies the earlier folder's progress and settings into the game's own folder, the settings first: the
// progress is what says that the folder has been taken over, so an interrupted copy is made again.
void adopt_earlier_progress(const fs::path& earlier, const fs::path& store)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(store, ec)) || fs::exists(fs::symlink_status(fs::path(store) += ".bak", ec)))
        return;
    for (const fs::path& to : {settings_path_for(store), store}) {
        const fs::path from = earlier / to.filename();
        if (!fs::is_regular_file(fs::symlink_status(from, ec)) || fs::exists(fs::symlink_status(to, ec)))
            continue;
        fs::path staged = to;
        staged += ".adopt." + std::to_string(::getpid());
        if (fs::copy_file(from, staged, fs::copy_options::overwrite_existing, ec) && !fs::exists(to, ec))
            fs::rename(staged, to, ec);
        fs::remove(staged, ec);
    }
}

} // namespace

std::optional<std::filesystem::path> default_store_path(const std::string& title,
                                                        const std::filesystem::path& content_dir)
{
    char* pref = SDL_GetPrefPath("tapstage", store_folder_name(title, content_dir).c_str());
    if (!pref)
        return std::nullopt;
    const fs::path folder = fs::path(pref).parent_path(); // without the closing separator
    SDL_free(pref);
    const fs::path path = folder / "progress.json";
    if (plain_folder_name(title))
        adopt_earlier_progress(folder.parent_path() / title, path);
    return path;
}

std::filesystem::path default_content_dir() { return "content/demo"; }

Session::~Session()
{
    if (recorder_)
        recorder_->finish();
}

std::unique_ptr<Session> Session::open(const SessionOptions& options, DesktopDisplay& display, std::ostream& err,
                                       std::string& problem, int* exit_code)
{
    if (exit_code)
        *exit_code = kBadInput;
    std::unique_ptr<Session> s(new Session(display));
    GameOptions game;
    game.content_dir = options.content_dir;
    game.sound = options.sound;
    if (options.trace)
        game.trace = [](std::string_view line) { std::cout << line << '\n'; };
    // The store's default place is named by the game's title, so the content is read for it first.
    std::optional<std::filesystem::path> path = options.store_path;
    if (!path) {
        OpenedContent opened = open_content(options.content_dir);
        if (!opened.content) {
            problem = opened.problem;
            return nullptr;
        }
        path = default_store_path(opened.content->info().title, options.content_dir);
        if (!path) {
            problem = "no folder for the progress store (" + std::string(SDL_GetError()) + "); name one with --store";
            return nullptr;
        }
    }
    game.store_path = *path;
    game.settings_path = settings_path_for(*path);
    // The settings are read before the first scene, which is shown in the language they choose.
    game.before_first_scene = [&](Content& content) {
        s->settings_file_.emplace(settings_path_for(*path));
        s->comfort_.settings() = s->settings_file_->load(err);
        auto refused = choose_language(content, {options.language, s->comfort_.settings().language, locale_language()});
        s->comfort_.offer_languages(language_names(content), content.texts().language());
        s->comfort_.use_words(&content.texts());
        return refused;
    };
    s->game_ = GameSession::open(game, display, err, problem, exit_code);
    if (!s->game_)
        return nullptr;
    s->content_name_ = options.content_dir.string();
    const GameInfo& info = s->game_->info();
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
    recorder_.emplace(record_file_, game_->store(), display_.frame_rate(), content_name_);
    return true;
}

void Session::set_view(const WindowGeometry& window)
{
    letterbox_ = window.letterbox(info().screen_width, info().screen_height);
    pointer_.set_view(window, letterbox_);
    output_w_ = window.drawable_width;
    output_h_ = window.drawable_height;
    place_pause_button();
}

void Session::place_pause_button()
{
    pause_button_ = ts::pause_button(game_->engine(), letterbox_);
    pointer_.set_pause_button(pause_button_);
    place_controls();
}

void Session::place_controls()
{
    pointer_.set_controls(comfort_.place(game_->engine(), letterbox_, output_w_, output_h_));
}

bool Session::save_settings(std::ostream& err, bool last)
{
    return settings_file_->save(comfort_.settings(), err, last);
}

void Session::handle(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        close();
        return;
    }
    // Keyboard and switch play: the focus through the accessible layer, a tap on it, the hint.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_TAB:
            return comfort_.key(shift ? Comfort::Key::Previous : Comfort::Key::Next, pointer_.primary());
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_DOWN:
            return comfort_.key(Comfort::Key::Next, pointer_.primary());
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_UP:
            return comfort_.key(Comfort::Key::Previous, pointer_.primary());
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            return comfort_.key(Comfort::Key::Press, pointer_.primary());
        case SDL_SCANCODE_H:
            return comfort_.key(Comfort::Key::Hint, pointer_.primary());
        default:
            break;
        }
    }
    pointer_.handle(event);
}

void Session::step(double dt)
{
    if (done())
        return;
    run_display_frame(*game_, comfort_, pointer_.primary(), dt, [this](const Input& frame) {
        if (recorder_)
            recorder_->frame(frame);
    });
    place_pause_button();
}

void Session::save() { game_->save(); }

bool Session::close()
{
    const bool kept = game_->close();
    if (!closed_) {
        closed_ = true;
        if (recorder_) {
            recorder_->finish();
            recorder_.reset();
        }
    }
    return kept;
}

} // namespace ts
