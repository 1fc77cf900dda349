// SPDX-License-Identifier: MIT
#include "game/treatment/applicator_listener.h"

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/shell/game_manager.h"
#include "game/treatment/screen_helpers.h"
#include "game/treatment/tool_rules.h"

namespace paw::game {

const ClassInfo& ApplicatorListener::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<ApplicatorListener>("ApplicatorListener")
                                      .base<Component>()
                                      .field("onEnterCollider", &ApplicatorListener::onEnterCollider)
                                      .field("onExitCollider", &ApplicatorListener::onExitCollider)
                                      .field("onStayingCollider", &ApplicatorListener::onStayingCollider)
                                      .field("onTouchEnd", &ApplicatorListener::onTouchEnd)
                                      .field("onTouchBegan", &ApplicatorListener::onTouchBegan);
    return info;
}

namespace {
// Maps a rule's loop to the sound manager's switch for it; without a sound manager the step has no
// effect.
void switchLoop(ToolLoop loop, bool on) {
    SoundManager* sm = sound();
    if (!sm) return;
    switch (loop) {
        case ToolLoop::dryer: sm->PlayDryerLoop(on); break;
        case ToolLoop::rubbing: sm->PlayRubbingLoop(on); break;
        case ToolLoop::scanning: sm->PlayscanningLoop(on); break;
        case ToolLoop::shower: sm->PlayShowerLoop(on); break;
        case ToolLoop::brushing: sm->PlayBrushingLoop(on); break;
        case ToolLoop::soap: sm->PlaySoapLoop(on); break;
    }
}

// Asks for the general Collider2D, where disableBox below asks for a BoxCollider2D only. An object
// without a box is therefore left unchanged by the box effects.
void disableCollider(GameObject& o) {
    if (auto* c = o.getComponent<Collider2D>()) c->setEnabled(false);
}

void disableBox(GameObject& o) {
    if (auto* box = o.getComponent<BoxCollider2D>()) box->setEnabled(false);
}

GameObject* firstChild(GameObject& o) { return o.childCount() > 0 ? o.child(0) : nullptr; }
}  // namespace

// A set given through useRules wins. Otherwise the lookup is repeated on each call, so it follows
// a change of currentScene. Without a game manager or content the shared empty set is returned,
// which spares callers a null check.
const RuleSet& ApplicatorListener::rules() const {
    if (rules_) return *rules_;
    GameManager* gm = GameManager::instance();
    Content* content = world().content();
    static const RuleSet none;
    if (!gm || !content) return none;
    return ToolRules::forScreen(content->root(), gm->currentScene);
}

// The item lives in the game manager, so all tools share one value and the last one recorded
// replaces the earlier.
void ApplicatorListener::setCurrentItem(const std::string& item) {
    if (GameManager* gm = GameManager::instance()) gm->currentItem = item;
}

void ApplicatorListener::start() {
    // Recorded once, where the tool rests when it first becomes usable.
    if (recorded_) return;
    // The flag keeps a later start from recording a place the tool was dragged to. The position is
    // local to the parent, and of the rotation only z is kept; onEndDrag puts back exactly these
    // two.
    recorded_ = true;
    startPosition = gameObject()->localPosition();
    startRotation = {0, 0, gameObject()->rotation()};
}

// Steps run strictly in row order, so a later step sees what an earlier one did: a name recorded
// before callEnter is already in place when the hooks run. No step ends the row early, not even
// hiding the tool or disabling this component. For drags `touched` and `first` are null, and the
// effects that need them do nothing.
void ApplicatorListener::perform(const RuleRow& row, GameObject* touched, const ContactPoint2D* first) {
    GameObject& self = *gameObject();
    for (const RuleStep& s : row.steps) {
        // Rows touching the other object come only from contacts, where it is known.
        switch (s.effect) {
            case RuleEffect::disableToolBox: disableBox(self); break;
            case RuleEffect::disableToolApplicator: setEnabled(false); break;
            case RuleEffect::disableTouchedBox: if (touched) disableBox(*touched); break;
            case RuleEffect::disableTouchedCollider: if (touched) disableCollider(*touched); break;
            case RuleEffect::disableToolCollider: disableCollider(self); break;
            case RuleEffect::recordToolName: setCurrentItem(self.name()); break;
            case RuleEffect::recordTouchedName: if (touched) setCurrentItem(touched->name()); break;
            case RuleEffect::recordTouchedTag: if (touched) setCurrentItem(touched->tag()); break;
            // Trigger contacts arrive without a point; then the game manager keeps the contact
            // recorded before.
            case RuleEffect::recordContact: {
                GameManager* gm = GameManager::instance();
                if (gm && first) gm->contact = *first;
                break;
            }
            case RuleEffect::enableTouchedImage:
                if (auto* img = touched ? touched->getComponent<Image>() : nullptr) img->setEnabled(true);
                break;
            case RuleEffect::hideTool: self.setActive(false); break;
            case RuleEffect::starAtTouched:
                if (auto* pm = particles(); pm && touched) pm->showStarParticle(touched);
                break;
            case RuleEffect::pointingAtTouched:
                if (auto* pm = particles(); pm && touched) pm->showPointingParticle(touched);
                break;
            case RuleEffect::showToolFirstChild:
                if (GameObject* c = firstChild(self)) c->setActive(true);
                break;
            case RuleEffect::hideToolFirstChild:
                if (GameObject* c = firstChild(self)) c->setActive(false);
                break;
            // Clearing the constraints and restoring gravity lets the body fall; waking it matters
            // because a sleeping body is not simulated until something wakes it.
            case RuleEffect::releaseTouchedBody:
                if (auto* body = touched ? touched->getComponent<Rigidbody2D>() : nullptr) {
                    body->setGravityScale(1);
                    body->setConstraints(constraintsNone);
                    body->wakeUp();
                }
                break;
            // A positive `seconds` delays the destruction by that time; zero takes the call
            // without a delay.
            case RuleEffect::destroyTouched:
                if (!touched) break;
                if (s.seconds > 0) world().destroy(touched, s.seconds);
                else world().destroy(touched);
                break;
            case RuleEffect::levelTool: self.setRotation(0); break;
            // The parent is stored before the move, because afterwards parent() would return the
            // plate. Without an "EatingItems" object the tool stays where it is.
            case RuleEffect::rideOnEatingItems:
                ImageParent = self.parent();
                if (GameObject* plate = world().find("EatingItems")) self.setParent(plate, true);
                break;
            // The stored parent is a plain pointer, so it is checked with the world before use. If
            // it is gone, or was never stored, the tool keeps its current parent.
            case RuleEffect::backToOwnParent:
                if (ImageParent && world().isAlive(ImageParent)) self.setParent(ImageParent, true);
                break;
            // This is what opens the dragMove rules: onDrag looks for a row only while the flag is
            // set, and the exit callbacks clear it.
            case RuleEffect::setStaying: isStayingInCollider = true; break;
            case RuleEffect::loopOn: switchLoop(s.loop, true); break;
            case RuleEffect::loopOff: switchLoop(s.loop, false); break;
            case RuleEffect::log: Log::debug(s.withTouchedName && touched ? s.text + touched->name() : s.text); break;
            // contactBegan invokes the same list after its row, so a callEnter step in a
            // contactBegin row runs the hooks one more time.
            case RuleEffect::callEnter: onEnterCollider.invoke(); break;
            case RuleEffect::callExit: onExitCollider.invoke(); break;
            case RuleEffect::callStaying: onStayingCollider.invoke(); break;
            case RuleEffect::callTouchEnd: onTouchEnd.invoke(); break;
        }
    }
}

void ApplicatorListener::onBeginDrag(const PointerEventData&) {
    const RuleSet& set = rules();
    if (const RuleRow* row = set.drag(set.dragBegin, gameObject()->tag())) perform(*row, nullptr, nullptr);
}

void ApplicatorListener::onDrag(const PointerEventData& e) {
    GameObject& self = *gameObject();
    // The pivot sits under the finger, at z = 0.
    self.setPosition({e.world.x, e.world.y, 0});
    // The tool has already moved at this point; the flag only decides whether a dragMove row is
    // looked up.
    if (!isStayingInCollider) return;
    const RuleSet& set = rules();
    if (const RuleRow* row = set.drag(set.dragMove, self.tag())) perform(*row, nullptr, nullptr);
}

void ApplicatorListener::onEndDrag(const PointerEventData&) {
    GameObject& self = *gameObject();
    const RuleSet& set = rules();
    // A copy of the tag: a hook may re-tag or hide the tool.
    const std::string tool = self.tag();
    if (const RuleRow* row = set.drag(set.dragEnd, tool)) perform(*row, nullptr, nullptr);
    // Snap-back, whatever matched, after the hooks (see the header).
    if (world().isAlive(&self)) {
        // The position is relative to the current parent. A row whose tool rode on the plate must
        // run backToOwnParent first, or the resting place is measured from the plate.
        self.setLocalPosition(startPosition);
        self.setRotation(startRotation.z);
    }
}

// The point is handed on by address and is good only during this callback; recordContact takes its
// own copy. A collision without contact points passes null.
void ApplicatorListener::onCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject) contactBegan(*c.gameObject, c.contacts.empty() ? nullptr : &c.contacts[0]);
}
void ApplicatorListener::onTriggerEnter2D(Collider2D& other) { contactBegan(*other.gameObject(), nullptr); }

void ApplicatorListener::onCollisionStay2D(const Collision2D& c) {
    if (c.gameObject) contactPersists(*c.gameObject, c.contacts.empty() ? nullptr : &c.contacts[0]);
}
void ApplicatorListener::onTriggerStay2D(Collider2D& other) { contactPersists(*other.gameObject(), nullptr); }

// One flag serves all spots, without a count: leaving any of them clears it until a setStaying
// step sets it again. Exits run no row and no hook; onExitCollider is invoked only by a callExit
// step.
void ApplicatorListener::onCollisionExit2D(const Collision2D&) { isStayingInCollider = false; }
void ApplicatorListener::onTriggerExit2D(Collider2D&) { isStayingInCollider = false; }

void ApplicatorListener::contactBegan(GameObject& touched, const ContactPoint2D* first) {
    const RuleSet& set = rules();
    // The row is chosen before its effects run: they may hide or re-tag either object.
    const RuleRow* row = set.contact(set.contactBegin, touched.tag(), gameObject()->tag());
    // Without a matching row the contact is ignored altogether, onEnterCollider included.
    if (!row) return;
    // Effects come before the hooks, so the hooks find the item and contact this row recorded.
    perform(*row, &touched, first);
    onEnterCollider.invoke();
}

// Unlike contactBegan, this invokes no hook list by itself; onStayingCollider runs only if the row
// has a callStaying step.
void ApplicatorListener::contactPersists(GameObject& touched, const ContactPoint2D* first) {
    const RuleSet& set = rules();
    if (const RuleRow* row = set.contact(set.contactPersist, touched.tag(), gameObject()->tag())) perform(*row, &touched, first);
}

PAW_REGISTER_CLASS(ApplicatorListener)

}  // namespace paw::game
