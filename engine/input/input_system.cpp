// SPDX-License-Identifier: MIT
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/components/camera.h"
#include "engine/components/rect_mask.h"
#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_order.h"

namespace paw {

Vec2 InputSystem::designToWorld(Vec2 design) const {
    Camera* cam = Camera::main();
    return cam ? cam->designToWorld(design) : design;
}

Vec2 InputSystem::worldToDesign(Vec2 world) const {
    Camera* cam = Camera::main();
    return cam ? cam->worldToDesign(world) : world;
}

static bool catchesPointer(const GameObject& o, InterfaceCast<DragHandler>& dragPart) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (c->isRaycastTarget() || dragPart(*c)) return true;
    }
    return false;
}

// Each root is hit through the view it is drawn in (draw_order.h).
static void hitWalk(GameObject& o, Vec2 world, GameObject*& top, InterfaceCast<DragHandler>& dragPart) {
    if (!o.activeSelf() || o.destroyRequested()) return;
    if (catchesPointer(o, dragPart) && o.containsWorldPoint(world)) top = &o;
    // Outside a mask its children are not there for the pointer either.
    if (const RectMask* mask = RectMask::on(o); mask && !mask->containsWorldPoint(world)) return;
    for (std::size_t i = 0; i < o.childCount(); ++i) hitWalk(*o.child(i), world, top, dragPart);
}

GameObject* InputSystem::hitTest(Vec2 design) const {
    GameObject* top = nullptr;
    for (GameObject* r : rootsInDrawOrder(world_)) hitWalk(*r, viewOf(world_, *r).toWorld(design), top, dragPart_);
    return top;
}

int InputSystem::keyCodeOf(const std::string& name) {
    static const std::pair<const char*, int> kNames[] = {
        {"back", kBackKey}, {"tab", kTab},     {"shift+tab", kShiftTab}, {"enter", kEnter}, {"space", kSpace},
        {"left", kLeft},    {"right", kRight}, {"up", kUp},              {"down", kDown},
    };
    for (const auto& [n, code] : kNames) {
        if (name == n) return code;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
    return 0;
}

bool InputSystem::keyWentDown(int keyCode) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), keyCode) != keysThisFrame_.end();
}

DragHandler* InputSystem::dragHandler() const {
    if (!drag_ || !world_.isAlive(dragId_) || !drag_->isActiveAndEnabled()) return nullptr;
    return dragPart_(*drag_);
}

Button* InputSystem::pressedButton() const {
    if (!button_ || !world_.isAlive(buttonId_)) return nullptr;
    return button_;
}

void InputSystem::dispatch() {
    backKeyDown_ = false;
    keysThisFrame_.clear();
    gamepad_.repeat();
    processing_.swap(queue_);
    queue_.clear();
    for (std::size_t i = 0; i < processing_.size(); ++i) {
        const Event& e = processing_[i];
        switch (e.kind) {
            case Kind::down: onDown(e); break;
            case Kind::move:
                // Moves of one pointer within a frame count as one, the last: what a drag
                // does per move (a scan counting its sweeps) must not follow the mouse's
                // event rate. The drag still ends up where the pointer is.
                if (i + 1 < processing_.size() && processing_[i + 1].kind == Kind::move &&
                    processing_[i + 1].pointerId == e.pointerId) {
                    break;
                }
                onMove(e);
                break;
            case Kind::up: onUp(e); break;
            case Kind::key:
                keysThisFrame_.push_back(e.key);
                if (e.key == kBackKey) backKeyDown_ = true;
                onFocusKey(e.key);
                break;
        }
    }
    processing_.clear();
    focus_.refresh();
    // The hand lets go of a tool that has gone with its room, and goes too: no pointer may
    // wait for a release that would never come, and the next screen has no tool for it.
    if (hand_.holding() && activePointer_ == KeyboardHand::kHandPointer && drag_ && !world_.isAlive(dragId_)) hand_.hide();
}

// Whether something on screen can be dragged: then the arrows move the hand, not the focus.
static bool hasDraggable(const GameObject& o, InterfaceCast<DragHandler>& dragPart) {
    if (!o.activeSelf() || o.destroyRequested()) return false;
    for (auto& c : o.components()) {
        if (c->enabled() && dragPart(*c)) return true;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (hasDraggable(*o.child(i), dragPart)) return true;
    }
    return false;
}

void InputSystem::onFocusKey(int key) {
    using Move = FocusNavigator::Move;
    const bool arrow = key == kLeft || key == kRight || key == kUp || key == kDown;
    if (arrow) {
        bool draggable = false;
        for (GameObject* r : world_.roots()) draggable = draggable || hasDraggable(*r, dragPart_);
        if (draggable || hand_.holding()) {
            const Vec2 dir = key == kLeft ? Vec2{-1, 0} : key == kRight ? Vec2{1, 0} : key == kUp ? Vec2{0, 1} : Vec2{0, -1};
            focus_.clear();
            hand_.nudge(dir);
            return;
        }
    }
    // Tab and arrows that move the focus go to the buttons, back leaves the room: either way
    // the hand lets go and goes.
    if (key == kTab || key == kShiftTab || key == kBackKey || arrow) hand_.hide();
    switch (key) {
        case kTab: focus_.move(Move::next); break;
        case kShiftTab: focus_.move(Move::previous); break;
        case kLeft: focus_.move(Move::left); break;
        case kRight: focus_.move(Move::right); break;
        case kUp: focus_.move(Move::up); break;
        case kDown: focus_.move(Move::down); break;
        case kEnter:
        case kSpace:
            // The hand, once it is out, grabs and lets go; otherwise the focused button is pressed.
            if (hand_.shown() && !focus_.focused()) hand_.toggleGrab();
            else focus_.press();
            break;
        default: break;
    }
}

void InputSystem::onDown(const Event& e) {
    if (activePointer_ >= 0) return;  // another pointer is driving
    activePointer_ = e.pointerId;
    lastDesign_ = e.design;
    data_ = {};
    data_.pointerId = e.pointerId;
    data_.design = e.design;
    data_.world = designToWorld(e.design);
    data_.pressWorld = data_.world;
    dragging_ = false;
    drag_ = nullptr;
    button_ = nullptr;
    GameObject* hit = hitTest(e.design);
    // The handler is the hit object or its nearest ancestor that has one.
    for (GameObject* o = hit; o && !drag_; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->isActiveAndEnabled() && dragPart_(*c)) {
                drag_ = c.get();
                dragId_ = c->id();
                break;
            }
        }
    }
    for (GameObject* o = hit; o; o = o->parent()) {
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) {
            // A shut button is remembered too, unpressed, for its refused click.
            button_ = b;
            buttonId_ = b->id();
            if (b->interactable) b->setPressed(true);
            break;
        }
    }
}

void InputSystem::onMove(const Event& e) {
    if (e.pointerId != activePointer_) {
        if (activePointer_ < 0) lastDesign_ = e.design;  // hover
        return;
    }
    const Vec2 world = designToWorld(e.design);
    data_.deltaWorld = world - data_.world;
    data_.world = world;
    data_.design = e.design;
    lastDesign_ = e.design;
    DragHandler* h = dragHandler();
    if (!h) return;
    if (!dragging_) {
        const Vec2 d = e.design - worldToDesign(data_.pressWorld);
        if (std::hypot(d.x, d.y) < kDragThreshold) return;
        dragging_ = true;
        if (Button* b = pressedButton()) b->setPressed(false);
        button_ = nullptr;  // a drag is not a click
        h->onBeginDrag(data_);
    }
    if (DragHandler* again = dragHandler()) again->onDrag(data_);
}

void InputSystem::onUp(const Event& e) {
    if (e.pointerId != activePointer_) return;
    const Vec2 world = designToWorld(e.design);
    data_.deltaWorld = world - data_.world;
    data_.world = world;
    data_.design = e.design;
    lastDesign_ = e.design;
    if (dragging_) {
        if (DragHandler* h = dragHandler()) h->onEndDrag(data_);
    } else if (Button* b = pressedButton()) {
        const bool wasPressed = b->pressed();
        b->setPressed(false);
        GameObject* hit = hitTest(e.design);
        bool over = false;
        for (GameObject* o = hit; o; o = o->parent()) {
            if (o == b->gameObject()) over = true;
        }
        // A button that turned interactable while held gives no click for a press it refused.
        if (over && wasPressed) b->click();
        else if (over && !b->interactable) b->refusedClick();
    }
    activePointer_ = -1;
    dragging_ = false;
    drag_ = nullptr;
    button_ = nullptr;
}

}  // namespace paw
