// SPDX-License-Identifier: MIT
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace paw {
namespace {
// Plays named clips through one shared device pointer that is borrowed, not owned. Each source
// remembers the id of its current voice, with -1 for none, so later calls can change or stop that
// voice. It also keeps its own playing flag and start time, which let isPlaying() answer when no
// voice exists. start() begins playback if asked to, and disabling or destroying the source ends
// its voice.
AudioDevice* gDevice = nullptr;
}

AudioDevice::~AudioDevice() {
    if (gDevice == this) gDevice = nullptr;
}

AudioDevice* AudioDevice::current() { return gDevice; }
void AudioDevice::setCurrent(AudioDevice* device) { gDevice = device; }

const ClassInfo& AudioSource::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<AudioSource>("AudioSource")
                                      .base<Component>()
                                      .clip("clip", &AudioSource::clip)
                                      .field("loop", &AudioSource::loop)
                                      .field("playOnAwake", &AudioSource::playOnAwake)
                                      .property("volume", &AudioSource::setVolume, 0.0f, 1.0f)
                                      .field("pitch", &AudioSource::pitch_);
    return info;
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (gDevice && voice_ >= 0) gDevice->setVoiceVolume(voice_, volume_);
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (gDevice && voice_ >= 0) gDevice->setVoicePitch(voice_, p);
}

void AudioSource::play() {
    // The old voice goes first: its id is overwritten next, and nothing could stop it after that.
    if (gDevice && voice_ >= 0) gDevice->stopVoice(voice_);
    voice_ = gDevice ? gDevice->startVoice(clip, volume_, pitch_, loop) : -1;
    playing_ = true;
    startedAt_ = world().time().time();
    Trace::get().event(loop ? "loop" : "sound", loop ? nlohmann::json{{"source", gameObject()->name()}, {"clip", clip}, {"on", true}}
                                                     : nlohmann::json{{"clip", clip}, {"volume", volume_}});
}

void AudioSource::stop() {
    // Read before the state is cleared, so that "off" is traced only for a loop that was still
    // playing.
    const bool was = isPlaying();
    if (gDevice && voice_ >= 0) gDevice->stopVoice(voice_);
    voice_ = -1;
    playing_ = false;
    if (was && loop) Trace::get().event("loop", {{"source", gameObject()->name()}, {"clip", clip}, {"on", false}});
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (gDevice && voice_ >= 0) return gDevice->voicePlaying(voice_);
    if (loop) return true;
    // Without a voice, a clip is timed by the world clock: 2 s long and started at 10, it plays
    // until 12. With no device the length is 0, so it has ended at once.
    const float len = gDevice ? gDevice->clipLength(clip) : 0.0f;
    return world().time().time() - startedAt_ < len;
}

// Leaves voice_ and playing_ alone, so stop() does not cut a one-shot.
void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;
    if (gDevice) gDevice->playOneShot(clipName, volume_ * volumeScale, pitch_);
    Trace::get().event("sound", {{"clip", clipName}, {"volume", volumeScale}});
}

void AudioSource::start() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    if (playing_) stop();
}

void AudioSource::onDestroy() {
    if (gDevice && voice_ >= 0) gDevice->stopVoice(voice_);
    voice_ = -1;
}

PAW_REGISTER_CLASS(AudioSource)

}  // namespace paw
