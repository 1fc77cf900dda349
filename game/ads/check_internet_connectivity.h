// SPDX-License-Identifier: MIT
#pragma once
// Ping-based connectivity check of the ad front. One check runs at a time: a
// request made while one runs is dropped and its callback never called. A check
// answers online when the ping replies within 499 ms, offline when it replies later
// or not within timeOut seconds.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/services/network.h"

namespace paw::game {

class CheckInternetConnectivity_CB : public Component, public Singleton<CheckInternetConnectivity_CB> {
    PAW_CLASS(CheckInternetConnectivity_CB)
public:
    static constexpr int kMaxOnlinePing = 499;  // milliseconds

    float timeOut = 1;
    float tempTime = 0;
    bool busy = false;
    std::string pingAddress = "8.8.8.8";  // configuration (ads.json)

    using Callback = std::function<void(bool online, int pingMilliseconds)>;
    void CheckInternetConnection(Callback callback);

    void awake() override;

private:
    Routine CheckPing(Ping ping, Callback callback);
};

}  // namespace paw::game
