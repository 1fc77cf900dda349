// SPDX-License-Identifier: MIT
#pragma once
// The component on every tool: it makes the tool follow the finger and puts it
// back when let go, turns contacts between the tool and the animal's spots into
// the game's vocabulary, and switches the loops of tools that sound while held.
// What each drag and contact does is a row of the running screen's rule set
// (content/rules/<GameManager.currentScene>.json, see tool_rules.h), found by the
// spot's tag and the tool's tag; this class only carries the rows out.
//
// The order at a drag end, the same for every tool: the screen rule's effects and
// hook lists first, the snap-back to the resting place last. A hook that asks the
// tool to move (a tool leaving once its work is done) is therefore not undone by
// the snap-back: tweens read their start when they first run, after the snap-back,
// so the tool leaves from its resting place, not from where the finger let go.
#include <string>

#include "engine/core/component.h"
#include "engine/core/hook_list.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "game/treatment/tool_rules.h"

namespace paw::game {

class ApplicatorListener : public Component, public DragHandler, public CollisionHandler {
    PAW_CLASS(ApplicatorListener)
public:
    HookList onEnterCollider;
    HookList onExitCollider;
    HookList onStayingCollider;
    HookList onTouchEnd;
    HookList onTouchBegan;  // configured in templates, never called

    bool staying() const { return isStayingInCollider; }
    bool hasRecordedStart() const { return recorded_; }
    Vec3 restingPosition() const { return startPosition; }

    void start() override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void onCollisionStay2D(const Collision2D& c) override;
    void onCollisionExit2D(const Collision2D& c) override;
    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerStay2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;

    /// The rule set this tool follows, resolved once by the screen it belongs to.
    void useRules(const RuleSet* set) { rules_ = set; }

private:
    const RuleSet* rules_ = nullptr;
    GameObject* ImageParent = nullptr;
    bool isStayingInCollider = false;
    Vec3 startPosition;
    Vec3 startRotation;
    bool recorded_ = false;

    /// The screen's rule set; a tool outside a treatment screen (a test bench) looks it up
    /// by GameManager.currentScene at this moment.
    const RuleSet& rules() const;
    /// Runs a row's effects in order; `touched` and `first` are known for contacts only.
    void perform(const RuleRow& row, GameObject* touched, const ContactPoint2D* first);
    void contactBegan(GameObject& touched, const ContactPoint2D* first);
    void contactPersists(GameObject& touched, const ContactPoint2D* first);
    void setCurrentItem(const std::string& item);
};

}  // namespace paw::game
