// SPDX-License-Identifier: MIT
// Particle effects: the three show methods (sound, placement, fixed lifetime that
// outlives the screen that asked), the singleton rule, and the particle system's
// burst, end of life and seeded replay.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/components/particle_system.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/shell/particle_manger.h"
#include "game/shell/sound_manager.h"

namespace paw::game {
namespace {

// Runs the particle manager and the particle system in hand-stepped worlds and reads what happened
// from the trace, the list of root objects and the live particles. The fixture wakes a sound
// manager before the particle manager, because two of the three effects are expected to sound as
// they are shown. The plain particle system tests do without the fixture; burstAfter builds a
// whole world from a seed, so separate calls can be compared particle by particle.
constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

// The trace is shared by the whole process, so a count means something only after clearRecent.
// Matches are copied out in recorded order.
std::vector<nlohmann::json> events(const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : Trace::get().recent()) {
        if (e["ev"] == kind) out.push_back(e);
    }
    return out;
}

class ParticleMangerTest : public ::testing::Test {
protected:
    World w;
    ParticleManger* pm = nullptr;

    // Content has to be set before makeManager, which looks its templates up in w.content().
    void SetUp() override {
        Trace::get().clearRecent();
        w.setContent(std::make_shared<Content>(kContent));
        GameObject* sound = w.createObject("SoundManager");
        sound->addComponent<AudioSource>();
        sound->addComponent<SoundManager>()->sparkleSound = "sparkleSound";
        w.awakeTree(*sound);
        pm = makeManager();
    }
    // The templates are filled in before awakeTree, so the manager wakes fully wired. The
    // duplicate test calls this again in the same world.
    ParticleManger* makeManager() {
        GameObject* o = w.createObject("ParticleManager");
        auto* m = o->addComponent<ParticleManger>();
        m->StarParticle.tmpl = w.content()->templateNamed("star_particle");
        m->pointinParticle.tmpl = w.content()->templateNamed("pointing_particle");
        m->trashParticle.tmpl = w.content()->templateNamed("trash_particle");
        w.awakeTree(*o);
        return m;
    }
    // Steps whole frames, so the time is rounded up: 0.1 s is six ticks. The 1e-9 keeps a rounding
    // error in the summed time from costing an extra frame.
    void runFor(double seconds) {
        const double until = w.time().time() + seconds;
        while (w.time().time() + 1e-9 < until) w.tick(kFrame);
    }
    // The show methods return nothing, so the copy is found as the root that was not in the
    // earlier list.
    std::vector<GameObject*> newRoots(const std::vector<GameObject*>& before) {
        std::vector<GameObject*> out;
        for (GameObject* r : w.roots()) {
            if (std::find(before.begin(), before.end(), r) == before.end()) out.push_back(r);
        }
        return out;
    }
};

TEST_F(ParticleMangerTest, EffectsSoundSitAndLastAsSet) {
    struct Case {
        void (ParticleManger::*show)(GameObject*);
        const char* effect;
        bool sparkles;
        double lifetime;
    };
    const Case cases[] = {{&ParticleManger::showStarParticle, "star", true, 0.8},
                          {&ParticleManger::showPointingParticle, "pointing", true, 2.0},
                          {&ParticleManger::showTrashParticle, "trash", false, 1.5}};
    for (const Case& c : cases) {
        // A spot on a turned, moved screen: the copy takes the spot's world position
        // but neither its rotation nor its parent.
        GameObject* screen = w.createObject("Screen");
        screen->setLocalPosition({300, -100, 0});
        screen->setLocalRotation(30);
        GameObject* spot = w.createObject("Spot", screen);
        spot->setLocalPosition({50, 20, 0});
        // Taken after the screen is made, so the screen does not count as a new root.
        const auto before = w.roots();
        // Without this the second case would still see the first one's events, and the counts of
        // one would fail.
        Trace::get().clearRecent();

        (pm->*c.show)(spot);

        // The sparkle sounds at the moment of the call, not a frame later.
        const auto sounds = events("sound");
        ASSERT_EQ(sounds.size(), c.sparkles ? 1u : 0u) << c.effect;
        if (c.sparkles) {
            EXPECT_EQ(sounds[0]["clip"], "sparkleSound");
        }
        const auto shown = events("particle");
        ASSERT_EQ(shown.size(), 1u) << c.effect;
        EXPECT_EQ(shown[0]["effect"], c.effect);
        const auto made = newRoots(before);
        ASSERT_EQ(made.size(), 1u) << c.effect;
        GameObject* copy = made[0];
        EXPECT_EQ(copy->parent(), nullptr);
        EXPECT_NEAR(copy->position().x, spot->position().x, 1e-3) << c.effect;
        EXPECT_NEAR(copy->position().y, spot->position().y, 1e-3) << c.effect;
        EXPECT_FLOAT_EQ(copy->rotation(), 0.0f);
        ASSERT_NE(copy->getComponentInChildren<ParticleSystem>(), nullptr) << c.effect;

        // The screen is replaced right away; the effect stays for its whole lifetime.
        const std::uint64_t id = copy->id();
        w.destroy(screen);
        // Checks the lifetime to about 0.05 s either way: the star, set to 0.8 s, must be alive at
        // 0.75 s and gone by 0.85 s. The id is asked because the pointer is no good once the copy
        // is destroyed.
        runFor(c.lifetime - 0.05);
        EXPECT_TRUE(w.isAlive(id)) << c.effect << " gone before its " << c.lifetime << " s";
        runFor(0.1);
        EXPECT_FALSE(w.isAlive(id)) << c.effect << " outlived its " << c.lifetime << " s";
    }
}

TEST_F(ParticleMangerTest, LaterDuplicateDestroysItself) {
    ASSERT_EQ(ParticleManger::instance(), pm);
    ParticleManger* second = makeManager();
    const std::uint64_t id = second->gameObject()->id();
    w.tick(kFrame);
    EXPECT_FALSE(w.isAlive(id));
    EXPECT_EQ(ParticleManger::instance(), pm);
    EXPECT_TRUE(pm->gameObject()->persistent());
}

// Each call lacks one thing: the first has an object but no template, the second a template but no
// object.
TEST_F(ParticleMangerTest, UnassignedTemplateOrObjectShowsNothing) {
    pm->StarParticle = {};
    const std::size_t roots = w.roots().size();
    pm->showStarParticle(w.createObject("Spot"));
    pm->showTrashParticle(nullptr);
    EXPECT_EQ(w.roots().size(), roots + 1);  // just the spot
    EXPECT_TRUE(events("particle").empty());
}

// Returns a copy, since the world and its particle system end with the call. With the 0.5 s
// lifetime set here, 10 frames (0.17 s) fall inside it and 31 frames (0.52 s) outlast it.
std::vector<Particle> burstAfter(std::uint64_t seed, int frames) {
    World w(seed);
    GameObject* o = w.createObject("Burst");
    o->setLocalPosition({100, 50, 0});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->count = 12;
    ps->particleLifetime = 0.5f;
    w.awakeTree(*o);
    for (int i = 0; i < frames; ++i) w.tick(kFrame);
    return ps->particles();
}

TEST(ParticleSystemTest, BurstsAtStartMovesAndDiesAtEndOfLife) {
    const auto first = burstAfter(7, 1);
    ASSERT_EQ(first.size(), 12u);
    for (const Particle& p : first) {
        EXPECT_GT(p.age, 0.0f);
        EXPECT_LE(p.lifetime, 0.5f);
        EXPECT_NE(p.position, Vec2(100, 50));  // already moving out from the object
    }
    const auto later = burstAfter(7, 10);
    ASSERT_EQ(later.size(), 12u);
    // The two lists come from separate runs with seed 7, so pairing them by index relies on the
    // replay being identical and on the list keeping its order.
    for (std::size_t i = 0; i < later.size(); ++i) {
        EXPECT_LT(later[i].velocity.y, first[i].velocity.y) << "gravity pulls down";
        EXPECT_LT(later[i].size, first[i].size) << "shrinks toward endSize";
        EXPECT_LT(later[i].color.a, first[i].color.a) << "fades toward endColor";
    }
    EXPECT_TRUE(burstAfter(7, 31).empty()) << "all gone after their lifetime";
}

TEST(ParticleSystemTest, SameSeedSameBurst) {
    const auto a = burstAfter(42, 5), b = burstAfter(42, 5), c = burstAfter(43, 5);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
}

TEST(ParticleSystemTest, LoopingSystemKeepsEmitting) {
    World w;
    auto* ps = w.createObject("Fountain")->addComponent<ParticleSystem>();
    ps->count = 30;  // 30 a burst and 30 a second after it
    ps->particleLifetime = 0.2f;
    ps->loop = true;
    w.awakeTree(*ps->gameObject());
    for (int i = 0; i < 60; ++i) w.tick(kFrame);
    // After a second the burst is gone; about 0.2 s worth of the stream is alive.
    EXPECT_GE(ps->particles().size(), 3u);
    // Thirty a second for 0.2 s is about 6 alive; a burst repeated near the end would add 30 and
    // break this bound.
    EXPECT_LE(ps->particles().size(), 7u);
}

}  // namespace
}  // namespace paw::game
