// SPDX-License-Identifier: MIT
#include "game/ads/disable_logs.h"

#include "engine/core/log.h"

namespace paw::game {

// Sets the engine's logging on or off from the ShowLogs field when the component starts; later
// changes to the field have no effect.
const ClassInfo& DisableLogs::staticClassInfo() {
    static const ClassInfo info =
        ClassInfo::of<DisableLogs>("DisableLogs").base<Component>().field("ShowLogs", &DisableLogs::ShowLogs);
    return info;
}

void DisableLogs::start() { Log::setEnabled(ShowLogs); }

PAW_REGISTER_CLASS(DisableLogs)

}  // namespace paw::game
