// SPDX-License-Identifier: MIT
// Sound synthesis and the mixer device: the shipped manifest renders every clip
// the game names, deterministically and without clicks; broken recipes cost only
// their own clip; PCM conversion; the device on SDL's dummy driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/audio/mixer_device.h"
#include "engine/audio/silent_device.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/trace.h"

namespace paw {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The folder comes from the build's PAW_SOURCE_DIR, and the tests that use it render the real
// shipped recipes, so an edit to the sound manifest can fail them.
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

// Every clip the sound manager and the game scene name.
const char* const kGameClips[] = {
    "shuffleSound", "buttonClick", "catSound", "catCryingSound", "toolComesSound", "jumpSound", "toolGoesSound",
    "popupOpenSound", "popupCloseSound", "trashSound", "sparkleSound", "scannerSound", "collisionSound", "biteSound",
    "eatSound", "girl1", "girl2", "girl3", "dogSound", "beepSound", "warningSound", "injectionSound", "medicineSound",
    "stampSound", "cameraSound", "levelCompletedSound", "dropSound", "insectKillingSound", "shampooSound", "germLaugh",
    "HitHurdle", "GetSetGo", "sideBtn", "playbtn", "titleDrop"};
// Kept apart from the one-shots because the checks differ: these must carry the loop flag and are
// judged on their wrap, not on quiet ends. A new name belongs in the list that matches its
// recipe's "loop".
const char* const kGameLoops[] = {"dryer", "rubbingLoop", "scanningLoop", "showerLoop", "brushingLoop", "soapLoop",
                                  "backgroundMusic"};

// Adds the squares in double so that a long clip does not lose its small terms. An empty clip
// gives 0, not the NaN of 0/0, and so fails the loudness checks. A full-scale sine gives about
// 0.707.
float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / s.size()));
}

// The largest jump between neighbours inside the clip. The step from the last sample back to the
// first is left out, so a click at the loop point cannot raise the limit it is compared with.
// Fewer than two samples give 0.
float maxStep(const std::vector<float>& s) {
    float m = 0;
    for (std::size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

class ShippedManifest : public ::testing::Test {
protected:
    static const SoundBank& bank() {
        // Rendered on the first call and kept until the process ends, so the tests of this fixture
        // share one rendering. It is const because a change made by one test would reach the next.
        static const SoundBank b = loadSoundBank(soundManifestPath(kContent));
        return b;
    }
};

TEST_F(ShippedManifest, RendersEveryGameClipAudibly) {
    // front() is evaluated only when the check fails, which means there is an error to show; on an
    // empty list the message is never built.
    EXPECT_TRUE(bank().errors.empty()) << bank().errors.front();
    for (const char* name : kGameClips) {
        const synth::Rendered* c = bank().find(name);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_FALSE(c->loop) << name;
        EXPECT_GT(rms(c->samples), 0.02f) << name;
        // The rate is in samples per second, so this bound is three seconds.
        EXPECT_LT(c->samples.size(), std::size_t(3 * synth::kSampleRate)) << name << " is long for a one-shot";
        // A one-shot starts and ends at rest, so it does not click on or off.
        EXPECT_LT(std::fabs(c->samples.front()), 0.01f) << name;
        EXPECT_LT(std::fabs(c->samples.back()), 0.01f) << name;
    }
    for (const char* name : kGameLoops) {
        const synth::Rendered* c = bank().find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->loop) << name;
        EXPECT_GT(rms(c->samples), 0.02f) << name;
        // The wrap from the last sample to the first is no bigger a step than the
        // sound takes anywhere inside itself.
        EXPECT_LE(std::fabs(c->samples.front() - c->samples.back()), maxStep(c->samples)) << name;
    }
    // Goes through the whole bank, so a clip that neither list names is checked too. The assertion
    // ends the test at the first sample out of range, where an expectation could print thousands
    // of failures.
    for (auto& [name, c] : bank().clips) {
        for (float v : c.samples) ASSERT_LE(std::fabs(v), 1.0f) << name;
    }
}

TEST_F(ShippedManifest, SameRecipeSameSamples) {
    // A second, independent load next to the shared one. The samples are compared exactly, with no
    // tolerance, so a recipe that drew on a differently seeded random source would fail.
    const SoundBank again = loadSoundBank(soundManifestPath(kContent));
    ASSERT_EQ(again.clips.size(), bank().clips.size());
    for (auto& [name, c] : bank().clips) EXPECT_EQ(again.find(name)->samples, c.samples) << name;
}

TEST(Synth, LoopCrossfadeRemovesTheWrapClick) {
    // 441.3 Hz does not fit a whole number of periods into 0.5 s: cut plainly, the
    // loop point would jump.
    const json recipe = {{"loop", true}, {"duration", 0.5}, {"layers", {{{"wave", "sine"}, {"freq", 441.3}, {"env", {0, 0, 1, 0}}}}}};
    // Half a second holds 441.3 x 0.5 = 220.65 periods. A plain cut would end 0.65 of the way
    // through a period, near -0.81, and jump from there back to the 0 a sine starts at.
    const synth::Rendered r = synth::renderClip(recipe);
    // The crossfade must not shorten or lengthen the clip: 0.5 s stays exactly half the sample
    // rate.
    ASSERT_EQ(r.samples.size(), std::size_t(synth::kSampleRate / 2));
    const float wrap = std::fabs(r.samples.front() - r.samples.back());
    EXPECT_LE(wrap, 1.5f * maxStep(r.samples));
    EXPECT_GT(rms(r.samples), 0.5f);  // the crossfade keeps the level (about 0.69 for a full sine)
}

TEST(Synth, NotesAndPitchFollowTheRecipe) {
    EXPECT_FLOAT_EQ(synth::noteFrequency("A4"), 440.0f);
    // C4 lies nine semitones below A4: 440 x 2^(-9/12) = 261.63. F#5 lies nine above it: 440 x
    // 2^(9/12) = 739.99.
    EXPECT_NEAR(synth::noteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(synth::noteFrequency("F#5"), 739.99f, 0.01f);
    // A flat and the sharp below it name the same pitch, so both spellings must be read and must
    // agree.
    EXPECT_FLOAT_EQ(synth::noteFrequency("Bb3"), synth::noteFrequency("A#3"));

    // A sequence lasts its beats; a sine at 1 kHz crosses zero about 2000 times a second.
    const json seq = {{"layers", {{{"wave", "sine"}, {"notes", "A4 - A4:2"}, {"beat", 0.1}}}}};
    // One beat of A4, one beat of rest for the dash and two beats for A4:2 make four beats of 0.1
    // s, or 0.4 s.
    EXPECT_NEAR(double(synth::renderClip(seq).samples.size()) / synth::kSampleRate, 0.4, 0.001);
    const json tone = {{"layers", {{{"wave", "sine"}, {"freq", 1000}, {"length", 1.0}, {"env", {0.01, 0, 1, 0.01}}}}}};
    const auto s = synth::renderClip(tone).samples;
    int crossings = 0;
    // Counts changes of sign between neighbours, with an exact 0 taken as positive, so a sample
    // that lands on zero is not counted twice.
    for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    // The slack of 4 is for the two ends of the tone. A clip only 0.01 s too long would add 20
    // crossings and fail, so this checks the length as well as the pitch.
    EXPECT_NEAR(crossings, 2000, 4);
}

TEST(Synth, MalformedRecipesSayWhatIsWrong) {
    // The second field is a piece the error text must contain, not the whole message, so the
    // wording around it may change.
    struct Case {
        json recipe;
        std::string mentions;
    };
    // Layers are counted from 1 in the messages: the bad note H5 sits in the second layer and is
    // reported as layer 2. Each recipe has one fault, so the message can only be about that one.
    const Case cases[] = {
        {{{"layers", {{{"wave", "sinus"}, {"freq", 440}, {"length", 1}}}}}, "unknown wave \"sinus\""},
        {{{"layers", {{{"wave", "saw"}, {"length", 1}}}}}, "layer 1: a pitched wave needs \"freq\""},
        {{{"layers", {{{"wave", "noise"}, {"length", 1}}, {{"wave", "sine"}, {"notes", "C5 H5"}}}}}, "layer 2: note \"H5\""},
        {{{"layers", {{{"wave", "noise"}}}}}, "no \"length\""},
        {{{"loop", true}, {"layers", {{{"wave", "noise"}}}}}, "a loop needs \"duration\""},
        {{{"layers", {{{"wave", "noise"}, {"length", 1}, {"volume", 2}}}}}, "unknown key \"volume\""},
        {{{"layers", {{{"wave", "sine"}, {"freq", {{0, 200}, {2, 400}}}, {"length", 1}}}}}, "\"freq u\" is 2"},
        {{{"layers", json::array()}}, "\"layers\" is missing or empty"},
        {{{"layers", {{{"wave", "noise"}, {"length", 1}, {"filter", {{"type", "notch"}, {"cutoff", 100}}}}}}}, "filter type"},
    };
    for (const Case& c : cases) {
        try {
            synth::renderClip(c.recipe);
            // Records the failure without leaving the test, so the remaining recipes are still
            // tried. An exception of another type than SynthError is not caught here and fails the
            // test.
            ADD_FAILURE() << "accepted: " << c.recipe.dump();
        } catch (const synth::SynthError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(SoundBankTest, ABrokenRecipeCostsOnlyItsClip) {
    const std::string text = R"({"clips": {
        "good": {"layers": [{"wave": "sine", "freq": 440, "length": 0.1}]},
        "bad": {"layers": [{"wave": "sine", "length": 0.1}]}}})";
    // The recipes come from the text itself; the second argument is the name that must stand at
    // the front of the error.
    const SoundBank bank = renderSoundBank(text, "content/audio/sounds.json");
    ASSERT_EQ(bank.errors.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(bank.errors[0].rfind("content/audio/sounds.json: clip \"bad\": layer 1:", 0), 0u) << bank.errors[0];
    EXPECT_NE(bank.find("good"), nullptr);
    // A clip that failed has no entry at all, so callers see it as they would an unknown name.
    EXPECT_EQ(bank.find("bad"), nullptr);
    EXPECT_NEAR(bank.lengthSeconds("good"), 0.1f, 1e-4f);

    // A manifest that cannot be parsed, or on the next line cannot be read, comes back as a bank
    // with one error rather than as an exception.
    EXPECT_EQ(renderSoundBank("{not json", "f.json").errors.size(), 1u);
    EXPECT_EQ(loadSoundBank("/nonexistent/sounds.json").errors.size(), 1u);
}

TEST(Pcm, ConvertsToTheMixersFormat) {
    const std::vector<float> src = {0.0f, 0.5f, -1.0f, 1.0f};
    {
        std::vector<Sint16> out(8);
        // Four frames of two channels fill the eight slots, with each source sample written to
        // both channels.
        writePcm(src, 0, 1, false, reinterpret_cast<Uint8*>(out.data()), 4, AUDIO_S16SYS, 2, 1.0f);
        // Full scale is 32767 in both directions, so -1.0 becomes -32767 and not -32768. The 0.5
        // gives 16383.5, which rounds to 16384.
        EXPECT_EQ(out, (std::vector<Sint16>{0, 0, 16384, 16384, -32767, -32767, 32767, 32767}));
    }
    {
        std::vector<float> out(2);
        // A step of 2 reads samples 0 and 2, that is 0.0 and -1.0, and the gain halves them. The
        // returned position is 0 + 2 x 2 = 4, where a following call would go on.
        const double end = writePcm(src, 0, 2, false, reinterpret_cast<Uint8*>(out.data()), 2, AUDIO_F32SYS, 1, 0.5f);
        EXPECT_EQ(out, (std::vector<float>{0.0f, -0.5f}));  // every second sample, at half gain
        EXPECT_EQ(end, 4.0);
    }
    {
        std::vector<Uint8> out(3);
        // Starts on the last sample, 1.0, which becomes 255. The two frames after it lie past the
        // end of a clip that does not loop and get 128, the middle of the unsigned range.
        writePcm(src, 3, 1, false, out.data(), 3, AUDIO_U8, 1, 1.0f);
        EXPECT_EQ(out, (std::vector<Uint8>{255, 128, 128}));  // past the end: unsigned silence
    }
    {
        std::vector<Sint16> out(3);
        // Position 2.5 is halfway between -1.0 and 1.0, giving 0. Position 3.5 lies between the
        // last sample and the first, giving 0.5 or 16384. Position 4.5 wraps to 0.5, between 0.0
        // and 0.5, giving 0.25 or 8192.
        writePcm(src, 2.5, 1, true, reinterpret_cast<Uint8*>(out.data()), 3, AUDIO_S16SYS, 1, 1.0f);
        EXPECT_EQ(out, (std::vector<Sint16>{0, 16384, 8192}));  // a loop wraps, interpolating across the seam
    }
    {
        std::vector<Uint8> out(2);
        // 0.5 is 16384, or 0x4000, and big-endian order puts 0x40 first. Comparing bytes keeps the
        // result the same on any host.
        writePcm({0.5f}, 0, 1, false, out.data(), 1, AUDIO_S16MSB, 1, 1.0f);
        EXPECT_EQ(out, (std::vector<Uint8>{0x40, 0x00}));
    }
}

TEST(Pcm, ReadsBackWhatItWrote) {
    const std::vector<float> src = {0.0f, 0.5f, -1.0f, 1.0f, -0.25f};
    for (SDL_AudioFormat format : {AUDIO_S16SYS, AUDIO_S16MSB, AUDIO_U8, AUDIO_F32SYS, AUDIO_S32SYS}) {
        for (int channels : {1, 2}) {
            // Bytes per sample times channels gives the size of a frame, and there is one frame
            // for each source sample.
            std::vector<Uint8> pcm(src.size() * std::size_t(SDL_AUDIO_BITSIZE(format) / 8 * channels));
            writePcm(src, 0, 1, false, pcm.data(), int(src.size()), format, channels, 1.0f);
            const std::vector<float> back = readPcm(pcm, format, channels);
            // One value comes back per frame for stereo too, so the count matches the source and
            // not the number of stored samples.
            ASSERT_EQ(back.size(), src.size()) << format;
            // The tolerance has to cover the coarsest format: eight bits have steps of about
            // 1/127, or 0.008.
            for (std::size_t i = 0; i < src.size(); ++i) EXPECT_NEAR(back[i], src[i], 0.01f) << format << " " << channels;
        }
    }
}

// Asks before the first sleep, so a condition that already holds costs no time, and gives up after
// 400 sleeps of 10 ms, about four seconds. The condition is asked once more at the end, so it must
// stand being called again after it was true.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// Searches the events still kept in the trace. Call clearRecent() at the start of a test that uses
// this, or a line logged by an earlier test can satisfy it.
bool logged(const std::string& part) {
    for (auto& e : Trace::get().recent()) {
        // The kind is compared first, so the text is read only from log events.
        if (e["ev"] == "log" && e["text"].get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(MixerDeviceTest, HeadlessPlaysOnTheDummyDriver) {
    Trace::get().clearRecent();
    auto made = std::make_unique<MixerDevice>(loadSoundBank(soundManifestPath(kContent)));
    // A plain pointer for the calls below; the unique_ptr keeps ownership until the test ends.
    MixerDevice* device = made.get();
    ASSERT_TRUE(device->open(true));
    EXPECT_TRUE(logged("headless run; playing on SDL's dummy audio driver"));
    EXPECT_TRUE(device->hasClip("catSound"));
    EXPECT_FALSE(device->hasClip("noSuchClip"));
    EXPECT_NEAR(device->clipLength("buttonClick"), 0.05f, 0.001f);
    // Converted one-shots keep no float samples; loops read theirs as they play.
    EXPECT_TRUE(device->bank().find("catSound")->samples.empty());
    EXPECT_TRUE(device->bank().find("buttonClick")->samples.empty());
    EXPECT_FALSE(device->bank().find("showerLoop")->samples.empty());

    // One-shots never cut each other: forty at once all sound, the pool grows.
    for (int i = 0; i < 40; ++i) device->playOneShot("catCryingSound", 1.0f, 1.0f);
    device->playOneShot("catSound", 0.5f, 1.5f);  // resampled copy for another pitch
    // Forty plus the resampled one. The count is read straight after the calls, while the clips
    // are still sounding.
    EXPECT_GE(device->busyChannels(), 41);

    const int loop = device->startVoice("showerLoop", 0.8f, 1.0f, true);
    const int once = device->startVoice("buttonClick", 1.0f, 1.0f, false);  // decoded back from its converted copy
    ASSERT_GE(loop, 0);
    ASSERT_GE(once, 0);
    device->setVoicePitch(loop, 1.5f);
    device->setVoiceVolume(loop, 0.3f);
    EXPECT_TRUE(device->voicePlaying(loop));
    EXPECT_TRUE(waitFor([&] { return !device->voicePlaying(once); }));  // a 50 ms clip ends by itself
    EXPECT_TRUE(device->voicePlaying(loop));                            // a loop does not
    // Muting comes before the stop so that stopping is also tried on a muted device.
    device->setMuted(true);
    device->stopVoice(loop);
    EXPECT_FALSE(device->voicePlaying(loop));
    device->stopVoice(loop);  // twice is harmless
    EXPECT_EQ(device->startVoice("noSuchClip", 1, 1, true), -1);
}

TEST(MixerDeviceTest, NoSoundDeviceFallsBackToDummy) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // A copy is needed because the setenv below may invalidate the pointer from getenv. After
    // that, the pointer is only tested for null, which keeps an unset variable apart from an empty
    // one.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Trace::get().clearRecent();
    {
        // The device lives in its own block, so it is gone before the environment variable is put
        // back.
        MixerDevice device(renderSoundBank(R"({"clips": {"tick": {"layers": [{"wave": "sine", "freq": 900, "length": 0.05}]}}})", "x"));
        EXPECT_TRUE(device.open(false));
        EXPECT_TRUE(logged("no sound device"));
        EXPECT_TRUE(logged("playing on SDL's dummy audio driver"));
        EXPECT_GE(device.startVoice("tick", 1, 1, true), 0);
    }
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerDeviceTest, BrokenRecipeIsOneErrorLineNamingFileAndClip) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("paw-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir / "audio");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a device reads it.
    std::ofstream(dir / "audio" / "sounds.json") << R"({"clips": {
        "beep": {"layers": [{"wave": "square", "freq": 1000, "length": 0.1}]},
        "meow": {"layers": [{"wave": "saw", "freq": 500}]}}})";
    // The exact output expected, newline included, so a second report or any extra line fails the
    // comparison.
    const std::string line = "error: " + (dir / "audio" / "sounds.json").string() + ": clip \"meow\": layer 1: no \"length\"\n";
    // The windowed device renders the whole bank on another thread from the start and
    // says so when the bank is first needed; the headless one renders a clip when it is
    // first asked for. Either says it once, on the thread that asked.
    for (const bool headless : {false, true}) {
        // The first capture covers only the making of the device, which must print nothing; the
        // second covers the requests.
        testing::internal::CaptureStderr();
        std::unique_ptr<AudioDevice> device = makeAudioDevice(dir.string(), headless);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << headless;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(device->hasClip("beep"));
        EXPECT_FALSE(device->hasClip("meow"));
        // Asked twice on purpose: the error must not be printed again. A name the manifest lacks
        // prints nothing either.
        EXPECT_FALSE(device->hasClip("meow"));
        EXPECT_FALSE(device->hasClip("noSuchClip"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line) << headless;
        EXPECT_NEAR(device->clipLength("beep"), 0.1f, 0.001f) << headless;
    }
    fs::remove_all(dir);
}

TEST(MixerDeviceTest, WindowDeviceOpensAfterAFrameAndPlaysWhatCameBefore) {
    // Holds only if the devices of earlier tests shut the audio subsystem down again. Without it
    // the same check after the device is made would prove nothing.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    std::unique_ptr<AudioDevice> made = makeAudioDevice(kContent, false);
    // The cast gives access to isOpen() and afterFrame(), and a null result means another kind of
    // device was made.
    auto* device = dynamic_cast<MixerDevice*>(made.get());
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no sound device before a frame is shown";
    // What the first frames play waits for the device; what they stop never sounds.
    device->playOneShot("catSound", 1, 1);
    const int loop = device->startVoice("showerLoop", 1, 1, true);
    const int stopped = device->startVoice("catSound", 1, 1, false);
    EXPECT_EQ(device->startVoice("noSuchClip", 1, 1, true), -1);
    ASSERT_GE(loop, 0);
    ASSERT_GE(stopped, 0);
    // A voice counts as playing from the moment it is started, even though no sound device is open
    // yet.
    EXPECT_TRUE(device->voicePlaying(loop));
    device->stopVoice(stopped);
    EXPECT_FALSE(device->voicePlaying(stopped));
    EXPECT_NEAR(device->clipLength("buttonClick"), 0.05f, 0.001f);  // waits for the bank
    device->setMuted(true);
    EXPECT_TRUE(waitFor([&] {
        device->afterFrame();  // never waits: opens once the bank is rendered
        return device->isOpen();
    }));
    // Three sounds were started and one was stopped before opening; had it been played anyway, the
    // count would be 3.
    EXPECT_EQ(device->busyChannels(), 2) << "the loop and the one-shot";
    EXPECT_TRUE(device->voicePlaying(loop));
    device->stopVoice(loop);
    EXPECT_FALSE(device->voicePlaying(loop));
}

TEST(SilentDeviceTest, HeadlessOpensNoSoundAndRendersOnlyWhatIsAskedFor) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    std::unique_ptr<AudioDevice> made = makeAudioDevice(kContent, true);
    auto* device = dynamic_cast<SilentDevice*>(made.get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio subsystem, no audio thread";
    EXPECT_EQ(device->renderedClips(), 0u);
    device->playOneShot("catSound", 1, 1);
    EXPECT_EQ(device->startVoice("showerLoop", 1, 1, true), -1);  // sources keep game time themselves
    // Neither playing call above may cause a rendering; only the questions about length below do.
    EXPECT_EQ(device->renderedClips(), 0u);
    // The same lengths as the rendered bank.
    const SoundBank bank = loadSoundBank(soundManifestPath(kContent));
    for (const char* clip : {"buttonClick", "catSound", "showerLoop"}) {
        EXPECT_FLOAT_EQ(device->clipLength(clip), bank.lengthSeconds(clip)) << clip;
    }
    // Exactly the three clips asked about, so a length does not cost a rendering of the whole
    // bank.
    EXPECT_EQ(device->renderedClips(), 3u);
}

TEST(MixerDeviceTest, LeavesNoDanglingCurrentDevice) {
    std::unique_ptr<AudioDevice> device = makeAudioDevice(kContent, true);
    // Registers a plain pointer while the unique_ptr keeps ownership, so the device must withdraw
    // itself from current() when it is destroyed.
    AudioDevice::setCurrent(device.get());
    device.reset();
    EXPECT_EQ(AudioDevice::current(), nullptr);
}

}  // namespace
}  // namespace paw
