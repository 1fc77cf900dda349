// SPDX-License-Identifier: MIT
#include "engine/services/network.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/config_check.h"
#include "engine/core/log.h"
#include "engine/services/service_host.h"

namespace paw {
namespace {

// Simulates reachability and ping times from settings that net() loads from network.json on first
// use. Setters go through net() too, so the file is read before a value is set and cannot
// overwrite it later. A Ping looks at the settings once, when constructed, and its answer arrives
// through the service queue.
void checkNetworkConfig(const nlohmann::json& j, std::vector<std::string>& problems) {
    checkConfigObject(j, "", {{"reachable", JsonKind::boolean}, {"pingMilliseconds", JsonKind::integer}}, problems);
}

struct NetworkState {
    bool loaded = false;
    bool reachable = true;
    int pingMs = 40;
};

NetworkState& net() {
    static NetworkState s;
    if (!s.loaded) {
        // Set before reading, so a missing or broken file is not tried again until reset().
        s.loaded = true;
        const std::string file = ServiceQueue::configFile("network.json");
        std::ifstream in(file);
        if (!file.empty() && in) {
            try {
                const auto j = nlohmann::json::parse(in);
                // A value of the wrong type throws, but what was read before it stays: reachable
                // false with a text ping time leaves false and 40.
                s.reachable = j.value("reachable", s.reachable);
                s.pingMs = j.value("pingMilliseconds", s.pingMs);
            } catch (const std::exception& e) {
                Log::warning(file + ": " + e.what());
            }
        }
    }
    return s;
}

}  // namespace

PAW_CONFIG_CHECK(network, "network.json", checkNetworkConfig)

bool Network::reachable() { return net().reachable; }
void Network::setReachable(bool on) { net().reachable = on; }
int Network::pingMilliseconds() { return net().pingMs; }
void Network::setPingMilliseconds(int ms) { net().pingMs = ms; }
void Network::reset() { net() = NetworkState{}; }

Ping::Ping(std::string address) : address_(std::move(address)), state_(std::make_shared<State>()) {
    const int ms = Network::pingMilliseconds();
    if (!Network::reachable() || ms < 0) return;
    // The queued answer does not keep the state alive; if the Ping is gone by then, lock() fails
    // and nothing is written.
    std::weak_ptr<State> weak = state_;
    ServiceQueue::post(static_cast<float>(ms) / 1000.0f, [weak, ms] {
        if (auto s = weak.lock()) {
            s->done = true;
            s->time = ms;
        }
    });
}

bool Ping::isDone() const { return state_->done; }
int Ping::time() const { return state_->time; }

}  // namespace paw
