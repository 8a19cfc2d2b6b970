#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "engine/save/store_file.hpp"

namespace ts {

/// What the player chooses for comfort: kept in a file of its own, never in the progress store, whose keys
/// belong to the game. Every value is clamped to its range when read, so a hand-edited file cannot make the
/// front end misbehave.
struct Settings {
    // Volumes per sound group, 0..100.
    int music = 100;
    int effects = 100;
    int ambience = 100;
    bool muted = false;
    /// Texts are drawn at this percentage of their size (75..200).
    int text_size = 100;
    /// Engine frames run per displayed frame while fast-forward is on (2..16).
    int fast_forward = 4;
    /// Whether the hotspot reveal control is offered.
    bool reveal = true;
    /// No screen shake, no flashes, no moving feedback marks.
    bool reduced_motion = false;
    // The desktop window: fullscreen, and its size when windowed (0: not remembered yet).
    bool fullscreen = false;
    int window_width = 0;
    int window_height = 0;
    /// The language the content's texts are shown in, one of its string tables; "" for the device's.
    std::string language;
    /// Outlines around what a tap acts on and around the player, stronger text panels, and in the page the
    /// accessible buttons over the canvas shown.
    bool high_contrast = false;
    /// The captions of sounds shown on the screen (they are announced either way).
    bool captions = false;
    /// Single-switch play: the focus steps through what can be tapped on a timer, and the switch taps it.
    bool switch_scan = false;

    bool operator==(const Settings&) const = default;
};

inline constexpr int kMinTextSize = 75, kMaxTextSize = 200;
inline constexpr int kMinFastForward = 2, kMaxFastForward = 16;

/// The settings file that goes with a progress store: "<store's stem>.settings.json" in the same folder.
std::filesystem::path settings_path_for(const std::filesystem::path& store_path);

/// How the settings file speaks of itself in its reports.
inline constexpr StoreRole kSettingsRole{"settings",
                                         "the settings stay as chosen and saving them is tried again at the next "
                                         "change of a setting",
                                         "their last changes are lost", "starting empty: the default settings apply"};

/// Reads and writes the settings file with the progress store's own file code: saves replace the file
/// atomically and keep the previous one as "<file>.bak"; a file that cannot be read is moved aside as
/// "<file>.corrupt" and the backup, or else the defaults, are used. Its reports start with "settings:".
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path) : file_(std::move(path), kSettingsRole) {}

    /// The settings in the file; a missing or unreadable file gives the defaults (reported on `err`).
    Settings load(std::ostream& err) const;
    /// Returns false when the file could not be written; the old one stays. A run of failing saves is reported
    /// once on `err`, and so is the save that ends it; `last` (the save at quit) says that the changes are lost.
    bool save(const Settings& settings, std::ostream& err, bool last = false) const;
    /// Whether the last save failed, so that the settings chosen are not on disk.
    bool failing() const { return file_.failing(); }

    const std::filesystem::path& path() const { return file_.path(); }
    /// The file's own files, to tell them apart from the progress store's.
    const StoreFile& file() const { return file_; }

private:
    // Kept from save to save, so that a failing save is reported once and its end is told.
    mutable StoreFile file_;
};

} // namespace ts
