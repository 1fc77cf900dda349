// SPDX-License-Identifier: MIT
#pragma once
// Network reachability and ping, as settings of the local platform layer. The game
// is online by default (a ping answers in 40 ms) so the desktop game shows its test
// ads; content/config/network.json may change the start values and tests switch
// them here. A ping answers on the main thread after its reply time, and never
// while the network is unreachable or the reply time is negative.
#include <memory>
#include <string>

namespace paw {

class Network {
public:
    static bool reachable();
    static void setReachable(bool on);
    /// Reply time of a ping in milliseconds; negative: pings never answer.
    static int pingMilliseconds();
    static void setPingMilliseconds(int ms);
    /// Back to the start values (the config file is read again on next use).
    static void reset();
};

class Ping {
public:
    /// Starts a ping of `address`.
    explicit Ping(std::string address);
    bool isDone() const;
    /// The measured reply time in milliseconds; -1 until done.
    int time() const;
    const std::string& address() const { return address_; }

private:
    struct State {
        bool done = false;
        int time = -1;
    };
    std::string address_;
    std::shared_ptr<State> state_;
};

}  // namespace paw
