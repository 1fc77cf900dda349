// SPDX-License-Identifier: MIT
// The sound manager, driven the way hook lists drive it (methods by name from its
// class table) and asserted through the trace: which clip each one-shot plays and
// how loud, the menu sounds' store gate, the loop switches, the girl voice pick,
// the singleton rule, and the game scene's wiring against the sound manifest.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/shell/sound_manager.h"

namespace paw::game {
namespace {

// Builds a sound manager by hand, calls its methods by their registered names and reads the
// resulting "sound" and "loop" events from the trace. Two tables carry the wiring: kClipFields
// ties each clip field's name to its member, and kLoops ties each looping source to its child
// object and switch. The fixture uses them to fill a manager, and the last test uses the same
// tables to check the real game scene against the sound manifest. Settings and the trace are
// shared by the process, so the fixture resets both before the manager wakes.
constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

using ClipMember = std::string SoundManager::*;
// A clip field missing from this table is neither bound by the fixture nor checked against the
// manifest, so a new field needs an entry here. The name must be the one registered in the class
// table.
const std::pair<const char*, ClipMember> kClipFields[] = {
    {"shuffleSound", &SoundManager::shuffleSound}, {"buttonClick", &SoundManager::buttonClick},
    {"catSound", &SoundManager::catSound}, {"catCryingSound", &SoundManager::catCryingSound},
    {"toolComesSound", &SoundManager::toolComesSound}, {"jumpSound", &SoundManager::jumpSound},
    {"toolGoesSound", &SoundManager::toolGoesSound}, {"popupOpenSound", &SoundManager::popupOpenSound},
    {"popupCloseSound", &SoundManager::popupCloseSound}, {"trashSound", &SoundManager::trashSound},
    {"sparkleSound", &SoundManager::sparkleSound}, {"scannerSound", &SoundManager::scannerSound},
    {"collisionSound", &SoundManager::collisionSound}, {"biteSound", &SoundManager::biteSound},
    {"eatSound", &SoundManager::eatSound}, {"dogSound", &SoundManager::dogSound},
    {"beepSound", &SoundManager::beepSound}, {"warningSound", &SoundManager::warningSound},
    {"injectionSound", &SoundManager::injectionSound}, {"medicineSound", &SoundManager::medicineSound},
    {"stampSound", &SoundManager::stampSound}, {"cameraSound", &SoundManager::cameraSound},
    {"levelCompletedSound", &SoundManager::levelCompletedSound}, {"dropSound", &SoundManager::dropSound},
    {"insectKillingSound", &SoundManager::insectKillingSound}, {"shampooSound", &SoundManager::shampooSound},
    {"germLaugh", &SoundManager::germLaugh}, {"HitHurdle", &SoundManager::HitHurdle},
    {"GetSetGo", &SoundManager::GetSetGo}, {"sideBtn", &SoundManager::sideBtn},
    {"playbtn", &SoundManager::playbtn}, {"titleDrop", &SoundManager::titleDrop}};

// One looping source: the manager's field that points to it, the child object that carries it, and
// the method that turns it on and off.
struct LoopWiring {
    const char* field;
    const char* object;
    const char* switchName;  // empty: the music, which has no switch
};
const LoopWiring kLoops[] = {{"backgroundLoop", "BackgroundLoop", ""},     {"dryer", "Dryer", "PlayDryerLoop"},
                             {"rubbingLoop", "RubbingLoop", "PlayRubbingLoop"}, {"scanningLoop", "ScanningLoop", "PlayscanningLoop"},
                             {"showerLoop", "ShowerLoop", "PlayShowerLoop"},   {"brushingLoop", "BrushingLoop", "PlayBrushingLoop"},
                             {"soapLoop", "SoapLoop", "PlaySoapLoop"}};

/// Binds fields the way a template does; these tests bind only strings and lists.
class NoTemplateBinding : public BindContext {
public:
    // Any object or component reference would bind to null here, which is why makeManager sets the
    // loop sources directly and not through the class table.
    GameObject* resolve(const std::string&) override { return nullptr; }
    Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
    std::shared_ptr<const Template> templateNamed(const std::string&) override { return nullptr; }
};

// Returns a reference to the pointer itself, so makeManager can assign through it and the tests
// can read it. A name not listed falls through to soapLoop, so a new loop needs its own line.
AudioSource*& sourceField(SoundManager& m, const std::string& f) {
    if (f == "backgroundLoop") return m.backgroundLoop;
    if (f == "dryer") return m.dryer;
    if (f == "rubbingLoop") return m.rubbingLoop;
    if (f == "scanningLoop") return m.scanningLoop;
    if (f == "showerLoop") return m.showerLoop;
    if (f == "brushingLoop") return m.brushingLoop;
    return m.soapLoop;
}

// The result holds copies, so clearing the trace afterwards leaves it intact.
std::vector<nlohmann::json> events(const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : Trace::get().recent()) {
        if (e["ev"] == kind) out.push_back(e);
    }
    return out;
}

class SoundManagerTest : public ::testing::Test {
protected:
    World w;
    SoundManager* sm = nullptr;

    // The in-memory store starts each test with no saved keys. The trace is cleared before the
    // manager is made, so that a start of the music is still on record when the duplicate test
    // counts it.
    void SetUp() override {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        Trace::get().clearRecent();
        sm = makeManager();
    }

    /// The manager's object as the game scene has it: the one-shot player on the
    /// object itself, a looping source per child, every clip field named after itself.
    SoundManager* makeManager() {
        GameObject* o = w.createObject("SoundManager");
        o->addComponent<AudioSource>();
        auto* m = o->addComponent<SoundManager>();
        NoTemplateBinding bind;
        const ClassInfo& info = SoundManager::staticClassInfo();
        // Through the class table, by name, as the game scene binds them.
        for (auto [name, member] : kClipFields) {
            info.findField(name)->write(*m, name, bind);
            // Each clip is named after its field, so a name registered for the wrong member shows
            // up at once: writing "catSound" must make the catSound member read "catSound".
            EXPECT_EQ(m->*member, name) << "field \"" << name << "\" binds another member";
        }
        // With a single entry the random pick has one possible outcome, which lets the one-shot
        // table expect "girl1".
        info.findField("girlsSound")->write(*m, {"girl1"}, bind);
        for (const LoopWiring& l : kLoops) {
            auto* src = w.createObject(l.object, o)->addComponent<AudioSource>();
            src->clip = l.field;
            src->loop = true;
            // The music is the one source that starts by itself; the others stay silent until
            // their switch is called.
            src->playOnAwake = std::string(l.field) == "backgroundLoop";
            sourceField(*m, l.field) = src;
        }
        // Waking comes last, when the clips, the one-shot player and the child sources are all in
        // place.
        w.awakeTree(*o);
        return m;
    }
    /// Calls a method by its registered name, as a hook list does.
    void call(SoundManager& m, const std::string& method, HookArg arg = {}) {
        // On an unknown name the assert leaves this helper before the null is used, but the
        // calling test goes on with the failure recorded.
        const MethodInfo* mi = SoundManager::staticClassInfo().findMethod(method);
        ASSERT_NE(mi, nullptr) << method;
        mi->call(m, arg);
    }
    void call(const std::string& method, HookArg arg = {}) { call(*sm, method, arg); }
    // The kind says which member of the argument holds the value, so it has to be set together
    // with b.
    static HookArg flag(bool on) {
        HookArg a;
        a.kind = ArgKind::Bool;
        a.b = on;
        return a;
    }
};

TEST_F(SoundManagerTest, EachOneShotPlaysItsClipAtItsVolume) {
    struct Case {
        const char* method;
        const char* clip;
        double volume;
    };
    // Covers 29 of the 32 clip fields plus the girl voice; the three menu sounds are left out
    // because they depend on a stored key and have their own test. Trash and bite are the two at
    // half volume.
    const Case cases[] = {
        {"PlayButtonClickSound", "buttonClick", 1},     {"PlayHitHurdleSound", "HitHurdle", 1},
        {"PlayGetSetGoSound", "GetSetGo", 1},           {"PlayShuffleSound", "shuffleSound", 1},
        {"PlayCatSound", "catSound", 1},                {"PlayGermSound", "germLaugh", 1},
        {"PlayCatCryingSound", "catCryingSound", 1},    {"PlayToolComesSound", "toolComesSound", 1},
        {"PlayJumpSound", "jumpSound", 1},              {"PlayToolGoesSound", "toolGoesSound", 1},
        {"PlayPopupOpenGoesSound", "popupOpenSound", 1}, {"PlayPopupCloseSound", "popupCloseSound", 1},
        {"PlayTrashSound", "trashSound", 0.5},          {"PlaySparkleSound", "sparkleSound", 1},
        {"PlayScannerSound", "scannerSound", 1},        {"PlayCollisionSound", "collisionSound", 1},
        {"PlayBiteSound", "biteSound", 0.5},            {"PlayEatSound", "eatSound", 1},
        {"PlayGirlSound", "girl1", 1},                  {"PlayDogSound", "dogSound", 1},
        {"PlayBeepSound", "beepSound", 1},              {"playWarningSound", "warningSound", 1},
        {"playInjectionSound", "injectionSound", 1},    {"playmedicineSound", "medicineSound", 1},
        {"playstampSound", "stampSound", 1},            {"playcameraSound", "cameraSound", 1},
        {"playLevelCompletedSound", "levelCompletedSound", 1}, {"playDropSound", "dropSound", 1},
        {"PlayInsectKillingSound", "insectKillingSound", 1},   {"PlayShampooSound", "shampooSound", 1},
    };
    // All in one frame: one-shots overlap, none is lost.
    for (const Case& c : cases) call(c.method);
    // Events are matched to cases by position, so the order of the calls above matters. The size
    // check must stop the test first, or the loop could index past the table.
    const auto sounds = events("sound");
    ASSERT_EQ(sounds.size(), std::size(cases));
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i]["clip"], cases[i].clip) << cases[i].method;
        // Exact comparison works because 1 and 0.5 have exact binary values.
        EXPECT_EQ(sounds[i]["volume"].get<double>(), cases[i].volume) << cases[i].method;
    }

    // An unassigned clip plays nothing; so does a manager whose object lost its player.
    Trace::get().clearRecent();
    sm->catSound.clear();
    call("PlayCatSound");
    // Takes the player on the manager's own object; the looping sources sit on its children. The
    // tick lets the removal finish, and buttonClick is still assigned, so silence can come only
    // from the missing player.
    w.destroy(sm->gameObject()->getComponent<AudioSource>());
    w.tick(kFrame);
    call("PlayButtonClickSound");
    EXPECT_TRUE(events("sound").empty());
}

TEST_F(SoundManagerTest, MenuSoundsOnlyWhenComingFromSplashReadsOne) {
    const std::pair<const char*, const char*> menuSounds[] = {
        {"PlaySideBtnSound", "sideBtn"}, {"PlayPlayBtnSound", "playbtn"}, {"PlayTitleDropSound", "titleDrop"}};
    // The absent key is tried apart from a stored 0, and 2 shows that the gate wants exactly 1 and
    // not just a nonzero value.
    const std::optional<int> states[] = {std::nullopt, 0, 1, 2};
    for (const auto& state : states) {
        // Removes the value left by the previous state, so that the first case and any reordering
        // of the list really test an absent key.
        Settings::get().deleteAll();
        if (state) Settings::get().setInt("ComingFromSplash", *state);
        for (auto [method, clip] : menuSounds) {
            Trace::get().clearRecent();
            call(method);
            const auto sounds = events("sound");
            const std::string label = std::string(method) + " with the key " + (state ? std::to_string(*state) : "absent");
            // An empty optional never equals 1, so the absent key takes the silent branch.
            if (state == 1) {
                ASSERT_EQ(sounds.size(), 1u) << label;
                EXPECT_EQ(sounds[0]["clip"], clip) << label;
            } else {
                EXPECT_TRUE(sounds.empty()) << label;
            }
        }
    }
}

TEST_F(SoundManagerTest, LoopSwitchesKeepOnePlaybackAndIgnoreStoppingTwice) {
    for (const LoopWiring& l : kLoops) {
        // Skips the music, whose switch name is the empty string.
        if (!*l.switchName) continue;
        AudioSource* src = sourceField(*sm, l.field);
        // Counts by source and direction, so events of other loops cannot hide a missing or
        // doubled one.
        auto loopEvents = [&](bool on) {
            int n = 0;
            for (auto& e : events("loop")) n += e["source"] == l.object && e["on"] == on;
            return n;
        };
        Trace::get().clearRecent();
        call(l.switchName, flag(true));
        w.tick(kFrame);
        call(l.switchName, flag(true));  // already on: not restarted
        EXPECT_EQ(loopEvents(true), 1) << l.switchName;
        EXPECT_TRUE(src->isPlaying()) << l.switchName;
        call(l.switchName, flag(false));
        call(l.switchName, flag(false));  // already off: nothing happens
        EXPECT_EQ(loopEvents(false), 1) << l.switchName;
        EXPECT_FALSE(src->isPlaying()) << l.switchName;
        EXPECT_TRUE(src->loop) << "the switch never changes the source's settings";
        EXPECT_EQ(src->clip, l.field);
    }
    // A switch whose source is not assigned does nothing.
    Trace::get().clearRecent();
    // The source still exists as a child object; only the manager's pointer to it is cleared.
    sm->dryer = nullptr;
    call("PlayDryerLoop", flag(true));
    EXPECT_TRUE(events("loop").empty());
}

TEST_F(SoundManagerTest, BackgroundMusicVolumeAndPitch) {
    // The music is expected to be playing after this first frame, with no call made.
    w.tick(kFrame);
    EXPECT_TRUE(sm->backgroundLoop->isPlaying());  // plays by itself from the scene's settings
    HookArg v;
    v.kind = ArgKind::Float;
    v.f = 0.25f;
    call("SetBackgroundMusicVolume", v);
    // The kind stays Float from above, so just the value changes between calls.
    v.f = 1.5f;
    call("SetBackgroundMusicPitch", v);
    EXPECT_FLOAT_EQ(sm->backgroundLoop->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sm->backgroundLoop->pitch(), 1.5f);
    // Changing volume and pitch must not stop the playback.
    EXPECT_TRUE(sm->backgroundLoop->isPlaying());
    sm->backgroundLoop = nullptr;
    call("SetBackgroundMusicVolume", v);  // unassigned: nothing
}

TEST_F(SoundManagerTest, GirlSoundPicksFromItsList) {
    auto girlClips = [&](int calls) {
        Trace::get().clearRecent();
        for (int i = 0; i < calls; ++i) call("PlayGirlSound");
        // A multiset keeps repeats, so count gives how often each clip was picked and size gives
        // the total.
        std::multiset<std::string> got;
        for (auto& e : events("sound")) got.insert(e["clip"].get<std::string>());
        return got;
    };
    sm->girlsSound = {"girl2"};
    EXPECT_EQ(girlClips(20).count("girl2"), 20u);
    sm->girlsSound = {"girl1", "girl2", "girl3"};
    const auto picked = girlClips(60);
    EXPECT_EQ(picked.size(), 60u);
    // An even pick gives about 20 of 60 to each clip. More than 5 leaves a wide margin for chance,
    // yet fails if one clip is hardly ever chosen.
    for (const char* g : {"girl1", "girl2", "girl3"}) EXPECT_GT(picked.count(g), 5u) << g;
    sm->girlsSound.clear();
    EXPECT_TRUE(girlClips(3).empty());
}

TEST_F(SoundManagerTest, LaterDuplicateDestroysItselfAndTheFirstKeepsPlaying) {
    // Lets the first manager's music start before the duplicate appears.
    w.tick(kFrame);
    ASSERT_EQ(SoundManager::instance(), sm);
    SoundManager* second = makeManager();
    // Read now, because the pointer cannot be used once the duplicate is destroyed.
    const std::uint64_t secondId = second->gameObject()->id();
    EXPECT_EQ(SoundManager::instance(), sm);
    w.tick(kFrame);
    w.tick(kFrame);
    EXPECT_FALSE(w.isAlive(secondId));
    EXPECT_EQ(SoundManager::instance(), sm);
    EXPECT_TRUE(sm->backgroundLoop->isPlaying());
    int musicStarts = 0;
    // Both managers have a child named BackgroundLoop set to play on awake, so a start by the
    // duplicate would raise this count to 2.
    for (auto& e : events("loop")) musicStarts += e["source"] == "BackgroundLoop" && e["on"] == true;
    EXPECT_EQ(musicStarts, 1) << "the duplicate's music never started";
    EXPECT_TRUE(sm->gameObject()->persistent());

    // Once the first is destroyed, the next manager made records itself.
    w.destroy(sm->gameObject());
    // The instance is expected to be null after this tick, which leaves the place free for the
    // next manager.
    w.tick(kFrame);
    EXPECT_EQ(SoundManager::instance(), nullptr);
    SoundManager* third = makeManager();
    // Checked without a tick: the manager has to record itself while makeManager runs.
    EXPECT_EQ(SoundManager::instance(), third);
}

TEST(SoundManagerScene, GameSceneWiresEveryClipAndLoopToTheManifest) {
    const SoundBank bank = loadSoundBank(soundManifestPath(kContent));
    // The message is built only when the assert fails, so front() is not called on an empty error
    // list.
    ASSERT_TRUE(bank.errors.empty()) << bank.errors.front();
    Trace::get().clearRecent();
    World w;
    w.setContent(std::make_shared<Content>(kContent));
    w.loadSceneNow(1);
    w.tick(kFrame);
    SoundManager* sm = SoundManager::instance();
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->gameObject()->name(), "SoundManager");
    ASSERT_NE(sm->gameObject()->getComponent<AudioSource>(), nullptr) << "the one-shot player";

    for (auto [name, member] : kClipFields) {
        // In the scene a field may hold a clip name that differs from its own, so the value is
        // looked up and not the field's name.
        const std::string& clip = sm->*member;
        EXPECT_NE(bank.find(clip), nullptr) << name << " names \"" << clip << "\", which the manifest lacks";
    }
    EXPECT_GE(sm->girlsSound.size(), 1u);
    for (auto& g : sm->girlsSound) EXPECT_NE(bank.find(g), nullptr) << g;

    for (const LoopWiring& l : kLoops) {
        // The assert on the pointer has to come before the checks below, which all read through
        // it.
        AudioSource* src = sourceField(*sm, l.field);
        ASSERT_NE(src, nullptr) << l.field;
        EXPECT_EQ(src->gameObject()->name(), l.object);
        EXPECT_EQ(src->gameObject()->parent(), sm->gameObject());
        EXPECT_TRUE(src->loop) << l.field;
        // Two separate flags must agree: the source's loop setting above, and the mark on the
        // rendered clip that it was made to repeat.
        const synth::Rendered* clip = bank.find(src->clip);
        ASSERT_NE(clip, nullptr) << l.field << " plays \"" << src->clip << "\"";
        EXPECT_TRUE(clip->loop) << src->clip << " is not made as a seamless loop";
        // One frame after loading, the music must be playing and the other six loops must be
        // silent.
        EXPECT_EQ(src->isPlaying(), std::string(l.field) == "backgroundLoop") << l.field;
    }
}

}  // namespace
}  // namespace paw::game
