// SPDX-License-Identifier: MIT
#include "engine/runtime/content_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/sound_bank.h"
#include "engine/core/config_check.h"
#include "engine/core/content_checks.h"
#include "engine/core/json_read.h"
#include "engine/core/reflection.h"
#include "engine/core/template.h"
#include "engine/platform/window_library.h"
#include "engine/render/art_manifest.h"

namespace fs = std::filesystem;

namespace paw {

namespace {

// Collects the problems of a content folder as lines of text and carries on after the first.
// checkContent lets Content validate its templates and scenes, reads the sprite and sound
// manifests into two KnownNames, and has NameChecker walk what loaded and look up the names used.
// The configuration files and the game's own data checks follow. The steps append to one `errors`
// list, so its lines come in that order. Both manifests must be read before the walk, because
// NameChecker only refers to their names.
bool readText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

/// Names a manifest knows, with the file they are checked against (in messages).
struct KnownNames {
    bool present = false;  // without the manifest there is nothing to check against
    std::string file;
    std::set<std::string> names;
};

// Returns the names and adds the manifest's problems to `errors`. A missing manifest is no error
// here: `present` stays false, which turns the sprite lookups off. A manifest with errors still
// sets it, so names are then checked against the sprites that did load.
KnownNames spriteNames(const std::string& contentDir, std::vector<std::string>& errors) {
    KnownNames k;
    k.file = contentDir + "/art/manifest.json";
    if (!fs::exists(k.file)) return k;
    const ArtManifest manifest = ArtManifest::load(k.file);
    for (auto& e : manifest.errors()) errors.push_back(e);
    // SVG files are checked by rasterising them, with the window library's SVG reader.
    const std::vector<std::string> svgs = manifest.svgFiles();
    std::string why;
    // The library is asked for only when there is an SVG to check, so content without any does not
    // depend on it. If it cannot be had, the reason is reported once for the manifest and the loop
    // below stops at its first file.
    const WindowLibrary* window = svgs.empty() ? nullptr : windowLibrary(why);
    if (!why.empty()) errors.push_back(k.file + ": its SVG files cannot be checked: " + why);
    for (auto& file : svgs) {
        if (!window) break;
        if (auto e = window->checkSvgFile((fs::path(contentDir) / "art" / file).string()); !e.empty()) errors.push_back(e);
    }
    k.present = true;
    for (auto& [name, _] : manifest.sprites()) k.names.insert(name);
    return k;
}

// Treats a missing manifest as spriteNames does. One that exists but cannot be read is reported
// and also leaves `present` false, so that single fault does not bring a further line for each
// clip name in use.
KnownNames clipNames(const std::string& contentDir, std::vector<std::string>& errors) {
    KnownNames k;
    k.file = soundManifestPath(contentDir);
    std::string text;
    if (!fs::exists(k.file)) return k;
    if (!readText(k.file, text)) {
        errors.push_back(k.file + ": cannot be read");
        return k;
    }
    // Every recipe is rendered, as at start-up, so a recipe that would fail is found here.
    const SoundBank bank = renderSoundBank(text, k.file);
    for (auto& e : bank.errors) errors.push_back(e);
    k.present = true;
    try {
        // The names come from the JSON keys, not from the rendered bank, so a clip whose recipe
        // failed is still a known name and the templates using it are not reported as well.
        const nlohmann::json j = readJson(text);
        // `j` is const, and operator[] on a const object needs the key to exist, so contains must
        // come first.
        if (j.is_object() && j.contains("clips") && j["clips"].is_object()) {
            for (auto& [name, _] : j["clips"].items()) k.names.insert(name);
        }
    } catch (const JsonReadError&) {
        // already reported by the bank
    }
    return k;
}

// Looks up the sprite and clip names used in a template's tree of nodes. It holds references only,
// so both KnownNames and the error list must outlive it.
class NameChecker {
public:
    NameChecker(const KnownNames& sprites, const KnownNames& clips, std::vector<std::string>& errors)
        : sprites_(sprites), clips_(clips), errors_(errors) {}

    void check(const Template& t) { node(t.file, t.root); }

private:
    const KnownNames& sprites_;
    const KnownNames& clips_;
    std::vector<std::string>& errors_;

    // Goes by the class's field table, not by the JSON, so ordinary text is not mistaken for an
    // asset name. The children are visited with the same `file`, which keeps the top template's
    // file in their messages.
    void node(const std::string& file, const TemplateNode& n) {
        for (auto& c : n.components) {
            for (const FieldInfo* f : c.cls->allFields()) {
                if (f->names == AssetKind::none || !c.fields.contains(f->name)) continue;
                // Whatever is neither none nor sprite is looked up among the clips, so a further
                // AssetKind would need a case of its own here and on the next line.
                const KnownNames& known = f->names == AssetKind::sprite ? sprites_ : clips_;
                const char* what = f->names == AssetKind::sprite ? "sprite" : "sound clip";
                const auto& v = c.fields[f->name];
                if (v.is_string()) name(file, c.jsonPath + "/" + f->name, v.get<std::string>(), known, what);
                // A field may hold one name or a list. For a list the index joins the place in the
                // message: the second entry's place ends in the field's name and "/1". Entries
                // that are not strings are passed over.
                for (std::size_t i = 0; v.is_array() && i < v.size(); ++i) {
                    if (v[i].is_string()) name(file, c.jsonPath + "/" + f->name + "/" + std::to_string(i), v[i].get<std::string>(), known, what);
                }
            }
        }
        for (auto& ch : n.children) node(file, ch);
    }

    // Without the `present` test, a folder lacking a manifest would have every name reported,
    // since its set is empty.
    void name(const std::string& file, const std::string& where, const std::string& value, const KnownNames& known, const char* what) {
        // An empty name means none (an image drawn as a plain shape, a silent slot).
        if (value.empty() || !known.present || known.names.count(value)) return;
        errors_.push_back(file + ": " + where + ": no " + what + " \"" + value + "\" in " + known.file);
    }
};

// Looks only at .json files directly inside config. If the folder is missing, `ec` is set and the
// loop ends at once, so that is not reported here.
void checkConfig(const std::string& contentDir, std::vector<std::string>& errors) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(fs::path(contentDir) / "config", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        const std::string f = file.string();
        // Checkers are found by the bare file name, so a misspelt file name is reported instead of
        // being passed over.
        const ConfigChecker* checker = ConfigChecks::find(file.filename().string());
        if (!checker) {
            errors.push_back(f + ": no part of the game reads this file");
            continue;
        }
        std::string text;
        if (!readText(file, text)) {
            errors.push_back(f + ": cannot be read");
            continue;
        }
        // The try sits inside the loop, so a file that does not parse costs one line, with its
        // line number, and the files after it are still checked.
        try {
            std::vector<std::string> problems;
            (*checker)(readJson(text), problems);
            for (auto& p : problems) errors.push_back(f + ": " + p);
        } catch (const JsonReadError& e) {
            errors.push_back(f + ":" + std::to_string(e.line()) + ": " + e.what());
        }
    }
}

}  // namespace

// Loads into a Content that is dropped on return; the overload below suits a caller that goes on
// using what was loaded.
std::vector<std::string> checkContent(const std::string& contentDir) {
    Content content(contentDir);
    return checkContent(content);
}

std::vector<std::string> checkContent(Content& content) {
    const std::string& contentDir = content.root();
    std::vector<std::string> errors = content.validateAll();
    if (content.sceneIndices().empty()) errors.push_back(contentDir + "/scenes: no scenes found");

    const KnownNames sprites = spriteNames(contentDir, errors);
    const KnownNames clips = clipNames(contentDir, errors);
    NameChecker names(sprites, clips, errors);
    // Only files that loaded are walked: a broken one has said what is wrong already.
    for (auto& n : content.templateNames()) {
        // Each file has its own try, so one that fails to load does not end the walk over the
        // rest.
        try {
            names.check(*content.templateNamed(n));
        } catch (const ContentError&) {
        }
    }
    for (int i : content.sceneIndices()) {
        try {
            names.check(*content.scene(i));
        } catch (const ContentError&) {
        }
    }
    checkConfig(contentDir, errors);
    for (auto& e : runContentChecks(contentDir)) errors.push_back(e);  // the game's own data files
    return errors;
}

}  // namespace paw
