// SPDX-License-Identifier: MIT
#include "engine/audio/silent_device.h"

#include <cstdio>

#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/trace.h"

namespace paw {
namespace {

// Answers questions about clips for a run that makes no sound. The constructor reads the recipes
// without rendering them; clipLength and hasClip both go through lengthOf, which renders a clip
// once, keeps its length and drops the samples.
void reportError(const std::string& line) {
    std::fprintf(stderr, "error: %s\n", line.c_str());
    Trace::get().event("log", {{"text", "error: " + line}, {"level", "error"}});
}

}  // namespace

SilentDevice::SilentDevice(const std::string& manifestFile) : file_(manifestFile) {
    SoundRecipes recipes = readSoundManifest(manifestFile);
    for (const std::string& e : recipes.errors) reportError(e);
    recipes_ = std::move(recipes.clips);
}

// The returned reference stays valid as other clips are added, because std::map does not move its
// entries.
const std::optional<float>& SilentDevice::lengthOf(const std::string& clip) const {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    std::optional<float> length;
    if (auto r = recipes_.find(clip); r != recipes_.end()) {
        try {
            const synth::Rendered rendered = synth::renderClip(*r, synth::kSampleRate);
            length = static_cast<float>(rendered.samples.size()) / static_cast<float>(synth::kSampleRate);
        } catch (const synth::SynthError& e) {
            reportError(file_ + ": clip \"" + clip + "\": " + e.what());
        }
    }
    // Unknown and broken clips are stored too, as nullopt, so a broken recipe is rendered and
    // reported once.
    return lengths_.emplace(clip, length).first->second;
}

float SilentDevice::clipLength(const std::string& clip) const { return lengthOf(clip).value_or(0.0f); }

bool SilentDevice::hasClip(const std::string& clip) const { return lengthOf(clip).has_value(); }

}  // namespace paw
