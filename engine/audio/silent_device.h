// SPDX-License-Identifier: MIT
#pragma once
// The audio device of headless runs: no sound device is opened, no audio thread runs
// and nothing is mixed; every play is still traced by the sources. Clips are known by
// their recipes in the sound manifest, and one is synthesised only when something
// first asks for its length (a source timing a clip by the game clock), so a run
// pays for the clips it uses and starts without rendering the bank. A broken recipe
// is reported, in the bank's one-line form, the first time its clip is asked for.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"

namespace paw {

class SilentDevice : public AudioDevice {
public:
    /// Reads the manifest (not its clips); a manifest that cannot be read or is not
    /// an object of clips is reported at once, one line, and leaves no clips.
    explicit SilentDevice(const std::string& manifestFile);

    void playOneShot(const std::string&, float, float) override {}
    /// No voices: a source with no voice keeps its own time by the game clock.
    int startVoice(const std::string&, float, float, bool) override { return -1; }
    void stopVoice(int) override {}
    void setVoiceVolume(int, float) override {}
    void setVoicePitch(int, float) override {}
    bool voicePlaying(int) const override { return false; }
    float clipLength(const std::string& clip) const override;
    bool hasClip(const std::string& clip) const override;
    void setMuted(bool) override {}
    void setMasterVolume(float) override {}

    /// Clips synthesised so far (to show that nothing is rendered up front).
    std::size_t renderedClips() const { return lengths_.size(); }

private:
    std::string file_;
    nlohmann::json recipes_ = nlohmann::json::object();
    /// Length in seconds of each clip asked for; nullopt when its recipe is broken.
    mutable std::map<std::string, std::optional<float>> lengths_;

    const std::optional<float>& lengthOf(const std::string& clip) const;
};

}  // namespace paw
