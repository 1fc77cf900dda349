// SPDX-License-Identifier: MIT
#pragma once
// The ad front's log switch: turns the engine's debug log on or off when its
// object starts.
#include "engine/core/component.h"

namespace paw::game {

class DisableLogs : public Component {
    PAW_CLASS(DisableLogs)
public:
    bool ShowLogs = true;
    void start() override;
};

}  // namespace paw::game
