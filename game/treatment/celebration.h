// SPDX-License-Identifier: MIT
#pragma once
// The cheer at the end of a treatment or a career level that ends well: confetti
// rains, the animal's happy face pops up and hops with a wiggle, a cheerful jingle
// plays and coins fly to the coin counter. It is a copy of the "celebration"
// template laid over the screen, parentless, that removes itself after a fixed
// time; nothing in it catches the pointer, so the panel or the card the screen
// shows meanwhile can be pressed at once.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace paw {
class Text;
}

namespace paw::game {

class Celebration : public Component {
    PAW_CLASS(Celebration)
public:
    GameObject* face = nullptr;      // the happy face that hops
    GameObject* coins = nullptr;     // its children fly to the counter one after another
    GameObject* counter = nullptr;   // the celebration's own coin counter, used when the screen shows none
    Text* counterText = nullptr;     // shows the player's coins
    GameObject* confetti = nullptr;  // the confetti bursts (particle systems)

    static constexpr float kLifetime = 2.6f;
    static constexpr const char* kTemplate = "celebration";

    /// Where the happy face appears and the coins go.
    struct Stage {
        std::string animal;            // figure-set name: "cat", "dog", ...
        Vec2 faceAt;                   // world position of the face
        float faceSize = 300;          // its height
        GameObject* target = nullptr;  // the coin counter on screen; null: the celebration's own
        GameObject* screen = nullptr;  // the screen cheered; the cheer goes when it goes
    };
    /// Lays a celebration over the screen of `caller`; does nothing (one warning) when the
    /// content has no celebration template.
    static void play(Component& caller, const Stage& stage);

    void start() override;
    void update() override;

private:
    Stage stage_;
    Handle<GameObject> screen_, target_;  // both may go while the cheer runs (the player leaves)
    Routine run();
    Routine flyCoins();
};

class TreatmentScreen;

/// Celebrates the end of a screen's treatment or career level: the happy face beside the
/// level-complete panel when it is up (coins to its coin badge), else over the animal's
/// face (coins to the celebration's own counter).
void celebrateLevelEnd(TreatmentScreen& screen);

/// The figure-set name of an animal screen, from what it writes to GameManager.currentScene
/// ("CatView" -> "cat"); empty when it is not an animal's.
std::string figureAnimalOf(const std::string& currentSceneName);

}  // namespace paw::game
