// SPDX-License-Identifier: MIT
#pragma once
// Main-thread delivery for the local platform services (ads SDK, remote settings,
// analytics, network, toasts). No service runs a thread: a service posts a callback
// with a delay of real time, and a persistent host object runs it during the update
// stage of a later frame. The host lives on its own root object, made on first use
// and kept across scene loads. When it goes (the world is torn down) every pending
// callback is dropped and every service returns to its start state, so one world's
// ads, toasts and switches never leak into the next.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace paw {

class GameObject;

class ServiceQueue {
public:
    using Id = std::uint64_t;

    /// Runs `fn` once `delaySeconds` of real time have passed, never within the frame
    /// that posted it. Without a world nothing ever runs.
    static Id post(float delaySeconds, std::function<void()> fn);
    static void cancel(Id id);
    static std::size_t pending();
    /// Runs every callback due at real time `now` (the host does this each frame);
    /// callbacks posted meanwhile wait for a later frame.
    static void pump(double now);

    /// Real (unscaled) time of the current world, 0 without one.
    static double now();
    /// Path of content/config/<name> of the current world's content, or "" when the
    /// world has no content folder.
    static std::string configFile(const std::string& name);
    /// A file next to the settings store: its path with the extension replaced by
    /// `suffix` ("s.db" + ".analytics.jsonl"); "" when the store lives in memory.
    static std::string besideSettingsStore(const std::string& suffix);

    /// Registers an overlay root (test ads, toasts): the host keeps it centred on the
    /// main camera, so it stays on screen when the camera moves.
    static void addOverlay(GameObject* root);

    /// Drops every pending callback and puts every service back to its start state
    /// (switches, loaded ads, remote values, analytics readiness). Tests call it in
    /// their set-up; the host calls it when it is destroyed.
    static void resetServices();
};

/// The component on the host object; there is nothing to configure on it.
class ServiceHost : public Component {
    PAW_CLASS(ServiceHost)
public:
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
};

}  // namespace paw
