// SPDX-License-Identifier: MIT
#pragma once
// Audio sources play named clips: one-shots mixed over everything, and a clip of
// their own (a loop or the music). The sound itself is made by the audio device
// the frontend installs; with none, playback is silent but still traced
// ("sound" for one-shots with their volume scale, "loop" for switches).
#include <string>

#include "engine/core/component.h"

namespace paw {

class AudioDevice {
public:
    /// A device going away is no longer the current one (sources then find none).
    virtual ~AudioDevice();
    virtual void playOneShot(const std::string& clip, float volume, float pitch) = 0;
    /// Starts a voice playing `clip` (repeating when `loop`); returns its id, or -1.
    virtual int startVoice(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void stopVoice(int voice) = 0;
    virtual void setVoiceVolume(int voice, float volume) = 0;
    virtual void setVoicePitch(int voice, float pitch) = 0;
    virtual bool voicePlaying(int voice) const = 0;
    /// Length in seconds, 0 when the clip is unknown.
    virtual float clipLength(const std::string& clip) const = 0;
    virtual bool hasClip(const std::string& clip) const = 0;
    virtual void setMuted(bool muted) = 0;
    /// Holds every playing sound where it is (the game went to the background) and
    /// lets it go on from there; a device that makes no sound ignores it.
    virtual void setPaused(bool paused) { (void)paused; }
    /// The level of everything the device plays, 0..1 (the player's volume setting).
    virtual void setMasterVolume(float volume) = 0;
    /// A frame has been shown: a device that waits to open until then may do so now.
    virtual void afterFrame() {}

    static AudioDevice* current();
    static void setCurrent(AudioDevice* device);
};

class AudioSource : public Component {
    PAW_CLASS(AudioSource)
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    /// The volume is kept within 0..1.
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);

    /// Plays the source's own clip from the start (restarts if playing).
    void play();
    void stop();
    bool isPlaying() const;
    /// Mixes `clipName` once over whatever plays, at volume() * volumeScale.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);

    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    float volume_ = 1;
    float pitch_ = 1;
    int voice_ = -1;
    bool playing_ = false;     // when there is no device: a loop plays until stopped
    double startedAt_ = 0;
};

}  // namespace paw
