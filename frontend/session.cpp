#include "frontend/session.hpp"

#include <ostream>

#include "engine/text.hpp"
#include "frontend/args.hpp"
#include "frontend/settings.hpp"
#include "frontend/startup.hpp"

namespace ts {

std::unique_ptr<GameSession> GameSession::open(const GameOptions& options, Display& display, std::ostream& err,
                                               std::string& problem, int* exit_code)
{
    if (exit_code)
        *exit_code = kBadInput;
    std::unique_ptr<GameSession> s(new GameSession(display, err));
    OpenedContent opened = open_content(options.content_dir, {&err, "tapstage: "});
    if (!opened.content) {
        problem = opened.problem;
        return nullptr;
    }
    s->registry_ = std::move(opened.registry);
    s->content_ = std::move(opened.content);
    // The hints in every language at once, so that a language chosen while playing has its hints at hand.
    Content& content = *s->content_;
    const std::string first = content.texts().language();
    std::vector<std::string> languages = content.texts().languages();
    if (languages.empty())
        languages.push_back(first);
    for (const std::string& language : languages) {
        content.set_language(language);
        LoadError hints_error;
        if (std::optional<Hints> hints = read_hints(content.files(), hints_error, &content.texts()))
            s->hints_.emplace(language, std::move(*hints));
        else if (!hints_error.message.empty()) {
            err << "tapstage: no hints: " << one_line(hints_error.text()) << '\n';
            break; // said once
        }
    }
    content.set_language(first);
    s->saved_ = options.saved;
    StoreFile& file = s->store_file_.emplace(options.store_path);
    // A settings save must never replace the progress, nor a store save the settings.
    if (options.settings_path) {
        const SettingsFile settings(*options.settings_path);
        if (auto both = file.shares_a_file_with(settings.file())) {
            problem = "the progress store " + options.store_path.string() + " and the settings file " +
                      options.settings_path->string() + " are one file (" + both->first.string() + " is " +
                      both->second.string() + "); neither is read or written, so give the store a name of its own";
            return nullptr;
        }
    }
    std::string why;
    if (s->lock_.take(file, why) == StoreLock::Result::InUse) {
        problem = why + "; close it first, or play with another --store";
        if (exit_code)
            *exit_code = kStoreInUse;
        return nullptr;
    }
    file.load(s->store_, err);

    if (options.scene_ready)
        s->content_->set_ready(options.scene_ready);
    s->engine_ = std::make_unique<Engine>(*s->content_, s->store_, s->display_, s->content_->engine_config());
    Engine& engine = *s->engine_;
    engine.errors = &err;
    engine.persist = [raw = s.get()] { return raw->write_store(); };
    if (options.sound) {
        SceneSounds& sounds = s->sounds_.emplace(*options.sound);
        engine.on_sound = [&sounds](Object& o, bool playing) { sounds.on_sound(o, playing); };
    }
    if (options.trace)
        engine.trace = options.trace;
    if (options.before_first_scene)
        if (auto refused = options.before_first_scene(*s->content_)) {
            problem = *refused;
            return nullptr;
        }
    if (!engine.load_scene_now(s->content_->info().first_scene, &why)) {
        problem = "the first scene cannot be loaded: " + why;
        return nullptr;
    }
    return s;
}

bool GameSession::write_store(bool last)
{
    if (!store_file_->save(store_, err_, last || closed_))
        return false;
    if (saved_)
        saved_();
    return true;
}

void GameSession::step(double dt, const Input& input)
{
    if (done())
        return;
    engine_->input = input;
    engine_->frame(dt);
    if (sounds_)
        sounds_->settle();
}

bool GameSession::waiting_for_scene()
{
    if (!engine_->load_held())
        return false;
    if (!engine_->finish_held_load())
        return true;
    if (sounds_)
        sounds_->settle();
    return false;
}

void GameSession::save()
{
    if (store_.changed() && write_store())
        store_.mark_saved();
}

bool GameSession::close()
{
    if (!closed_) {
        closed_ = true;
        if (!done())
            engine_->quit();
        if (store_.changed() && write_store(true))
            store_.mark_saved();
        if (sounds_)
            sounds_->stop_all();
    }
    return !store_.changed();
}

} // namespace ts
