#pragma once
// Small device facilities of the local platform layer: the application's version
// string, the screen sleep timeout, and opening an address in the browser (recorded
// in the trace as "url"; the desktop build does not start a browser).
#include <string>

namespace paw {

class Device {
public:
    static constexpr int kNeverSleep = -1;

    /// The version the application was built as (PAW_VERSION) unless a test set one.
    static std::string applicationVersion();
    static void setApplicationVersion(std::string version);

    /// Seconds of inactivity before the screen sleeps; kNeverSleep keeps it on.
    static int sleepTimeout();
    static void setSleepTimeout(int seconds);

    static void openUrl(const std::string& address);

    static void reset();
};

}  // namespace paw
