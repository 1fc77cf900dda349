// SPDX-License-Identifier: MIT
#pragma once
// The remote configuration service of the local platform layer, with its services
// core and anonymous sign-in. Remote values come from content/config/
// remote_config.json ({"fetchDelay": s, "values": {...}}) or from a test's
// setSource(). A fetch completes on the main thread fetchDelay seconds later and
// reports where the values came from:
//   Remote  — the network is reachable and a source exists: its values, which are
//             also kept as the cache (in memory, and in "<store>.remote_config.json"
//             next to a file settings store);
//   Cached  — otherwise, the values of the last remote fetch from the cache;
//   Default — no cache either: no values, every read answers its default.
// Reads answer the values of the last completed fetch.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace paw {

enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
};

class RemoteConfigService {
public:
    static RemoteConfigService& get();

    // Services core and authentication. Each answers on a later frame; with
    // setFailing(true) each throws std::runtime_error instead.
    void initializeCore(std::function<void()> done);
    bool coreInitialized() const { return coreInitialized_; }
    bool isSignedIn() const { return signedIn_; }
    void signInAnonymously(std::function<void()> done);

    /// Starts a fetch; subscribers hear of its completion. Attributes are records of
    /// the asking user and app (the local service keeps the last ones for tests).
    void fetch(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);
    using Subscription = int;
    Subscription subscribeFetchCompleted(std::function<void(const ConfigResponse&)> handler);
    void unsubscribe(Subscription id);

    bool getBool(const std::string& key, bool defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    int fetchesStarted() const { return fetches_; }
    const nlohmann::json& lastUserAttributes() const { return lastUser_; }

    // Switches of the local service.
    /// Remote values in place of the config file; null removes the source.
    void setSource(nlohmann::json values);
    void setFetchDelay(float seconds) { fetchDelay_ = seconds; }
    void setFailing(bool on) { failing_ = on; }
    void clearCache();
    void reset();

private:
    bool coreInitialized_ = false;
    bool signedIn_ = false;
    bool failing_ = false;
    bool configLoaded_ = false;
    float fetchDelay_ = 0.3f;
    std::optional<nlohmann::json> source_;
    std::optional<nlohmann::json> cache_;
    nlohmann::json values_ = nlohmann::json::object();
    nlohmann::json lastUser_ = nlohmann::json::object();
    std::map<Subscription, std::function<void(const ConfigResponse&)>> subscribers_;
    Subscription nextSubscription_ = 1;
    int fetches_ = 0;

    void loadConfig();
    void completeFetch();
    std::optional<nlohmann::json> readCache();
    void writeCache(const nlohmann::json& values);
};

}  // namespace paw
