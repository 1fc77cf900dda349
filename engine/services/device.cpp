// SPDX-License-Identifier: MIT
#include "engine/services/device.h"

#include <cctype>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace paw {
namespace {
// Answers questions about the device from one static record and passes addresses to an installable
// opener. openUrl checks the address, traces the attempt and only then calls the opener, so a
// refused address never reaches it. The opener lives in a static of its own, so reset() restores
// the other settings but leaves it installed.
constexpr int kSystemSleepTimeout = 30;

struct DeviceState {
    std::optional<std::string> version;
    int sleepTimeout = kSystemSleepTimeout;
    bool quitRequested = false;
};

Device::UrlOpener& urlOpener() {
    static Device::UrlOpener opener;
    return opener;
}

DeviceState& dev() {
    static DeviceState s;
    return s;
}
}  // namespace

// An empty string that was set still counts as set; only an unset version falls back to
// PAW_VERSION.
std::string Device::applicationVersion() { return dev().version.value_or(PAW_VERSION); }
void Device::setApplicationVersion(std::string version) { dev().version = std::move(version); }
int Device::sleepTimeout() { return dev().sleepTimeout; }
void Device::setSleepTimeout(int seconds) { dev().sleepTimeout = seconds; }

bool Device::isOpenableAddress(const std::string& address) {
    if (address.empty() || address.front() == '-') return false;
    // Read as unsigned, UTF-8 bytes from 0x80 up pass; as negative signed values they would fall
    // below 0x20 and be refused.
    for (unsigned char c : address) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    // A scheme: a letter, then letters, digits, '+', '-' or '.', then ':'.
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = address[i];
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    // Something must follow the colon: "https:" is refused, "market:x" passes.
    return colon + 1 < address.size();
}

bool Device::openUrl(const std::string& address) {
    if (!isOpenableAddress(address)) {
        Trace::get().event("url", {{"address", address}, {"refused", true}});
        Log::warning("not opening \"" + address + "\": not an address with a scheme");
        return false;
    }
    Trace::get().event("url", {{"address", address}});
    // Without an opener the result is false, although the address has been traced.
    return urlOpener() ? urlOpener()(address) : false;
}

void Device::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }
void Device::requestQuit() { dev().quitRequested = true; }
bool Device::quitRequested() { return dev().quitRequested; }
void Device::reset() { dev() = DeviceState{}; }

}  // namespace paw
