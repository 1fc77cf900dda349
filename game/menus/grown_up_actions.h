// SPDX-License-Identifier: MIT
#pragma once
// The three things a player can do that reach outside the play itself: leaving the
// game for a web or store page, taking a shop package (which restarts the game) and
// wiping every saved key. Every screen does them through these entry points only, so
// one check (a grown-up's gate) can stand in front of all of them in one place.
// Without a check installed each action runs at once.
#include <functional>
#include <string>

namespace paw::game {

enum class GrownUpAction { openLink, takePackage, wipeProgress };

class GrownUpActions {
public:
    /// Decides whether an action goes ahead: it calls `proceed` (now or later) to run
    /// it, or never to drop it.
    using Check = std::function<void(GrownUpAction action, std::function<void()> proceed)>;
    static void setCheck(Check check);

    /// Opens an outbound address (a store or web page) through the platform.
    static void openLink(const std::string& address);
    /// Grants a shop package: `grant` writes its keys and restarts the game.
    static void takePackage(std::function<void()> grant);
    /// Wipes progress: `wipe` deletes every key and restarts the game.
    static void wipeProgress(std::function<void()> wipe);

private:
    static void run(GrownUpAction action, std::function<void()> body);
};

/// The full restart: destroys the persistent objects by their names ("GameManager",
/// "NavigationManager", "AdsManagerSplash", "AdCallingCanvas", "SoundManager",
/// "ParticleManager") and loads the splash scene, so every singleton and screen is
/// created afresh and rereads the store.
void restartFromSplash();

}  // namespace paw::game
