// SPDX-License-Identifier: MIT
#pragma once
// Orthographic camera. With the default size of 540 one world unit is one design
// unit, and the camera's position is the world point at the centre of the screen.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace paw {

class World;

class Camera : public Component {
    PAW_CLASS(Camera)
public:
    float orthographicSize = 540;  // half the visible height, in world units
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};

    /// The enabled camera on an object tagged "MainCamera", else the first camera.
    static Camera* main();
    /// The same rule applied to a given world (a tool may draw a world not current).
    static Camera* mainOf(const World& world);
    /// Design coordinates (1920x1080, centre origin, y up) to world, and back.
    Vec2 designToWorld(Vec2 design) const;
    Vec2 worldToDesign(Vec2 world) const;

    /// Where the camera is drawn from: a camera moved on the fixed step is drawn
    /// between its positions at the last two steps, as far as the frame has got
    /// toward the next step, so that scrolling does not judder at a frame rate
    /// the step does not divide. A camera that stands is drawn where it is.
    Vec2 drawnPosition() const;

    void awake() override;
};

}  // namespace paw
