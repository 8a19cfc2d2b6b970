// tapstage: the headless runner. Plays a content folder against a script of input and checks, or checks the
// content's scenes without running them.

#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/load/loader.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/scene.hpp"
#include "engine/text.hpp"
#include "game/readout.hpp"
#include "authoring/content_check.hpp"
#include "authoring/hints_check.hpp"
#include "authoring/text_check.hpp"
#include "authoring/type_reference.hpp"
#include "frontend/args.hpp"
#include "frontend/language.hpp"
#include "frontend/runner.hpp"
#include "frontend/script.hpp"
#include "frontend/starter.hpp"
#include "frontend/startup.hpp"

namespace {

namespace fs = std::filesystem;

using ts::kBadInput;

constexpr std::string_view kUsage =
    "usage: tapstage [--content DIR] [--store PATH] [--fps N] [--lang LANG] [--trace] SCRIPT\n"
    "       tapstage check [--all-types] DIR\n"
    "       tapstage types [TYPE]\n"
    "       tapstage new DIR\n";

int usage(std::string_view problem)
{
    std::cerr << "tapstage: " << ts::one_line(problem) << '\n' << kUsage;
    return kBadInput;
}

using ts::positive_int;
using ts::read_text_file;

/// With `all_types`, also the registered component types that the content does not place.
int check_content(const fs::path& dir, bool all_types)
{
    ts::OpenedContent opened = ts::open_content(dir, {&std::cout, ""});
    if (!opened.content) {
        std::cout << ts::one_line(opened.error.text()) << '\n' << "0 scenes, 1 errors\n";
        return kBadInput;
    }
    ts::Content* content = opened.content.get();
    const ts::Registry& registry = *opened.registry;
    // Every loading mistake of every scene; then the objects that did load are checked as one content: wiring,
    // names, slots, states and stages.
    std::vector<ts::LoadError> errors;
    std::vector<ts::SceneReading> readings = content->read_all();
    std::vector<ts::CheckedScene> checked;
    for (ts::SceneReading& r : readings) {
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        checked.push_back({r.file, r.scene.get(), r.errors.empty(), r.unread});
    }
    std::vector<ts::LoadError> over = content->budget_problems(readings);
    errors.insert(errors.end(), over.begin(), over.end());
    ts::ContentReport report = ts::check_content(checked, content->scene_names(), registry,
                                                 {content->info().screen_width, content->info().screen_height});
    errors.insert(errors.end(), report.problems.begin(), report.problems.end());
    // The hints file, when there is one: its form, then the scenes and keys it names.
    ts::LoadError hints_error;
    if (std::optional<ts::Hints> hints = ts::read_hints(content->files(), hints_error, &content->texts())) {
        std::vector<ts::LoadError> wrong = ts::check_hints(*hints, content->scene_names());
        errors.insert(errors.end(), wrong.begin(), wrong.end());
        std::vector<std::string> playable;
        for (const ts::SceneReading& r : readings)
            if (r.scene && ts::has_player(*r.scene))
                playable.push_back(r.scene->name());
        std::vector<ts::LoadError> uncovered = ts::uncovered_rooms(*hints, playable);
        report.warnings.insert(report.warnings.end(), uncovered.begin(), uncovered.end());
    } else if (!hints_error.message.empty()) {
        errors.push_back(hints_error);
    }
    // What the player reads, in every language: the string tables, literals, and texts too long for their box.
    ts::TextReport texts = ts::check_texts(*content, registry);
    errors.insert(errors.end(), texts.problems.begin(), texts.problems.end());
    report.warnings.insert(report.warnings.end(), texts.warnings.begin(), texts.warnings.end());
    if (auto title = ts::title_warning(content->info()))
        report.warnings.insert(report.warnings.begin(), *title);

    for (const ts::LoadError& e : errors)
        std::cout << ts::one_line(e.text()) << '\n';
    for (const ts::LoadError& w : report.warnings)
        std::cout << "warning: " << ts::one_line(w.text()) << '\n';
    if (!all_types) {
    } else if (report.unused_types.empty()) {
        std::cout << "unused component types: none\n";
    } else {
        std::cout << "unused component types (" << report.unused_types.size() << "): ";
        for (std::size_t i = 0; i < report.unused_types.size(); ++i)
            std::cout << (i ? ", " : "") << report.unused_types[i];
        std::cout << '\n';
    }
    std::cout << content->scene_names().size() << " scenes, " << errors.size() << " errors";
    if (!report.warnings.empty())
        std::cout << ", " << report.warnings.size() << " warnings";
    std::cout << '\n';
    return errors.empty() ? 0 : kBadInput;
}

/// The component reference, of every type or of one.
int types(const std::vector<std::string_view>& args)
{
    std::unique_ptr<ts::Registry> all = ts::game_registry();
    const ts::Registry& registry = *all;
    if (args.size() == 1) {
        std::cout << ts::components_reference(registry);
        return 0;
    }
    if (args.size() != 2)
        return usage("types takes at most one component type");
    const ts::TypeInfo* type = registry.find(args[1]);
    if (!type) {
        std::string names;
        for (const ts::TypeInfo* t : registry.types())
            names += (names.empty() ? "" : ", ") + t->name;
        return usage("no component type \"" + std::string(args[1]) + "\" (the types are " + names + ")");
    }
    std::cout << ts::type_reference(*type, registry);
    return 0;
}

int play(const std::vector<std::string_view>& args)
{
    fs::path content_dir = "content/demo";
    ts::RunnerOptions options;
    std::optional<fs::path> script_path;
    ts::LanguageChoice language;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (a == "--content" || a == "--store" || a == "--fps" || a == "--lang") {
            auto v = value();
            if (!v)
                return usage(std::string(a) + " needs a value");
            if (a == "--content") {
                content_dir = *v;
            } else if (a == "--lang") {
                language.asked = std::string(*v);
            } else if (a == "--store") {
                options.store_path = fs::path(*v);
            } else if (auto fps = positive_int(*v)) {
                options.fps = *fps;
            } else {
                return usage("--fps needs a positive whole number, found \"" + std::string(*v) + "\"");
            }
        } else if (a == "--trace") {
            options.trace = true;
        } else if (a.size() > 1 && a.front() == '-') {
            return usage("unknown option " + std::string(a));
        } else if (script_path) {
            return usage("only one script, found a second: " + std::string(a));
        } else {
            script_path = fs::path(a);
        }
    }
    if (!script_path)
        return usage("missing the script");

    std::optional<std::string> text = read_text_file(*script_path);
    if (!text)
        return usage("cannot read the script " + script_path->string());
    ts::Script script = ts::parse_script(*text);
    if (!script.errors.empty()) {
        for (const ts::ScriptError& e : script.errors)
            std::cerr << ts::one_line(script_path->string()) << ":" << e.line << ": " << ts::one_line(e.message)
                      << "\n    " << ts::one_line(e.source) << '\n';
        std::cerr << "tapstage: the script is malformed; nothing was run\n";
        return kBadInput;
    }

    ts::OpenedContent opened = ts::open_content(content_dir, {&std::cerr, "tapstage: "});
    if (!opened.content) {
        std::cerr << "tapstage: " << ts::one_line(opened.problem) << '\n';
        return kBadInput;
    }
    // The content's first language unless one is asked for: a script plays the same on every machine.
    if (auto problem = ts::choose_language(*opened.content, language)) {
        std::cerr << "tapstage: " << *problem << '\n';
        return kBadInput;
    }
    return ts::run_script(*opened.content, script, options, std::cout, std::cerr);
}

/// Writes the starter game into a new or empty folder.
int new_game(const std::vector<std::string_view>& args)
{
    if (args.size() != 2)
        return usage("new needs exactly one folder to write the starter game into");
    ts::StarterWritten w = ts::write_starter(fs::path(args[1]));
    if (!w.error.empty()) {
        std::cerr << "tapstage new: " << ts::one_line(w.error) << '\n';
        return kBadInput;
    }
    std::cout << "wrote a starter game of " << w.files.size() << " files into " << args[1] << "; see its README.md\n";
    return 0;
}

int run(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (!args.empty() && args[0] == "check") {
        const bool all_types = args.size() == 3 && args[1] == "--all-types";
        if (args.size() != (all_types ? 3u : 2u))
            return usage("check needs exactly one content folder, after --all-types if given");
        return check_content(fs::path(args.back()), all_types);
    }
    if (!args.empty() && args[0] == "types")
        return types(args);
    if (!args.empty() && args[0] == "new")
        return new_game(args);
    return play(args);
}

} // namespace

int main(int argc, char** argv) { return ts::guarded_main("tapstage", run, argc, argv); }
