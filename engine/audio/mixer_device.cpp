// SPDX-License-Identifier: MIT
#include "engine/audio/mixer_device.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace paw {
namespace {

// Plays clips through SDL_mixer and holds requests made before the device is open. One-shots
// become converted chunks cached in oneShots_, while a voice gives the audio thread a pointer to
// its samples, which voiceEffect resamples buffer by buffer; volume, pitch and the end of the clip
// then cross threads as atomics. The bank must be ready before openNow() sets up the mixer, and
// openNow() must succeed before anything is converted or attached. Channels must be halted before
// the voices and bytes they read are freed.
constexpr int kVoiceChannels = 12;                        // reserved for loops and music
constexpr int kInitialChannels = kVoiceChannels + 32;     // and 32 for one-shots to begin with
constexpr int kMaxChannels = 256;
// Length of the silent loop under a voice. It does not limit the clip, whose place is kept in
// Voice::position.
constexpr int kSilentFrames = 2048;
constexpr std::size_t kMaxWaitingShots = 32;  // one-shots kept for the device to open
constexpr int kBankNice = 10;                  // the bank's thread yields to the drawing

// Turns one sample into the bits of `format`, in the low bytes of the result; writePcm then puts
// them in byte order. Clamping first keeps the scaled value in range. Unsigned formats are shifted
// to their midpoint: in 8 bits, -1, 0 and 1 become 1, 128 and 255.
std::uint32_t encode(float v, SDL_AudioFormat format) {
    v = std::clamp(v, -1.0f, 1.0f);
    if (SDL_AUDIO_ISFLOAT(format)) {
        std::uint32_t raw;
        std::memcpy(&raw, &v, sizeof raw);
        return raw;
    }
    const bool isSigned = SDL_AUDIO_ISSIGNED(format);
    switch (SDL_AUDIO_BITSIZE(format)) {
        case 8: {
            const long s = std::lround(v * 127.0f);
            return isSigned ? static_cast<std::uint8_t>(static_cast<std::int8_t>(s)) : static_cast<std::uint8_t>(s + 128);
        }
        case 16: {
            const long s = std::lround(v * 32767.0f);
            return isSigned ? static_cast<std::uint16_t>(static_cast<std::int16_t>(s)) : static_cast<std::uint16_t>(s + 32768);
        }
        default: {
            const long long s = std::llround(static_cast<double>(v) * 2147483647.0);
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(s));
        }
    }
}

int frameBytes(SDL_AudioFormat format, int channels) { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64.
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

int pitchKey(float pitch) { return static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100.0f)); }

}  // namespace

double writePcm(const std::vector<float>& src, double pos, double step, bool loop, Uint8* dst, int frames,
                SDL_AudioFormat format, int channels, float gain) {
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    const bool big = SDL_AUDIO_ISBIGENDIAN(format);
    const double n = static_cast<double>(src.size());
    for (int f = 0; f < frames; ++f) {
        float v = 0;
        if (loop && n > 0) {
            while (pos >= n) pos -= n;
        }
        if (pos < n) {
            const std::size_t i = static_cast<std::size_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(i));
            const float a = src[i];
            // The last sample of a loop blends into the first, so the seam does not click; a clip
            // that ends fades towards 0. Between samples 0.2 and 0.6, position 0.25 reads 0.3.
            const float b = i + 1 < src.size() ? src[i + 1] : (loop ? src[0] : 0.0f);
            v = (a + (b - a) * frac) * gain;
        }
        // The position moves on past the end too, which is how voiceEffect sees that a clip is
        // over. A looping position may be returned unwrapped; the next call wraps it.
        pos += step;
        const std::uint32_t raw = encode(v, format);
        for (int c = 0; c < channels; ++c) {
            // For the 16-bit value 0x1234, little-endian output is 34 12 and big-endian output is
            // 12 34.
            for (int b = 0; b < bytes; ++b) *dst++ = static_cast<Uint8>(raw >> (8 * (big ? bytes - 1 - b : b)));
        }
    }
    return pos;
}

// Undoes encode() for the first channel of each frame, up to rounding: 0.5 is stored in 16 bits as
// 16384 and comes back as about 0.50002. Bytes after the last whole frame are ignored.
std::vector<float> readPcm(const std::vector<Uint8>& pcm, SDL_AudioFormat format, int channels) {
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    const bool big = SDL_AUDIO_ISBIGENDIAN(format);
    const std::size_t frame = std::size_t(bytes) * std::size_t(std::max(channels, 1));
    std::vector<float> out(frame ? pcm.size() / frame : 0);
    for (std::size_t f = 0; f < out.size(); ++f) {
        std::uint32_t raw = 0;
        for (int b = 0; b < bytes; ++b) raw |= std::uint32_t(pcm[f * frame + std::size_t(b)]) << (8 * (big ? bytes - 1 - b : b));
        float v;
        if (SDL_AUDIO_ISFLOAT(format)) {
            std::memcpy(&v, &raw, sizeof v);
        } else if (bytes == 1) {
            v = SDL_AUDIO_ISSIGNED(format) ? float(std::int8_t(raw)) / 127.0f : float(int(raw) - 128) / 127.0f;
        } else if (bytes == 2) {
            // The cast to int16_t restores the sign: raw 0x8001 becomes -32767 and reads as -1.
            v = SDL_AUDIO_ISSIGNED(format) ? float(std::int16_t(raw)) / 32767.0f : float(int(raw) - 32768) / 32767.0f;
        } else {
            v = float(double(std::int32_t(raw)) / 2147483647.0);
        }
        out[f] = v;
    }
    return out;
}

MixerDevice::MixerDevice(SoundBank bank) : bank_(std::move(bank)) {}

MixerDevice::MixerDevice(std::string manifestFile) : opensLater_(true) {
    // One thread, at a lower priority: the bank is ready within the first frames,
    // and on a busy machine the threads drawing the first frame go first.
    comingBank_ = std::async(std::launch::async, [file = std::move(manifestFile)] {
#ifdef __linux__
        // On Linux a nice value belongs to a thread, so passing the thread id slows this thread
        // and not the whole process.
        setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kBankNice);
#endif
        return loadSoundBank(file);
    });
}

SoundBank& MixerDevice::readyBank() const {
    if (comingBank_.valid()) {
        // get() leaves the future invalid, so the bank is moved in once and its errors are
        // reported once, on the thread that first asks. Later calls return the same bank_, and
        // sample pointers taken from it stay good.
        bank_ = comingBank_.get();
        for (const std::string& e : bank_.errors) {
            std::fprintf(stderr, "error: %s\n", e.c_str());
            Trace::get().event("log", {{"text", "error: " + e}, {"level", "error"}});
        }
    }
    return bank_;
}

void MixerDevice::afterFrame() {
    if (!opensLater_) return;
    // A zero wait only polls; an unfinished bank is tried again after the next frame.
    if (comingBank_.valid() && comingBank_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    open(false);
}

MixerDevice::~MixerDevice() {
    if (open_) {
        // Halting comes first because the effects hold raw pointers to the voices. The chunks go
        // before the mixer closes, and their bytes go last, with the members.
        mix_->haltChannel(-1);  // also removes the voice effects, under the audio lock
        voices_.clear();
        for (auto& [key, pcm] : oneShots_) mix_->freeChunk(pcm.chunk);
        mix_->freeChunk(silence_.chunk);
        mix_->closeAudio();
    }
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (pinnedDummy_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

bool MixerDevice::openOn(const char* driver, std::string& why) {
    // Override priority wins over the SDL_AUDIODRIVER environment variable. A null driver leaves
    // SDL's own choice in place.
    if (driver) pinnedDummy_ = SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE) == SDL_TRUE;
    // Audio on its own, apart from video: a machine with no sound device still plays.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (mix_->openAudio(synth::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // The error text is copied before the subsystem shuts down. Shutting down also lets a
        // second attempt start afresh with the dummy driver's hint.
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    subsystemUp_ = true;
    return true;
}

/// True when the kernel lists no sound card at all: trying one would only fill the
/// terminal with the sound library's complaints before falling back anyway.
static bool noSoundCard() {
    // A driver named in the environment is still tried, card or no card; an empty value counts as
    // unset.
    if (const char* asked = std::getenv("SDL_AUDIODRIVER"); asked && *asked) return false;
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string first;
    std::getline(cards, first);
    return first.find("no soundcards") != std::string::npos;
}

bool MixerDevice::open(bool headless) {
    if (open_) return true;
    // Cleared before the attempt, so afterFrame() does not try again after a failure, and later
    // sounds are refused instead of queued.
    const bool late = std::exchange(opensLater_, false);
    if (!openNow(headless)) {
        // Marking the waiting voices finished makes voicePlaying() return false, so their sources
        // do not seem to play for ever.
        for (auto& [id, voice] : voices_) voice->finished = true;  // waited in vain
        waitingShots_.clear();
        return false;
    }
    if (late) {
        // What the game played while the device was still opening sounds now.
        for (auto& [id, voice] : voices_) {
            // attachVoice() may erase finished voices from this same map. The voice in hand is
            // marked only after its own attempt, so the loop's iterator stays valid.
            if (voice->channel < 0 && !attachVoice(*voice, voice->clip)) voice->finished = true;
        }
        for (const Shot& shot : std::exchange(waitingShots_, {})) playOneShot(shot.clip, shot.volume, shot.pitch);
    }
    applyMasterLevel();
    // Pausing acts on channels already playing, so it must follow the voices and shots started
    // above.
    if (paused_) mix_->pause(-1);
    return true;
}

bool MixerDevice::openNow(bool headless) {
    SoundBank& bank = readyBank();
    std::string why;
    mix_ = MixerLibrary::load(why);
    if (!mix_) {
        Log::warning("audio: SDL_mixer cannot be loaded (" + why + "); sound is off");
        return false;
    }
    bool ok = false;
    if (!headless && noSoundCard()) {
        Log::debug("audio: this machine has no sound card; playing on SDL's dummy audio driver");
    } else if (!headless) {
        ok = openOn(nullptr, why);
        if (!ok) Log::debug("audio: no sound device (" + why + "); playing on SDL's dummy audio driver");
    } else {
        Log::debug("audio: headless run; playing on SDL's dummy audio driver");
    }
    // Reached when headless, with no sound card, or after the default driver failed; in each case
    // the dummy driver keeps voices advancing without sound.
    if (!ok && !openOn("dummy", why)) {
        Log::warning("audio: SDL's dummy audio driver did not open either (" + why + "); sound is off");
        return false;
    }

    Uint16 format = 0;
    // The mixer may have opened with another rate, format or channel count than requested, so
    // every conversion uses what it reports here.
    mix_->querySpec(&rate_, &format, &channels_);
    format_ = format;
    channelCount_ = mix_->allocateChannels(kInitialChannels);
    mix_->reserveChannels(kVoiceChannels);
    open_ = true;

    // Voices play this silent loop; their effect writes the sound into it.
    silence_.bytes.assign(static_cast<std::size_t>(kSilentFrames * frameBytes(format_, channels_)), 0);
    writePcm({}, 0, 1, false, silence_.bytes.data(), kSilentFrames, format_, channels_, 0);  // unsigned silence is not 0
    silence_.chunk = mix_->quickLoadRaw(silence_.bytes.data(), static_cast<Uint32>(silence_.bytes.size()));
    // One-shots are converted now so the first play does not stall a frame; their
    // float samples then go (voices and loops read theirs as they play).
    for (auto& [name, clip] : bank.clips) {
        // Loops keep their samples for voices to read. A clip that cannot be converted is skipped
        // too, since there would be no copy to decode it from later.
        if (clip.loop || !chunkFor(name, 1.0f)) continue;
        released_[name].length = clip.samples.size();
        // Swapping with an empty vector frees the memory, which clear() would not. No voice points
        // here yet, as voices are attached only once openNow() has returned.
        std::vector<float>().swap(clip.samples);
    }
    return true;
}

// Fills `pcm` where it is stored, since the chunk points into its bytes; they must not be resized
// or replaced while the chunk is in use.
MixerDevice::Pcm& MixerDevice::makePcm(Pcm& pcm, const std::vector<float>& samples, double step, bool loop, int frames) {
    pcm.bytes.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(frameBytes(format_, channels_)), 0);
    writePcm(samples, 0, step, loop, pcm.bytes.data(), frames, format_, channels_, 1.0f);
    pcm.chunk = mix_->quickLoadRaw(pcm.bytes.data(), static_cast<Uint32>(pcm.bytes.size()));
    return pcm;
}

const std::vector<float>* MixerDevice::samplesOf(const std::string& clip, int& rate) {
    const SoundBank& bank = readyBank();
    const synth::Rendered* r = bank.find(clip);
    if (!r) return nullptr;
    rate = bank.sampleRate;
    auto it = released_.find(clip);
    // A clip that was not released is read straight from the bank, at the bank's rate.
    if (it == released_.end()) return r->samples.empty() ? nullptr : &r->samples;
    if (it->second.decoded.empty()) {
        auto pcm = oneShots_.find(std::make_pair(clip, pitchKey(1.0f)));
        if (pcm == oneShots_.end()) return nullptr;
        // Decoded once and then kept: voices hold pointers to this vector, and std::map does not
        // move its entries when others are added.
        it->second.decoded = readPcm(pcm->second.bytes, format_, channels_);
    }
    rate = rate_;  // the converted copy is at the device's rate
    return &it->second.decoded;
}

Mix_Chunk* MixerDevice::chunkFor(const std::string& clip, float pitch) {
    const auto key = std::make_pair(clip, pitchKey(pitch));
    if (auto it = oneShots_.find(key); it != oneShots_.end()) return it->second.chunk;
    int rate = 0;
    const std::vector<float>* samples = samplesOf(clip, rate);
    if (!samples) return nullptr;
    // Source samples per output frame, using the rounded pitch so the chunk matches its key. A
    // clip at half the device's rate and pitch 1 has step 0.5, so 1000 samples become 2000 frames.
    const double step = static_cast<double>(rate) / rate_ * (key.second / 100.0);
    const int frames = static_cast<int>(std::ceil(static_cast<double>(samples->size()) / step));
    return makePcm(oneShots_[key], *samples, step, false, frames).chunk;
}

// Searches above the voice channels, then grows the pool by 16 up to the maximum. The first new
// channel is the old count: growing from 44 to 60 returns 44. Returns -1 when the pool is full or
// did not grow.
int MixerDevice::freeOneShotChannel() {
    for (int ch = kVoiceChannels; ch < channelCount_; ++ch) {
        if (!mix_->playing(ch)) return ch;
    }
    if (channelCount_ >= kMaxChannels) return -1;
    const int first = channelCount_;
    channelCount_ = mix_->allocateChannels(std::min(channelCount_ + 16, kMaxChannels));
    return first < channelCount_ ? first : -1;
}

void MixerDevice::playOneShot(const std::string& clip, float volume, float pitch) {
    if (!open_) {
        if (opensLater_ && waitingShots_.size() < kMaxWaitingShots) waitingShots_.push_back({clip, volume, pitch});
        return;
    }
    Mix_Chunk* chunk = chunkFor(clip, pitch);
    if (!chunk) return;
    const int ch = freeOneShotChannel();
    if (ch < 0) return;  // 244 one-shots at once: drop this one rather than cut another
    // A channel keeps its last level, so the level is set for each shot, before it starts.
    mix_->volume(ch, mixVolume(volume));
    mix_->playChannel(ch, chunk, 0);
}

void MixerDevice::voiceEffect(int, void* stream, int len, void* udata) {
    // Runs on the audio thread, with the mixer locked.
    Voice& v = *static_cast<Voice*>(udata);
    const int frames = len / frameBytes(v.format, v.channels);
    // With a clip at half the device's rate, baseStep is 0.5, and pitch 2 gives step 1. The lower
    // clamp keeps a voice moving even at pitch 0.
    const double step = v.baseStep * std::clamp(v.pitch.load(std::memory_order_relaxed), 0.05f, 8.0f);
    v.position = writePcm(*v.samples, v.position, step, v.loop, static_cast<Uint8*>(stream), frames, v.format,
                          v.channels, std::clamp(v.volume.load(std::memory_order_relaxed), 0.0f, 1.0f));
    // Only sets a flag. The channel goes on playing silence until the game's side stops or reaps
    // the voice, so nothing is freed on the audio thread.
    if (!v.loop && v.position >= static_cast<double>(v.samples->size())) v.finished.store(true);
}

void MixerDevice::reapFinishedVoices() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second->finished.load()) {
            // The channel is halted before the erase because its effect still points to the voice.
            if (it->second->channel >= 0) mix_->haltChannel(it->second->channel);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

int MixerDevice::freeVoiceChannel() {
    // Finished voices hold their channels until reaped, so the second pass looks again after
    // reaping. -1 means all 12 are still in use.
    for (int pass = 0; pass < 2; ++pass) {
        for (int ch = 0; ch < kVoiceChannels; ++ch) {
            const bool taken = std::any_of(voices_.begin(), voices_.end(), [ch](auto& v) { return v.second->channel == ch; });
            if (!taken && !mix_->playing(ch)) return ch;
        }
        reapFinishedVoices();
    }
    return -1;
}

int MixerDevice::startVoice(const std::string& clip, float volume, float pitch, bool loop) {
    // Before opening, a voice is accepted only if the device will open later and knows the clip;
    // asking may wait for the bank.
    if (!open_ && !(opensLater_ && hasClip(clip))) return -1;
    auto voice = std::make_unique<Voice>();
    voice->volume = volume;
    voice->pitch = pitch;
    voice->loop = loop;
    if (open_) {
        if (!attachVoice(*voice, clip)) return -1;
    } else {
        voice->clip = clip;  // starts when the device opens
    }
    // Ids only count up, so an old id kept by a source cannot reach a newer voice.
    const int id = nextVoice_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

bool MixerDevice::attachVoice(Voice& voice, const std::string& clip) {
    int rate = 0;
    const std::vector<float>* samples = samplesOf(clip, rate);
    if (!samples) return false;
    const int ch = freeVoiceChannel();
    if (ch < 0) return false;
    voice.samples = samples;
    voice.baseStep = static_cast<double>(rate) / rate_;
    voice.format = format_;
    voice.channels = channels_;
    // Full channel level, because voiceEffect already applies the voice's volume; setting it here
    // too would apply it twice.
    mix_->volume(ch, MIX_MAX_VOLUME);
    // The fields above are set first, since the audio thread may call the effect as soon as the
    // channel plays.
    if (!mix_->registerEffect(ch, &MixerDevice::voiceEffect, nullptr, &voice)) return false;
    if (mix_->playChannel(ch, silence_.chunk, -1) < 0) {
        // The caller may free the voice after a failure, so the effect must not keep its pointer.
        mix_->unregisterAllEffects(ch);
        return false;
    }
    voice.channel = ch;
    // Cleared last: when open() attaches a waiting voice, `clip` refers to this same string.
    voice.clip.clear();
    return true;
}

void MixerDevice::stopVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second->channel < 0) {  // never started
        voices_.erase(it);
        return;
    }
    mix_->haltChannel(it->second->channel);
    mix_->unregisterAllEffects(it->second->channel);  // normally gone with the halt; the voice is freed next
    voices_.erase(it);
}

void MixerDevice::setVoiceVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second->volume = volume;
}

void MixerDevice::setVoicePitch(int voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second->pitch = pitch;
}

bool MixerDevice::voicePlaying(int voice) const {
    auto it = voices_.find(voice);
    // A voice still waiting for the device counts as playing; an unknown or reaped id does not.
    return it != voices_.end() && !it->second->finished.load();
}

float MixerDevice::clipLength(const std::string& clip) const {
    const SoundBank& bank = readyBank();
    // A released clip's samples are gone from the bank, so its saved count is used. It is divided
    // by the bank's rate, not the device's: 11025 samples at 22050 per second last 0.5 s.
    if (auto it = released_.find(clip); it != released_.end()) return float(it->second.length) / float(bank.sampleRate);
    return bank.lengthSeconds(clip);
}

bool MixerDevice::hasClip(const std::string& clip) const { return readyBank().find(clip) != nullptr; }

void MixerDevice::setMuted(bool muted) {
    muted_ = muted;
    applyMasterLevel();
}

void MixerDevice::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyMasterLevel();
}

void MixerDevice::applyMasterLevel() {
    // Before opening, the level is only remembered, and open() applies it. Muting leaves
    // masterVolume_ unchanged, so unmuting restores it.
    if (open_) mix_->masterVolume(muted_ ? 0 : int(std::lround(masterVolume_ * MIX_MAX_VOLUME)));
}

void MixerDevice::setPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) mix_->pause(-1);
    else mix_->resume(-1);
}

// mix_ may be null before opening, hence the check; -1 asks the mixer for the count over all
// channels.
int MixerDevice::busyChannels() const { return open_ ? mix_->playing(-1) : 0; }

}  // namespace paw
