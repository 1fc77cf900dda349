// SPDX-License-Identifier: MIT
#pragma once
// The analytics service of the local platform layer. Events are appended as JSON
// lines to a log file next to the settings store ("<store>.analytics.jsonl"; with
// an in-memory store they are kept in memory only) and traced as "analytics"
// {event, params}, params being [name, value] pairs in the order given. Nothing is
// logged until collection is enabled. The dependency check answers on the main
// thread a frame or more later.
//
// SecondAnalytics is the second analytics service: it is only ever initialised.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace paw {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, long long> value;
};

enum class DependencyStatus { Available, UnavailableOther };

class Analytics {
public:
    static void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
    static void setCollectionEnabled(bool on);
    static bool collectionEnabled();
    static void setUserProperty(const std::string& name, const std::string& value);
    static std::string userProperty(const std::string& name);
    static void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params);

    /// Events logged since the last reset, as written to the log (newest last).
    static const std::vector<nlohmann::ordered_json>& events();
    /// The log file, "" when events stay in memory.
    static std::string logPath();

    // Switches of the local service.
    static void setDependencyStatus(DependencyStatus status);
    static void setDependencyCheckDelay(float seconds);
    static void reset();
};

class SecondAnalytics {
public:
    static void initialize();
    static bool initialized();
    static void reset();
};

}  // namespace paw
