// SPDX-License-Identifier: MIT
#include "engine/platform/desktop_settings.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/i18n/language.h"
#include "engine/platform/xdg_dirs.h"

namespace paw {
namespace fs = std::filesystem;

// Loads and saves the desktop preferences as a JSON object in one file. A load accepts the file as
// a whole or falls back to defaults, leaving a message in `warning_` and setting `keepAside_`.
// That flag carries over to the next save, which renames the rejected file before putting a new
// one in its place. Saving goes through a temporary file, and failures to write or replace are
// described in `error_`.
DesktopSettings::DesktopSettings(std::string path) : path_(std::move(path)) {}

std::string DesktopSettings::defaultPath() {
    const fs::path base = xdgUserDir("XDG_CONFIG_HOME", ".config");
    return base.empty() ? std::string() : (base / "pawclinic" / "desktop.json").string();
}

DesktopPrefs DesktopSettings::load() {
    DesktopPrefs prefs;
    warning_.clear();
    keepAside_ = false;
    std::error_code ec;
    // No path or no file yet is an ordinary first run: defaults without a warning.
    if (path_.empty() || !fs::exists(path_, ec)) return prefs;
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    // Returns fresh defaults, so values already read into `prefs` are dropped too: a bad volume
    // also discards a valid fullscreen.
    const auto fault = [&](const std::string& what) {
        warning_ = path_ + ": " + what + "; using the default window and sound settings";
        keepAside_ = true;
        return DesktopPrefs{};
    };
    if (!in) return fault("cannot be read");
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) return fault("is not valid JSON");
    if (!j.is_object()) return fault("/: expected an object");
    // An absent key succeeds and keeps the default; only a wrong type fails.
    const auto flag = [&](const char* key, bool& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) return false;
        out = j[key].get<bool>();
        return true;
    };
    if (!flag("fullscreen", prefs.fullscreen)) return fault("/fullscreen: expected true or false");
    if (!flag("muted", prefs.muted)) return fault("/muted: expected true or false");
    if (j.contains("volume")) {
        // The range is checked as long long before narrowing; as an int, 4294967346 would
        // typically wrap to 50 and pass.
        if (!j["volume"].is_number_integer() || j["volume"].get<long long>() < 0 || j["volume"].get<long long>() > 100)
            return fault("/volume: expected a whole number from 0 to 100");
        prefs.volume = j["volume"].get<int>();
    }
    if (j.contains("language")) {
        const auto& v = j["language"];
        if (!v.is_string() || !(v.get_ref<const std::string&>().empty() || i18n::validCode(v.get_ref<const std::string&>())))
            return fault("/language: expected a language code of two or three small letters (\"de\"), or \"\"");
        prefs.language = v.get<std::string>();
    }
    return prefs;
}

bool DesktopSettings::save(const DesktopPrefs& prefs) {
    error_.clear();
    if (path_.empty()) {
        error_ = "no folder for the settings (no home folder)";
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (keepAside_) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
        fs::rename(path_, aside, ec);
        keepAside_ = false;
    }
    const nlohmann::json j = {{"fullscreen", prefs.fullscreen}, {"muted", prefs.muted}, {"volume", prefs.volume}, {"language", prefs.language}};
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << "\n";
        // Flushing brings buffered write errors into the stream state before the check below.
        out.flush();
        if (!out) {
            error_ = temp + ": cannot be written";
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path_, ec);
    if (ec) {
        // The message must be taken first, because the remove below overwrites `ec`.
        error_ = path_ + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace paw
