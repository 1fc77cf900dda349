// SPDX-License-Identifier: MIT
#include "engine/audio/sound_bank.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_read.h"

namespace paw {

// Turns a manifest into recipes and recipes into rendered clips. Text and file input meet in
// parseSoundManifest, and both bank loaders finish in renderRecipes. Parse and synthesis errors
// are caught here and become lines in `errors`.
std::string soundManifestPath(const std::string& contentDir) { return contentDir + "/audio/sounds.json"; }

SoundRecipes parseSoundManifest(const std::string& manifestText, const std::string& file) {
    SoundRecipes out;
    nlohmann::json manifest;
    try {
        manifest = readJson(manifestText);
    } catch (const JsonReadError& e) {
        out.errors.push_back(file + ":" + std::to_string(e.line()) + ": " + e.what());
        return out;
    }
    // The order matters: contains() guards the [] lookup, which on a missing key would insert a
    // null.
    if (!manifest.is_object() || !manifest.contains("clips") || !manifest["clips"].is_object()) {
        out.errors.push_back(file + ": expected an object with \"clips\": {name: recipe, ...}");
        return out;
    }
    out.clips = std::move(manifest["clips"]);
    return out;
}

SoundRecipes readSoundManifest(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SoundRecipes out;
        out.errors.push_back(file + ": cannot read the sound manifest");
        return out;
    }
    // An empty file puts nothing into `text`, so the parser receives an empty string.
    std::ostringstream text;
    text << in.rdbuf();
    return parseSoundManifest(text.str(), file);
}

namespace {
SoundBank renderRecipes(SoundRecipes recipes, const std::string& file) {
    SoundBank bank;
    // Manifest errors come first; when there are some, `clips` is empty and the loop does nothing.
    bank.errors = std::move(recipes.errors);
    for (auto& [name, recipe] : recipes.clips.items()) {
        try {
            // If renderClip throws, nothing is inserted, so find() returns null for that clip.
            bank.clips.emplace(name, synth::renderClip(recipe, bank.sampleRate));
        } catch (const synth::SynthError& e) {
            bank.errors.push_back(file + ": clip \"" + name + "\": " + e.what());
        }
    }
    return bank;
}
}  // namespace

SoundBank renderSoundBank(const std::string& manifestText, const std::string& file) {
    return renderRecipes(parseSoundManifest(manifestText, file), file);
}

SoundBank loadSoundBank(const std::string& file) { return renderRecipes(readSoundManifest(file), file); }

}  // namespace paw
