// SPDX-License-Identifier: MIT
#pragma once
// How the player likes the window and the sound, kept apart from the progress store in
// $XDG_CONFIG_HOME/pawclinic/desktop.json: full screen or not, mute, volume, language. Only
// windowed runs read and write it, so headless runs stay the same on every machine.
#include <string>

namespace paw {

struct DesktopPrefs {
    bool fullscreen = false;
    bool muted = false;
    int volume = 100;  // percent, 0..100
    std::string language;  // a language code ("de"); empty follows the system's locale

    bool operator==(const DesktopPrefs&) const = default;
};

class DesktopSettings {
public:
    explicit DesktopSettings(std::string path);

    /// $XDG_CONFIG_HOME/pawclinic/desktop.json (else ~/.config/...); empty with no home.
    static std::string defaultPath();

    /// Reads the file. A missing file gives the defaults quietly; a file that cannot be
    /// read or is not valid gives the defaults and a warning naming the file and the fault,
    /// and is moved aside (not overwritten) the first time the settings are saved.
    DesktopPrefs load();
    /// Writes the whole file through a temporary and a rename, so a crash mid-write
    /// leaves the old file. False (with error()) when it could not be written.
    bool save(const DesktopPrefs& prefs);

    const std::string& path() const { return path_; }
    const std::string& warning() const { return warning_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string warning_, error_;
    bool keepAside_ = false;  // the file on disk is unreadable: keep it for the player
};

}  // namespace paw
