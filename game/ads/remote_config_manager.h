// SPDX-License-Identifier: MIT
#pragma once
// The remote settings of the ad front: once per run it starts the services core
// and signs in (when online), fetches the remote values, and then sets the
// halving switch and the version under review on AssignAdIds_CB. The unit-id
// getters answer none until the first fetch has completed.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/services/remote_config.h"

namespace paw::game {

class RemoteConfigManager : public Component {
    PAW_CLASS(RemoteConfigManager)
public:
    bool IsRemoteConfigInitlized = false;
    // Sent with every fetch; the game has no attributes to tell.
    nlohmann::json userAttributes = nlohmann::json::object();
    nlohmann::json appAttributes = nlohmann::json::object();

    std::optional<std::string> GetBanner() const;
    std::optional<std::string> GetInterstitial() const;
    std::optional<std::string> GetBigBanner() const;
    std::optional<std::string> GetRewarded() const;
    bool IsRemoteConfigDone() const { return IsRemoteConfigInitlized; }

    void ApplyRemoteSettings(const ConfigResponse& response);

    void start() override;
    void onDestroy() override;

private:
    RemoteConfigService::Subscription subscription_ = 0;
    Routine StartUp();
    std::optional<std::string> remoteId(const char* key, const std::string& current) const;
};

}  // namespace paw::game
