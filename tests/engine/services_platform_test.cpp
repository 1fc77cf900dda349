// SPDX-License-Identifier: MIT
// The local platform services: main-thread delivery, reachability and ping,
// remote configuration origins, the analytics log and toasts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/analytics.h"
#include "engine/services/network.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_host.h"
#include "engine/services/toast.h"
#include "engine/store/settings.h"

namespace paw {
namespace {

// Checks the local services by running a world frame by frame and reading back what they did,
// through callbacks, getters, recent trace entries and files on disk. The fixture gives each test
// an in-memory settings store, a new world, reset services and an empty trace. The tests that need
// files install a file-backed store in a folder named after the process id, and put an in-memory
// store back before they delete that folder.
constexpr float kFrame = 1.0f / 60.0f;

// Measures unscaled time, so it also ends when the time scale is 0; on the scaled clock a paused
// world would loop here forever.
void run(World& w, float seconds) {
    const double end = w.time().unscaledTime() + seconds;
    while (w.time().unscaledTime() + 1e-9 < end) w.tick(kFrame);
}

// Returns copies in the order the trace holds them, so that an index follows the order of the
// calls: in the toast test t[1] is the second toast.
std::vector<nlohmann::json> traced(const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : Trace::get().recent()) {
        if (e["ev"] == kind) out.push_back(e);
    }
    return out;
}

class ServicesTest : public ::testing::Test {
protected:
    std::unique_ptr<World> w;
    void SetUp() override {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        w = std::make_unique<World>();
        ServiceQueue::resetServices();
        Trace::get().clearRecent();
    }
};

TEST_F(ServicesTest, CallbacksRunOnLaterFramesInRealTimeAndDieWithTheWorld) {
    std::vector<std::string> ran;
    ServiceQueue::post(0, [&] { ran.push_back("now"); });
    ServiceQueue::post(0.5f, [&] { ran.push_back("half"); });
    EXPECT_TRUE(ran.empty());   // never within the posting frame
    w->time().setTimeScale(0);  // a paused game still hears its services
    w->tick(kFrame);
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    // One frame plus 0.4 s is still short of the 0.5 s delay; the next 0.2 s passes it.
    run(*w, 0.4f);
    EXPECT_EQ(ran.size(), 1u);
    run(*w, 0.2f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "half"}));

    // Pending callbacks of a world that goes are dropped, not run in the next one.
    ServiceQueue::post(0.1f, [&] { ran.push_back("stale"); });
    // The old world is destroyed first on purpose: assigning directly would construct the new one
    // while the old one still existed.
    w.reset();
    w = std::make_unique<World>();
    EXPECT_EQ(ServiceQueue::pending(), 0u);
    // Gives the queue something to run in the new world. Had "stale" survived, it would run within
    // this half second and make the count 3.
    ServiceQueue::post(0, [] {});
    run(*w, 0.5f);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ServicesTest, PingAnswersAfterItsReplyTimeOnlyWhenReachable) {
    EXPECT_TRUE(Network::reachable());  // online by default
    // The two runs bracket the 600 ms reply: nothing at 0.55 s, done by about 0.65 s.
    Network::setPingMilliseconds(600);
    Ping slow("8.8.8.8");
    run(*w, 0.55f);
    EXPECT_FALSE(slow.isDone());
    run(*w, 0.1f);
    ASSERT_TRUE(slow.isDone());
    EXPECT_EQ(slow.time(), 600);

    // `lost` starts while the reply time is -1, `offline` while it is a normal 40 ms but the
    // network is down. Neither may finish, however long the world runs.
    Network::setPingMilliseconds(-1);
    Ping lost("8.8.8.8");
    Network::setPingMilliseconds(40);
    Network::setReachable(false);
    Ping offline("8.8.8.8");
    run(*w, 2);
    EXPECT_FALSE(lost.isDone());
    EXPECT_FALSE(offline.isDone());
    EXPECT_EQ(offline.time(), -1);
}

TEST_F(ServicesTest, RemoteConfigReportsWhereItsValuesCameFrom) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("paw_remote_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Settings::install(std::make_unique<SettingsStore>((dir / "s.db").string()));
    RemoteConfigService& rc = RemoteConfigService::get();
    rc.clearCache();

    std::vector<ConfigOrigin> origins;
    // Subscribes anew for each fetch. The sizes 1, 2 and 3 checked below hold only if subscribers
    // of earlier fetches are no longer called; otherwise one response would add several origins.
    auto fetch = [&] {
        RemoteConfigService::get().subscribeFetchCompleted([&](const ConfigResponse& r) { origins.push_back(r.origin); });
        RemoteConfigService::get().fetch(nlohmann::json::object(), nlohmann::json::object());
        run(*w, 1);
    };

    // Nothing fetched before and offline: defaults only.
    Network::setReachable(false);
    // The source does hold values here, so reading the defaults shows that an offline fetch does
    // not let them through.
    rc.setSource({{"ReduceAds", true}, {"VersionInReview", "2.0"}});
    fetch();
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(origins[0], ConfigOrigin::Default);
    EXPECT_FALSE(rc.getBool("ReduceAds", false));
    EXPECT_EQ(rc.getString("Banner", "mine"), "mine");

    // Online: the remote values, which become the cache.
    rc.reset();
    Network::setReachable(true);
    rc.setSource({{"ReduceAds", true}, {"VersionInReview", "2.0"}});
    fetch();
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_EQ(origins[1], ConfigOrigin::Remote);
    EXPECT_TRUE(rc.getBool("ReduceAds", false));
    EXPECT_EQ(rc.getString("VersionInReview", "0.0.1"), "2.0");
    EXPECT_FALSE(rc.getBool("VersionInReview", false)) << "a value of another type reads the default";

    // The next run, offline: the cache file next to the store answers.
    ServiceQueue::resetServices();
    Network::setReachable(false);
    fetch();
    ASSERT_EQ(origins.size(), 3u);
    EXPECT_EQ(origins[2], ConfigOrigin::Cached);
    EXPECT_TRUE(rc.getBool("ReduceAds", false));

    // The order matters: the cache file lies next to the file-backed store, so it is cleared while
    // that store is still installed, and the folder goes only after the store has been replaced.
    rc.clearCache();
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    fs::remove_all(dir);
}

TEST_F(ServicesTest, RemoteConfigFailuresThrowAndFetchNothing) {
    RemoteConfigService& rc = RemoteConfigService::get();
    rc.setFailing(true);
    EXPECT_THROW(rc.initializeCore([] {}), std::runtime_error);
    EXPECT_THROW(rc.fetch({}, {}), std::runtime_error);
    EXPECT_EQ(rc.fetchesStarted(), 0);
}

TEST_F(ServicesTest, AnalyticsLogsOrderedEventsOnlyOnceCollectionIsOn) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("paw_analytics_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Settings::install(std::make_unique<SettingsStore>((dir / "s.db").string()));
    // The names are deliberately not in alphabetical order, so any sorting on the way to the log
    // or the trace would show.
    const std::vector<AnalyticsParameter> params = {{"zeta", std::string("z")}, {"alpha", 1.5}, {"mid", 7LL}};

    Analytics::logEvent("early", params);
    EXPECT_TRUE(Analytics::events().empty());
    EXPECT_TRUE(traced("analytics").empty());

    Analytics::setCollectionEnabled(true);
    Analytics::logEvent("ordered", params);
    ASSERT_EQ(Analytics::logPath(), (dir / "s.analytics.jsonl").string());
    std::ifstream in(Analytics::logPath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // A plain nlohmann::json object sorts its keys, which would hide the order in the file;
    // ordered_json keeps it.
    const auto j = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(j["event"], "ordered");
    std::vector<std::string> names;
    for (auto& [k, v] : j["params"].items()) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_FALSE(std::getline(in, line)) << "the early event was never written";

    const auto t = traced("analytics");
    ASSERT_EQ(t.size(), 1u);
    // The trace holds the parameters as an array of pairs, where order counts in the comparison.
    EXPECT_EQ(t[0]["params"], nlohmann::json::parse(R"([["zeta","z"],["alpha",1.5],["mid",7]])"));

    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    EXPECT_EQ(Analytics::logPath(), "") << "an in-memory store keeps events in memory";
    fs::remove_all(dir);
}

TEST_F(ServicesTest, ToastShowsWithLongDurationAndANewOneReplacesIt) {
    Toast::show("first");
    run(*w, 1);
    Toast::show("second");
    w->tick(kFrame);  // the replaced strip goes at the end of the frame
    int strips = 0;
    for (GameObject* r : w->roots()) strips += r->name() == "Toast";
    EXPECT_EQ(strips, 1);
    EXPECT_EQ(Toast::current(), "second");
    // The first toast would end 3.5 s after its own start, which is 2.5 s into the second. This
    // check falls about 3.3 s into the second, after that moment but before the second one's own
    // end.
    run(*w, Toast::kLongSeconds - 0.2f);
    EXPECT_EQ(Toast::current(), "second") << "the first toast's timer must not remove the second";
    run(*w, 0.3f);
    EXPECT_EQ(Toast::current(), "");
    const auto t = traced("toast");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1]["text"], "second");
    EXPECT_FLOAT_EQ(t[1]["duration"].get<float>(), 3.5f);
}

}  // namespace
}  // namespace paw
