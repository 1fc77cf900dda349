#include "engine/audio/sound_bank.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_read.h"

namespace paw {

std::string soundManifestPath(const std::string& contentDir) { return contentDir + "/audio/sounds.json"; }

SoundBank renderSoundBank(const std::string& manifestText, const std::string& file) {
    SoundBank bank;
    nlohmann::json manifest;
    try {
        manifest = readJson(manifestText);
    } catch (const JsonReadError& e) {
        bank.errors.push_back(file + ":" + std::to_string(e.line()) + ": " + e.what());
        return bank;
    }
    if (!manifest.is_object() || !manifest.contains("clips") || !manifest["clips"].is_object()) {
        bank.errors.push_back(file + ": expected an object with \"clips\": {name: recipe, ...}");
        return bank;
    }
    for (auto& [name, recipe] : manifest["clips"].items()) {
        try {
            bank.clips.emplace(name, synth::renderClip(recipe, bank.sampleRate));
        } catch (const synth::SynthError& e) {
            bank.errors.push_back(file + ": clip \"" + name + "\": " + e.what());
        }
    }
    return bank;
}

SoundBank loadSoundBank(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SoundBank bank;
        bank.errors.push_back(file + ": cannot read the sound manifest");
        return bank;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return renderSoundBank(text.str(), file);
}

}  // namespace paw
