// SPDX-License-Identifier: MIT
#include "engine/services/analytics.h"

#include <fstream>
#include <map>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/service_host.h"

namespace paw {
namespace {

// Records named events with their parameters, keeping the switches, user properties and event list
// in one function-local static reached through an(). An event first has to pass the collection
// switch, which starts off, and then goes to memory, to the trace and, if the settings store gives
// a path, to a file. The dependency check answers through the service queue instead of returning a
// result. SecondAnalytics shares none of this state, only a flag of its own.
struct AnalyticsState {
    bool collection = false;
    DependencyStatus status = DependencyStatus::Available;
    float checkDelay = 0.1f;
    std::map<std::string, std::string> userProperties;
    std::vector<nlohmann::ordered_json> events;
};

AnalyticsState& an() {
    static AnalyticsState s;
    return s;
}

bool gSecondInitialised = false;

template <class Json>
Json valueAs(const AnalyticsParameter& p) {
    // The JSON type follows the variant: a long long 3 is written as 3, a double 3 as 3.0.
    return std::visit([](const auto& v) { return Json(v); }, p.value);
}

}  // namespace

void Analytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = an().status;
    // The status is copied at the call, so a change made while the answer is waiting does not
    // affect it.
    ServiceQueue::post(an().checkDelay, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void Analytics::setCollectionEnabled(bool on) { an().collection = on; }
bool Analytics::collectionEnabled() { return an().collection; }
void Analytics::setUserProperty(const std::string& name, const std::string& value) { an().userProperties[name] = value; }

std::string Analytics::userProperty(const std::string& name) {
    auto it = an().userProperties.find(name);
    return it == an().userProperties.end() ? "" : it->second;
}

void Analytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    if (!an().collection) return;
    nlohmann::json traced = nlohmann::json::array();
    nlohmann::ordered_json line;
    World* w = World::current();
    line["t"] = w ? w->time().time() : 0.0;
    line["event"] = name;
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& p : params) {
        // The trace keeps repeated names and the log line does not: a=1 followed by a=2 is traced
        // as two pairs but logged as {"a":2}.
        traced.push_back({p.name, valueAs<nlohmann::json>(p)});
        line["params"][p.name] = valueAs<nlohmann::ordered_json>(p);
    }
    an().events.push_back(line);
    Trace::get().event("analytics", {{"event", name}, {"params", traced}});
    const std::string path = logPath();
    if (path.empty()) return;
    // Opened in append mode for each event, so lines from earlier events and runs stay.
    std::ofstream out(path, std::ios::app);
    if (out)
        out << line.dump() << '\n';
    else
        Log::warning("analytics: cannot write " + path);
}

const std::vector<nlohmann::ordered_json>& Analytics::events() { return an().events; }
std::string Analytics::logPath() { return ServiceQueue::besideSettingsStore(".analytics.jsonl"); }
void Analytics::setDependencyStatus(DependencyStatus status) { an().status = status; }
void Analytics::setDependencyCheckDelay(float seconds) { an().checkDelay = seconds; }
// Turns collection off again and empties the list, but leaves the log file as it is.
void Analytics::reset() { an() = AnalyticsState{}; }

void SecondAnalytics::initialize() {
    if (gSecondInitialised) return;
    gSecondInitialised = true;
    Trace::get().event("analytics", {{"service", "second"}, {"event", "initialize"}, {"params", nlohmann::json::array()}});
}

bool SecondAnalytics::initialized() { return gSecondInitialised; }
void SecondAnalytics::reset() { gSecondInitialised = false; }

}  // namespace paw
