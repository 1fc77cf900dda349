// SPDX-License-Identifier: MIT
#pragma once
// Starts the analytics service once the network is reachable (looking again every
// 10 s of real time); paid ad values are reported only after it is ready.
#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace paw::game {

class InitializeAnalytics_CB : public Component, public Singleton<InitializeAnalytics_CB> {
    PAW_CLASS(InitializeAnalytics_CB)
public:
    static inline bool hasInitialized = false;
    static InitializeAnalytics_CB* _Instance() { return instance(); }

    void InitializeAnalyticsHere();

    void awake() override;
    void start() override;

private:
    Routine WaitForNetwork();
};

}  // namespace paw::game
