// SPDX-License-Identifier: MIT
#pragma once
// User-interface components: canvas, image, text label and button. They hold what
// is drawn; the frontend draws them in object-tree order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/hook_list.h"
#include "engine/core/math.h"

namespace paw {

class Camera;

/// Root of a screen's user interface. Roots with a higher sorting order draw on
/// top and take the pointer first. A canvas is drawn through its world camera, or
/// in screen space (fixed on screen) without one (see draw_order.h).
class Canvas : public Component {
    PAW_CLASS(Canvas)
public:
    int sortingOrder = 0;
    /// Without a world camera: drawn through the main camera (a layer of the world
    /// that sorts among canvases) rather than in screen space.
    bool worldSpace = false;

    /// The camera whose space the elements live in; null once that camera is gone.
    Camera* worldCamera() const;
    void setWorldCamera(Camera* camera);

private:
    Camera* worldCamera_ = nullptr;
    std::uint64_t worldCameraId_ = 0;
};

enum class FillMethod { none, horizontal, vertical, radial };

/// The plain shapes an image (or a shape sprite of the art manifest) draws.
enum class ShapeKind { rect, roundRect, circle };

class Image : public Component {
    PAW_CLASS(Image)
public:
    std::string sprite;  // art name from the art manifest; empty draws a plain shape
    Color color;         // alpha may go below 0 (fades overshoot); drawn as transparent
    FillMethod fillMethod = FillMethod::none;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; radial: 0 top, clockwise
    bool raycastTarget = true;
    bool preserveAspect = true;
    ShapeKind shape = ShapeKind::rect;
    float cornerRadius = 24;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;

    float fillAmount() const { return fillAmount_; }
    /// The fill amount is kept within 0..1.
    void setFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool isRaycastTarget() const override { return raycastTarget; }

private:
    float fillAmount_ = 1;
};

enum class TextAlign { left, center, right };

class Text : public Component {
    PAW_CLASS(Text)
public:
    std::string text;
    float fontSize = 48;
    Color color{0.1f, 0.1f, 0.15f, 1};
    TextAlign align = TextAlign::center;
    bool bold = false;
    bool raycastTarget = false;
    bool isRaycastTarget() const override { return raycastTarget; }
};

/// A pressable element: a press and a release over it is a click, which calls the
/// hook list and then the code listeners, while the button is interactable. The same
/// press and release on a button that is not interactable calls `onRefusedClick`
/// instead, so a shut button can say why nothing happens.
class Button : public Component {
    PAW_CLASS(Button)
public:
    bool interactable = true;
    HookList onClick;
    HookList onRefusedClick;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    /// Runs the click (as a release over the button does).
    void click();
    /// Runs the refused click (a release over the button while it is not interactable).
    void refusedClick();
    bool pressed() const { return pressed_; }
    void setPressed(bool p) { pressed_ = p; }
    bool isRaycastTarget() const override { return true; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

template <>
struct EnumNames<FillMethod> {
    static const std::vector<std::pair<std::string, FillMethod>>* table();
};
template <>
struct EnumNames<ShapeKind> {
    static const std::vector<std::pair<std::string, ShapeKind>>* table();
};
template <>
struct EnumNames<TextAlign> {
    static const std::vector<std::pair<std::string, TextAlign>>* table();
};

}  // namespace paw
