#include "engine/services/device.h"

#include <optional>

#include "engine/core/trace.h"

namespace paw {
namespace {
constexpr int kSystemSleepTimeout = 30;

struct DeviceState {
    std::optional<std::string> version;
    int sleepTimeout = kSystemSleepTimeout;
};

DeviceState& dev() {
    static DeviceState s;
    return s;
}
}  // namespace

std::string Device::applicationVersion() { return dev().version.value_or(PAW_VERSION); }
void Device::setApplicationVersion(std::string version) { dev().version = std::move(version); }
int Device::sleepTimeout() { return dev().sleepTimeout; }
void Device::setSleepTimeout(int seconds) { dev().sleepTimeout = seconds; }
void Device::openUrl(const std::string& address) { Trace::get().event("url", {{"address", address}}); }
void Device::reset() { dev() = DeviceState{}; }

}  // namespace paw
