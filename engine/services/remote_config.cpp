// SPDX-License-Identifier: MIT
#include "engine/services/remote_config.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/core/config_check.h"
#include "engine/core/log.h"
#include "engine/services/network.h"
#include "engine/services/service_host.h"

namespace paw {
namespace {
// Serves key/value settings that change only when a fetch completes or the service is reset.
// fetch() loads the config file once and queues completeFetch(), which picks the source, replaces
// the current values and then tells the subscribers. The getters read those values, so before the
// first completion they return the caller's default. Core start and sign-in run through the same
// queue but do not gate a fetch.
constexpr float kServiceDelay = 0.1f;  // services core start and sign-in

// The values are whatever the remote side serves: plain values, no nesting.
void checkRemoteConfig(const nlohmann::json& j, std::vector<std::string>& problems) {
    checkConfigObject(j, "", {{"fetchDelay", JsonKind::number, 0}, {"values", JsonKind::object}}, problems);
    // The shape is tested again because checkConfigObject only reports problems, and the loop
    // below needs an object.
    if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) return;
    for (auto& [key, v] : j["values"].items()) {
        if (v.is_object() || v.is_array() || v.is_null()) problems.push_back("/values/" + key + ": expected a plain value (true, a number or a string)");
    }
}

std::string cacheFile() { return ServiceQueue::besideSettingsStore(".remote_config.json"); }
}  // namespace

PAW_CONFIG_CHECK(remoteConfig, "remote_config.json", checkRemoteConfig)

RemoteConfigService& RemoteConfigService::get() {
    static RemoteConfigService s;
    return s;
}

void RemoteConfigService::loadConfig() {
    if (configLoaded_) return;
    // Marked before reading, so a missing or damaged file is not tried again until reset().
    configLoaded_ = true;
    const std::string file = ServiceQueue::configFile("remote_config.json");
    if (file.empty()) return;
    std::ifstream in(file);
    if (!in) return;
    try {
        const auto j = nlohmann::json::parse(in);
        fetchDelay_ = j.value("fetchDelay", fetchDelay_);
        // Reached only if fetchDelay could be read: a wrong type there throws first and leaves the
        // source unset.
        if (j.contains("values") && j["values"].is_object()) source_ = j["values"];
    } catch (const std::exception& e) {
        Log::warning(file + ": " + e.what());
    }
}

void RemoteConfigService::initializeCore(std::function<void()> done) {
    // Thrown to the caller at once; nothing is queued and done never runs.
    if (failing_) throw std::runtime_error("services core: initialisation failed");
    ServiceQueue::post(kServiceDelay, [this, done = std::move(done)] {
        coreInitialized_ = true;
        if (done) done();
    });
}

void RemoteConfigService::signInAnonymously(std::function<void()> done) {
    if (failing_) throw std::runtime_error("authentication: sign-in failed");
    ServiceQueue::post(kServiceDelay, [this, done = std::move(done)] {
        signedIn_ = true;
        if (done) done();
    });
}

void RemoteConfigService::fetch(const nlohmann::json& userAttributes, const nlohmann::json&) {
    loadConfig();
    // Checked before the user attributes and the counter change, so a failed call leaves no mark
    // on either.
    if (failing_) throw std::runtime_error("remote config: fetch failed");
    lastUser_ = userAttributes;
    ++fetches_;
    ServiceQueue::post(fetchDelay_, [this] { completeFetch(); });
}

void RemoteConfigService::completeFetch() {
    ConfigResponse response;
    // Decided at completion, not when the fetch started: if the network goes away during the
    // delay, the cache answers, even though a source exists.
    if (Network::reachable() && source_) {
        response.origin = ConfigOrigin::Remote;
        values_ = *source_;
        writeCache(values_);
    } else if (auto cached = readCache()) {
        response.origin = ConfigOrigin::Cached;
        values_ = *cached;
    } else {
        response.origin = ConfigOrigin::Default;
        // Values from an earlier fetch are dropped here, not kept.
        values_ = nlohmann::json::object();
    }
    // Copy: a handler may unsubscribe.
    std::vector<std::function<void(const ConfigResponse&)>> handlers;
    // Since the copies are called, a handler removed by an earlier one in this round still hears
    // this response, but not the next.
    for (auto& [id, h] : subscribers_) handlers.push_back(h);
    for (auto& h : handlers) h(response);
}

RemoteConfigService::Subscription RemoteConfigService::subscribeFetchCompleted(
    std::function<void(const ConfigResponse&)> handler) {
    const Subscription id = nextSubscription_++;
    subscribers_[id] = std::move(handler);
    return id;
}

void RemoteConfigService::unsubscribe(Subscription id) { subscribers_.erase(id); }

bool RemoteConfigService::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    // Nothing is converted: a stored 1 or "true" is not a boolean and yields the default.
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

std::string RemoteConfigService::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void RemoteConfigService::setSource(nlohmann::json values) {
    loadConfig();  // so that a later first fetch does not read the file over it
    if (values.is_null())
        source_.reset();
    else
        source_ = std::move(values);
}

std::optional<nlohmann::json> RemoteConfigService::readCache() {
    // The copy in memory wins; the file is read only while there is none, as at the start of a
    // run.
    if (cache_) return cache_;
    const std::string file = cacheFile();
    if (file.empty()) return std::nullopt;
    std::ifstream in(file);
    if (!in) return std::nullopt;
    try {
        auto j = nlohmann::json::parse(in);
        // Valid JSON that is not an object, such as a list, is ignored like a damaged file.
        if (j.is_object()) cache_ = std::move(j);
    } catch (const std::exception&) {
        // A damaged cache is no cache.
    }
    return cache_;
}

void RemoteConfigService::writeCache(const nlohmann::json& values) {
    // Stored in memory first, so the cache also works when there is no file to write.
    cache_ = values;
    const std::string file = cacheFile();
    if (file.empty()) return;
    std::ofstream out(file, std::ios::trunc);
    if (out) out << values.dump() << '\n';
}

void RemoteConfigService::clearCache() {
    // Both copies have to go, or the next readCache() would bring the values back from the file.
    cache_.reset();
    const std::string file = cacheFile();
    if (!file.empty()) std::remove(file.c_str());
}

// Subscribers are dropped and ids start at 1 again, so an id must not be kept across a reset. The
// config file is read again on next use.
void RemoteConfigService::reset() {
    // The file cache stays: it is what the next run of the game finds.
    *this = RemoteConfigService();
}

}  // namespace paw
