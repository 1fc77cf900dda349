// SPDX-License-Identifier: MIT
#pragma once
// Small device facilities of the local platform layer: the application's version
// string, the screen sleep timeout, quitting, and opening an address outside the
// application. Every opening is recorded in the trace as "url"; only a frontend that
// shows a window installs a real opener, so headless and test runs never start a
// browser.
#include <functional>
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

    /// Opens `address` with the installed opener, exactly as given (never through a
    /// shell). An address that is empty, holds a control character, starts with '-'
    /// (a program would read it as an option) or has no scheme ("https:", "market:")
    /// opens nothing and is traced with "refused". False when nothing was opened.
    static bool openUrl(const std::string& address);
    /// Whether openUrl would hand `address` to the opener.
    static bool isOpenableAddress(const std::string& address);
    /// The platform call that opens an address; none (the default) only traces.
    using UrlOpener = std::function<bool(const std::string& address)>;
    static void setUrlOpener(UrlOpener opener);

    /// The application asks to end: the runner stops after the current frame and
    /// closes the store as on any other end.
    static void requestQuit();
    static bool quitRequested();

    static void reset();
};

}  // namespace paw
