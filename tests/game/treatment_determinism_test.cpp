// SPDX-License-Identifier: MIT
// The same seed, store and script give the same run: a whole headless treatment is
// played twice in this process, each on a fresh world and store, and the two traces
// and the object trees along the way must match exactly. Nothing is compared with a
// recorded run, so the test holds through any change to the game that keeps runs
// repeatable, and fails on anything that makes one run differ from the next (state
// kept across worlds, an order taken from addresses, a draw from the clock).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/runtime/script.h"
#include "engine/runtime/script_player.h"
#include "engine/store/settings.h"
#include "game/shell/navigation_manager.h"

namespace paw {
namespace {

struct Treatment {
    const char* name;
    game::GameScene screen;
    std::vector<std::pair<const char*, double>> parts;  // stretch script, offset (as the end-to-end tests play them)
    double end;
};

/// Every object's name, activity, exact transform and component switches.
void fingerprint(const GameObject& o, std::string& out) {
    char buf[160];
    const Vec3 p = o.position();
    std::snprintf(buf, sizeof buf, "%s %d %a %a %a %a|", o.name().c_str(), o.activeSelf() ? 1 : 0, p.x, p.y, p.z, o.rotation());
    out += buf;
    for (auto& c : o.components()) out += c->enabled() ? '1' : '0';
    for (auto& ch : o.children()) fingerprint(*ch, out);
}

struct PlayedRun {
    std::vector<std::string> trace;
    std::string trees;  // fingerprints of the whole tree, once a game second
};

PlayedRun play(const Treatment& t, const std::shared_ptr<Content>& content) {
    std::vector<ScriptAction> script;
    for (auto& [name, offset] : t.parts) {
        for (ScriptAction a : loadScript(std::string(PAW_SOURCE_DIR) + "/tests/e2e/scripts/" + name + ".jsonl")) {
            a.at += offset;
            script.push_back(a);
        }
    }
    std::stable_sort(script.begin(), script.end(), [](auto& a, auto& b) { return a.at < b.at; });

    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    Trace::get().clearRecent();
    game::NavigationManager::setLaunchOverride(t.screen);
    PlayedRun run;
    {
        World w(7);
        w.setContent(content);
        w.loadSceneNow(1);
        ScriptPlayer player(w);
        player.add(script);
        for (int frame = 1; w.time().time() < t.end; ++frame) {
            player.applyDue();
            w.tick(1.0f / 60.0f);
            if (frame % 60 == 0) {
                for (GameObject* r : w.roots()) fingerprint(*r, run.trees);
                run.trees += '\n';
            }
        }
    }
    game::NavigationManager::setLaunchOverride(std::nullopt);
    for (auto& e : Trace::get().recent()) run.trace.push_back(e.dump());
    return run;
}

TEST(TreatmentDeterminism, TwoRunsOfTheWholeTreatmentAreTheSame) {
    const auto content = std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content");
    const Treatment treatments[] = {
        {"cat",
         game::GameScene::CATVIEW,
         {{"cat_rattrap", 3.0}, {"cat_leaves", 9.0}, {"cat_thorns", 18.0}, {"cat_rash", 33.0}, {"cat_food", 57.5}, {"cat_card", 60.0}},
         73.0},
        {"dog",
         game::GameScene::DOGVIEW,
         {{"dog_scan", 3.0}, {"dog_stomach", 10.0}, {"dog_injection", 35.0}, {"dog_medicine", 40.0}, {"dog_plasters", 43.5},
          {"dog_food", 50.0}, {"dog_card", 52.6}},
         64.5},
    };
    for (const Treatment& t : treatments) {
        const PlayedRun first = play(t, content);
        const PlayedRun second = play(t, content);
        const auto steps = std::count_if(first.trace.begin(), first.trace.end(),
                                         [](const std::string& e) { return e.find("\"ev\":\"step\"") != std::string::npos; });
        EXPECT_GT(steps, 20) << t.name << ": the treatment did not play";
        ASSERT_EQ(first.trace.size(), second.trace.size()) << t.name;
        for (std::size_t i = 0; i < first.trace.size(); ++i) ASSERT_EQ(first.trace[i], second.trace[i]) << t.name << " event " << i;
        EXPECT_TRUE(first.trees == second.trees) << t.name << ": the object trees differ";
    }
}

}  // namespace
}  // namespace paw
