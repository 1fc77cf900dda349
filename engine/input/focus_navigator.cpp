// SPDX-License-Identifier: MIT
#include "engine/input/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/draw_order.h"

namespace paw {
namespace {
// Buttons whose centres are this close in height read as one row.
constexpr float kRowTolerance = 60.0f;
constexpr float kRingMargin = 14.0f;
constexpr float kRingWidth = 8.0f;
constexpr Vec2 kDesignHalf{960.0f, 540.0f};

void collectButtons(GameObject& o, std::vector<Button*>& out) {
    if (!o.activeSelf() || o.destroyRequested()) return;
    if (Button* b = o.getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) out.push_back(b);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectButtons(*o.child(i), out);
}

bool isUnder(GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}
}  // namespace

Vec2 FocusNavigator::centreDesign(const Button& b) const {
    const GameObject* root = b.gameObject();
    while (root->parent()) root = root->parent();
    return viewOf(world_, *root).toDesign(b.gameObject()->position().xy());  // where it is drawn
}

bool FocusNavigator::reachable(const Button& b) const {
    const GameObject* o = b.gameObject();
    if (!b.isActiveAndEnabled() || !b.interactable || o->destroyRequested()) return false;
    // A press at its centre lands on it, not on something drawn over it.
    const Vec2 c = centreDesign(b);
    if (std::fabs(c.x) > kDesignHalf.x || std::fabs(c.y) > kDesignHalf.y) return false;  // off screen (still gliding in)
    for (GameObject* hit = input_.hitTest(c); hit; hit = hit->parent()) {
        if (Button* owner = hit->getComponent<Button>(); owner && owner->isActiveAndEnabled()) return owner == &b;
    }
    return false;
}

std::vector<Button*> FocusNavigator::reachableButtons() const {
    std::vector<Button*> all;
    for (GameObject* r : rootsInDrawOrder(world_)) collectButtons(*r, all);
    std::vector<std::pair<Vec2, Button*>> reachable;
    for (Button* b : all) {
        if (this->reachable(*b)) reachable.push_back({centreDesign(*b), b});
    }
    std::stable_sort(reachable.begin(), reachable.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > kRowTolerance) return a.first.y > b.first.y;  // y is up
        return a.first.x < b.first.x;
    });
    std::vector<Button*> out;
    for (auto& [c, b] : reachable) out.push_back(b);
    return out;
}

Button* FocusNavigator::focused() const {
    // A button a panel now covers, or one gone or shut, is no longer the focus: Enter would
    // press whatever lies over it.
    if (!focused_ || !world_.isAlive(focusedId_) || !reachable(*focused_)) return nullptr;
    return focused_;
}

void FocusNavigator::refresh() {
    if (!focused_) return;
    const bool drawn = ring_ && world_.isAlive(ringId_) && ring_->activeSelf();
    if (drawn != (focused() != nullptr)) placeRing();
}

void FocusNavigator::move(Move how) {
    const std::vector<Button*> buttons = reachableButtons();
    if (buttons.empty()) {
        focus(nullptr);
        return;
    }
    Button* current = focused();
    const auto at = std::find(buttons.begin(), buttons.end(), current);
    if (at == buttons.end()) {
        focus(buttons.front());
        return;
    }
    const std::size_t i = std::size_t(at - buttons.begin());
    const std::size_t n = buttons.size();
    if (how == Move::next) return focus(buttons[(i + 1) % n]);
    if (how == Move::previous) return focus(buttons[(i + n - 1) % n]);
    // An arrow goes to the nearest button that way, the sideways distance counting double;
    // with none that way it goes on in reading order.
    const Vec2 from = centreDesign(*current);
    const Vec2 dir = how == Move::left ? Vec2{-1, 0} : how == Move::right ? Vec2{1, 0} : how == Move::up ? Vec2{0, 1} : Vec2{0, -1};
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == current) continue;
        const Vec2 d = centreDesign(*b) - from;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (!best) best = (how == Move::left || how == Move::up) ? buttons[(i + n - 1) % n] : buttons[(i + 1) % n];
    focus(best);
}

void FocusNavigator::press() {
    Button* b = focused();
    if (!b) return;
    const Vec2 c = centreDesign(*b);
    input_.pointerDown(kKeyboardPointer, c);
    input_.pointerUp(kKeyboardPointer, c);
}

void FocusNavigator::focus(Button* b) {
    focused_ = b;
    focusedId_ = b ? b->id() : 0;
    placeRing();
}

void FocusNavigator::placeRing() {
    GameObject* ring = ring_ && world_.isAlive(ringId_) ? ring_ : nullptr;
    Button* b = focused();
    if (!b) {
        if (ring) ring->setActive(false);
        return;
    }
    GameObject* target = b->gameObject();
    if (!ring) {
        ring = world_.createObject("KeyboardFocus", target);
        auto* img = ring->addComponent<Image>();
        img->shape = ShapeKind::roundRect;
        // A frame with no fill: an empty bar draws its outline only.
        img->color = Color{1, 1, 1, 1};
        img->fillMethod = FillMethod::horizontal;
        img->setFillAmount(0);
        img->outlineColor = Color{1.0f, 0.70f, 0.0f, 1};  // the house gold, seen on every panel colour
        img->outlineWidth = kRingWidth;
        img->raycastTarget = false;
        ring_ = ring;
        ringId_ = ring->id();
    } else if (!isUnder(ring, target) || ring->parent() != target) {
        ring->setParent(target, false);
    }
    ring->setActive(true);
    ring->setAsLastSibling();  // drawn over the button's own children
    ring->setLocalPosition({0, 0, 0});
    ring->setLocalRotation(0);
    ring->setLocalScale({1, 1, 1});
    const Vec2 s = target->size();
    ring->setSize({s.x + 2 * kRingMargin, s.y + 2 * kRingMargin});
    if (auto* img = ring->getComponent<Image>()) img->cornerRadius = std::min(s.x, s.y) / 2.6f + kRingMargin;
}

}  // namespace paw
