// SPDX-License-Identifier: MIT
#pragma once
// The sound manifest (content/audio/sounds.json): one synthesis recipe per clip
// name, rendered at start-up (a window's device renders it off the main thread). A broken recipe costs only its own clip: it is
// reported in one line naming the file and the clip, and the others still load.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"

namespace paw {

struct SoundBank {
    int sampleRate = synth::kSampleRate;
    std::map<std::string, synth::Rendered> clips;
    /// One line per problem: "<file>: clip \"<name>\": <what is wrong>".
    std::vector<std::string> errors;

    const synth::Rendered* find(const std::string& name) const {
        auto it = clips.find(name);
        return it == clips.end() ? nullptr : &it->second;
    }
    float lengthSeconds(const std::string& name) const {
        const synth::Rendered* c = find(name);
        return c ? static_cast<float>(c->samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

/// The manifest's file under a content folder.
std::string soundManifestPath(const std::string& contentDir);

/// The clip recipes of a manifest, unrendered: the "clips" object, or the one line
/// saying why there is none (then `clips` is empty).
struct SoundRecipes {
    nlohmann::json clips = nlohmann::json::object();
    std::vector<std::string> errors;
};
SoundRecipes parseSoundManifest(const std::string& manifestText, const std::string& file);
/// Reads a manifest file (a missing or unreadable file is one error line).
SoundRecipes readSoundManifest(const std::string& file);

/// Renders every recipe of the manifest text; `file` names it in error lines.
SoundBank renderSoundBank(const std::string& manifestText, const std::string& file);
/// Reads and renders a manifest file (a missing or unreadable file is one error line).
SoundBank loadSoundBank(const std::string& file);

}  // namespace paw
