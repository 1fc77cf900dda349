// SPDX-License-Identifier: MIT
#pragma once
// The sound device on SDL2_mixer (loaded when the device opens: mixer_library.h).
// Clips come from the sound bank (synthesised at start-up) and are converted once to
// the format the mixer opened with. A window's device renders its bank on a
// thread of its own while the first frame is drawn and opens after that frame is shown
// (`afterFrame`): what is played before then sounds once the device is open, and a
// question about a clip meanwhile waits for the bank.
//  - One-shots play on any free channel; when all are busy the channel pool grows,
//    so a one-shot never cuts off another, a loop or the music.
//  - Voices (loops and music) own a reserved channel. The channel plays a silent
//    looping chunk and a channel effect writes the voice's samples into it, read
//    at a rate of pitch x (clip rate / device rate) with linear interpolation:
//    pitch and volume change on the fly and a loop keeps its place.
//  - One-shots at a pitch other than 1 are resampled once and kept per pitch.
//  - Once a one-shot is converted its float samples are released; a pitch or a
//    voice that needs them later decodes them back from the converted copy.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_library.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_device.h"

namespace paw {

/// Writes `frames` mono samples, times `gain`, into interleaved PCM of `format`
/// with `channels` (every channel the same), reading `step` source samples per
/// frame from `start` with linear interpolation; returns where reading ended. Past
/// the end a clip reads silence, a looping one wraps.
double writePcm(const std::vector<float>& src, double start, double step, bool loop, Uint8* dst, int frames,
                SDL_AudioFormat format, int channels, float gain);

/// The first channel of interleaved PCM of `format` with `channels`, as samples in [-1, 1].
std::vector<float> readPcm(const std::vector<Uint8>& pcm, SDL_AudioFormat format, int channels);

class MixerDevice : public AudioDevice {
public:
    explicit MixerDevice(SoundBank bank);
    /// Reads and renders the sound manifest `file` on another thread (its errors
    /// are reported when the bank is first needed); opens on `afterFrame`.
    explicit MixerDevice(std::string manifestFile);
    ~MixerDevice() override;

    /// Opens the mixer: headless (or when the default driver has no device) on
    /// SDL's dummy driver. Writes one log line when it falls back. False when even
    /// the dummy driver fails; the device then stays silent but knows its clips.
    bool open(bool headless);
    bool isOpen() const { return open_; }
    const SoundBank& bank() const { return readyBank(); }
    /// Channels playing one-shots or voices right now.
    int busyChannels() const;

    void playOneShot(const std::string& clip, float volume, float pitch) override;
    int startVoice(const std::string& clip, float volume, float pitch, bool loop) override;
    void stopVoice(int voice) override;
    void setVoiceVolume(int voice, float volume) override;
    void setVoicePitch(int voice, float pitch) override;
    bool voicePlaying(int voice) const override;
    float clipLength(const std::string& clip) const override;
    bool hasClip(const std::string& clip) const override;
    void setMuted(bool muted) override;
    void setPaused(bool paused) override;
    void setMasterVolume(float volume) override;
    /// A device still to open opens once its bank is rendered (never waits for it).
    void afterFrame() override;

private:
    bool muted_ = false;
    bool paused_ = false;
    float masterVolume_ = 1.0f;
    void applyMasterLevel();
    struct Pcm {
        std::vector<Uint8> bytes;  // must outlive the chunk: Mix_QuickLoad_RAW keeps the pointer
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        std::string clip;  // kept while the voice waits for the device to open
        const std::vector<float>* samples = nullptr;
        std::atomic<float> volume{1};
        std::atomic<float> pitch{1};
        std::atomic<bool> finished{false};
        bool loop = false;
        double position = 0;  // in clip samples; touched only by the audio thread
        double baseStep = 1;
        int channel = -1;
        SDL_AudioFormat format = AUDIO_S16SYS;
        int channels = 2;
    };
    static void voiceEffect(int channel, void* stream, int len, void* voice);

    mutable SoundBank bank_;
    mutable std::future<SoundBank> comingBank_;  // valid while the bank is still being rendered
    bool opensLater_ = false;  // afterFrame opens it
    struct Shot {
        std::string clip;
        float volume, pitch;
    };
    std::vector<Shot> waitingShots_;  // played before the device was open
    const MixerLibrary* mix_ = nullptr;  // loaded by open()
    bool open_ = false;
    bool subsystemUp_ = false;
    bool pinnedDummy_ = false;  // we forced SDL's driver hint; undone on close
    int rate_ = 0;
    SDL_AudioFormat format_ = AUDIO_S16SYS;
    int channels_ = 2;
    int channelCount_ = 0;
    std::map<std::pair<std::string, int>, Pcm> oneShots_;  // by clip and pitch in hundredths
    Pcm silence_;
    std::map<int, std::unique_ptr<Voice>> voices_;
    struct Released {
        std::size_t length = 0;       // samples at the bank's rate
        std::vector<float> decoded;   // decoded back at the device's rate when needed
    };
    std::map<std::string, Released> released_;  // one-shots whose float samples were released
    int nextVoice_ = 1;

    bool openOn(const char* driver, std::string& why);
    bool openNow(bool headless);
    /// The bank, waiting for its rendering to finish (and reporting its errors) if need be.
    SoundBank& readyBank() const;
    /// Starts the voice's samples playing on a free voice channel.
    bool attachVoice(Voice& voice, const std::string& clip);
    Mix_Chunk* chunkFor(const std::string& clip, float pitch);
    int freeOneShotChannel();
    int freeVoiceChannel();
    void reapFinishedVoices();
    Pcm& makePcm(Pcm& pcm, const std::vector<float>& samples, double step, bool loop, int frames);
    /// The samples of a clip and their rate; null when the clip is unknown or silent.
    const std::vector<float>* samplesOf(const std::string& clip, int& rate);
};

}  // namespace paw
