#include "game/treatment/applicator_listener.h"

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/shell/game_manager.h"
#include "game/shell/particle_manger.h"
#include "game/shell/sound_manager.h"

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
SoundManager* sound() { return SoundManager::instance(); }
ParticleManger* particles() { return ParticleManger::instance(); }
bool isAny(const std::string& s, std::initializer_list<const char*> options) {
    for (const char* o : options) {
        if (s == o) return true;
    }
    return false;
}
}  // namespace

std::string ApplicatorListener::screen() const {
    GameManager* gm = GameManager::instance();
    return gm ? gm->currentScene : std::string();
}

void ApplicatorListener::setCurrentItem(const std::string& item) {
    if (GameManager* gm = GameManager::instance()) gm->currentItem = item;
}

void ApplicatorListener::start() {
    // Recorded once, where the tool rests when it first becomes usable.
    if (recorded_) return;
    recorded_ = true;
    startPosition = gameObject()->localPosition();
    startRotation = {0, 0, gameObject()->rotation()};
}

void ApplicatorListener::onBeginDrag(const PointerEventData&) {
    const std::string s = screen();
    const std::string& tool = gameObject()->tag();
    GameObject& self = *gameObject();
    if (s == "CatView" && tool == "tweeker") {
        self.setRotation(0);
        onStayingCollider.invoke();
    } else if (s == "CatView" && tool == "rashbrush") {
        onStayingCollider.invoke();
    } else if (isAny(s, {"CatView", "DogView", "BunnyView", "PandaView"}) && tool == "eatingItems") {
        ImageParent = self.parent();
        if (GameObject* plate = world().find("EatingItems")) self.setParent(plate, true);
    } else if (s == "DogView" && tool == "scanner") {
        if (auto* sm = sound()) sm->PlayscanningLoop(true);
        onStayingCollider.invoke();
    } else if (s == "BunnyView" && tool == "Brush") {
        onStayingCollider.invoke();
    } else if (s == "TigerView" && tool == "Shower") {
        if (auto* sm = sound()) sm->PlayShowerLoop(true);
        if (self.childCount() > 0) self.child(0)->setActive(true);
        onStayingCollider.invoke();
    } else if (s == "TigerView" && tool == "Towel") {
        onStayingCollider.invoke();
    } else if (s == "PandaView" && tool == "X") {
        isStayingInCollider = true;
        if (auto* sm = sound()) sm->PlayscanningLoop(true);
        Log::debug("begin");
        onStayingCollider.invoke();
    }
}

void ApplicatorListener::onDrag(const PointerEventData& e) {
    GameObject& self = *gameObject();
    // The pivot sits under the finger, at z = 0.
    self.setPosition({e.world.x, e.world.y, 0});
    if (!isStayingInCollider) return;
    const std::string s = screen();
    const std::string& tool = self.tag();
    if (s == "PandaView" && tool == "X") onExitCollider.invoke();
    else if (s == "TigerView" && (tool == "ToothBrush" || tool == "Sponge")) onEnterCollider.invoke();
}

void ApplicatorListener::onEndDrag(const PointerEventData&) {
    const std::string s = screen();
    GameObject& self = *gameObject();
    const std::string tool = self.tag();
    SoundManager* sm = sound();
    // Most tools end a drag the same way: their loop (if any) off, then the exit list.
    using Loop = void (SoundManager::*)(bool);
    auto exitWith = [&](Loop loopOff) {
        if (loopOff && sm) (sm->*loopOff)(false);
        onExitCollider.invoke();
    };
    if (s == "CatView" && tool == "tweeker") {
        exitWith(nullptr);
    } else if (s == "CatView" && tool == "rashbrush") {
        exitWith(&SoundManager::PlayRubbingLoop);
    } else if (s == "DogView" && tool == "scanner") {
        exitWith(&SoundManager::PlayscanningLoop);
    } else if ((s == "DogView" && tool == "Picker") || (s == "BunnyView" && tool == "Brush")) {
        exitWith(nullptr);
    } else if (s == "TigerView" && tool == "Shower") {
        if (sm) sm->PlayShowerLoop(false);
        if (self.childCount() > 0) self.child(0)->setActive(false);
        onExitCollider.invoke();
    } else if (s == "TigerView" && tool == "Towel") {
        exitWith(&SoundManager::PlayRubbingLoop);
    } else if (s == "TigerView" && tool == "ToothBrush") {
        exitWith(&SoundManager::PlayBrushingLoop);
    } else if (s == "TigerView" && tool == "Sponge") {
        exitWith(&SoundManager::PlaySoapLoop);
    } else if (s == "PandaView" && tool == "X") {
        if (sm) sm->PlayscanningLoop(false);
        onTouchEnd.invoke();
    } else if (isAny(s, {"CatView", "DogView", "BunnyView", "PandaView"}) && tool == "eatingItems") {
        if (ImageParent && world().isAlive(ImageParent)) self.setParent(ImageParent, true);
        onTouchEnd.invoke();
    }
    // Snap-back, whatever matched.
    if (world().isAlive(&self)) {
        self.setLocalPosition(startPosition);
        self.setRotation(startRotation.z);
    }
}

void ApplicatorListener::disableToolBox() {
    if (auto* box = gameObject()->getComponent<BoxCollider2D>()) box->setEnabled(false);
}

void ApplicatorListener::disableBox(GameObject& o) {
    if (auto* box = o.getComponent<BoxCollider2D>()) box->setEnabled(false);
}

void ApplicatorListener::enableImage(GameObject& o) {
    if (auto* img = o.getComponent<Image>()) img->setEnabled(true);
}

void ApplicatorListener::onCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject) contactBegan(*c.gameObject, c.contacts.empty() ? nullptr : &c.contacts[0]);
}
void ApplicatorListener::onTriggerEnter2D(Collider2D& other) { contactBegan(*other.gameObject(), nullptr); }

void ApplicatorListener::onCollisionStay2D(const Collision2D& c) {
    if (c.gameObject) contactPersists(*c.gameObject, c.contacts.empty() ? nullptr : &c.contacts[0]);
}
void ApplicatorListener::onTriggerStay2D(Collider2D& other) { contactPersists(*other.gameObject(), nullptr); }

void ApplicatorListener::onCollisionExit2D(const Collision2D&) { isStayingInCollider = false; }
void ApplicatorListener::onTriggerExit2D(Collider2D&) { isStayingInCollider = false; }

void ApplicatorListener::contactBegan(GameObject& touched, const ContactPoint2D*) {
    const std::string s = screen();
    // Copies: a rule may hide or re-tag objects while it runs.
    const std::string touchedTag = touched.tag();
    const std::string toolTag = gameObject()->tag();
    bool matched = false;
    if (s == "CatView") matched = catRules(touched, touchedTag, toolTag);
    else if (s == "DogView") matched = dogRules(touched, touchedTag, toolTag);
    else if (s == "BunnyView") matched = bunnyRules(touched, touchedTag, toolTag);
    else if (s == "TigerView") matched = tigerRules(touched, touchedTag, toolTag);
    else if (s == "PandaView") matched = pandaRules(touched, touchedTag, toolTag);
    if (matched) onEnterCollider.invoke();
}

bool ApplicatorListener::catRules(GameObject& touched, const std::string& t, const std::string& tool) {
    if (t == "rat" && tool == "rattrap") {
        disableToolBox();
        disableApplicator();
    } else if (t == "trash" && tool == "leaf") {
        disableToolBox();
        disableApplicator();
        setCurrentItem(gameObject()->name());
    } else if (t == "rashes" && tool == "rashbrush") {
        setCurrentItem(touched.name());
    } else if (isAny(t, {"rashgerm1", "rashgerm2", "rashgerm3"}) && tool == "rashcream") {
        disableBox(touched);
        disableApplicator();
        setCurrentItem(t);
    } else if (t == "talebandage" && tool == "bandage") {
        disableBox(touched);
        disableApplicator();
        enableImage(touched);
        if (auto* pm = particles()) pm->showStarParticle(&touched);
        gameObject()->setActive(false);
    } else if (t == "mouth" && isAny(tool, {"meat", "eatingItems", "pizza"})) {
        disableBox(touched);
        disableToolBox();
        disableApplicator();
    } else if (isAny(t, {"Thorn1", "Thorn2", "Thorn3", "Thorn4", "Thorn5"}) && tool == "tweeker") {
        if (t == "Thorn5") Log::debug("plast point done" + touched.name());
        setCurrentItem(t);
    } else if (t == "tray" && tool == "tweeker") {
        setCurrentItem(t);
    } else {
        return false;
    }
    return true;
}

bool ApplicatorListener::dogRules(GameObject& touched, const std::string& t, const std::string& tool) {
    if (t == "scannercheckpoint" && tool == "scanner") {
        disableToolBox();
        disableApplicator();
        disableBox(touched);
    } else if (t == "stomachobjects" && tool == "Picker") {
        disableBox(touched);
        setCurrentItem(touched.name());
    } else if (t == "trash" && tool == "Picker") {
        setCurrentItem(t);
    } else if ((t == "InjectionHitPoint" && tool == "Injection") || (t == "MedicineMouthPoint" && tool == "Medicine")) {
        disableBox(touched);
        disableToolBox();
        disableApplicator();
    } else if (t == "Cut" && tool == "Plaster") {
        disableBox(touched);
        disableToolBox();
        setCurrentItem(touched.name());
        disableApplicator();
    } else if (t == "mouth" && isAny(tool, {"meat", "eatingItems"})) {
        disableBox(touched);
        disableToolBox();
        disableApplicator();
    } else {
        return false;
    }
    return true;
}

bool ApplicatorListener::bunnyRules(GameObject& touched, const std::string& t, const std::string& tool) {
    if (isAny(t, {"RightEye", "LeftEye"}) && tool == "EyeDropper") {
        disableApplicator();
        disableBox(touched);
        setCurrentItem(t);
    } else if ((t == "InjectionHitPoint" && tool == "Injection") || (t == "MirrorCheckPoint" && tool == "Mirror") ||
               (t == "mouth" && tool == "eatingItems")) {
        disableBox(touched);
        disableToolBox();
        disableApplicator();
    } else if (t == "Pimple" && tool == "Brush") {
        setCurrentItem(touched.name());
    } else if (t == "Plate" && tool == "Spoon") {
        disableBox(touched);
        setCurrentItem(t);
    } else if (t == "mouth" && tool == "Spoon") {
        disableBox(touched);
        setCurrentItem(t);
        disableApplicator();
    } else {
        return false;
    }
    return true;
}

bool ApplicatorListener::tigerRules(GameObject& touched, const std::string& t, const std::string& tool) {
    if ((t == "MirrorCheckPoint" && tool == "Mirror") || (t == "LotionAbovePoint" && tool == "Lotion")) {
        disableBox(touched);
        disableToolBox();
        disableApplicator();
    } else if (t == "TeethDirt" && tool == "DirtPicker") {
        disableBox(touched);
        // The piece falls, then goes.
        if (auto* body = touched.getComponent<Rigidbody2D>()) {
            body->setGravityScale(1);
            body->setConstraints(constraintsNone);
            body->wakeUp();
        }
        world().destroy(&touched, 3.0f);
    } else if (t == "Paste" && tool == "Shower") {
        world().destroy(&touched);
    } else if (t == "WaterVapors" && tool == "Towel") {
        // no effect of its own: the hook list does the work
    } else {
        return false;
    }
    return true;
}

bool ApplicatorListener::pandaRules(GameObject& touched, const std::string& t, const std::string& tool) {
    if (t == "Crack" && tool == "X") {
        if (auto* c = touched.getComponent<Collider2D>()) c->setEnabled(false);
        if (auto* c = gameObject()->getComponent<Collider2D>()) c->setEnabled(false);
    } else if (isAny(t, {"Bone1", "Bone2", "Bone3", "Bone4", "Bone5"}) && tool == t) {
        Log::debug("bone " + t.substr(4));
        gameObject()->setActive(false);
        enableImage(touched);
        if (auto* pm = particles()) pm->showStarParticle(&touched);
        disableBox(touched);
    } else if (t == "HeadBandage" && tool == t) {
        disableBox(touched);
        if (auto* pm = particles()) pm->showPointingParticle(&touched);
        gameObject()->setActive(false);
        enableImage(touched);
    } else if (t == "ArmBandage" && tool == t) {
        disableBox(touched);
        gameObject()->setActive(false);
        enableImage(touched);
        if (auto* pm = particles()) pm->showPointingParticle(&touched);
    } else if (t == "MedicineMouthPoint" && tool == "Medicine") {
        disableBox(touched);
        disableToolBox();
        disableApplicator();
    } else if (t == "Plate" && tool == "Spoon") {
        disableBox(touched);
        setCurrentItem(t);
    } else if (t == "mouth" && tool == "Spoon") {
        disableBox(touched);
        setCurrentItem(t);
        disableApplicator();
    } else if (t == "mouth" && tool == "eatingItems") {
        disableBox(touched);
        disableToolBox();
        disableApplicator();
    } else {
        return false;
    }
    return true;
}

void ApplicatorListener::contactPersists(GameObject& touched, const ContactPoint2D* first) {
    if (screen() != "TigerView") return;
    const std::string& t = touched.tag();
    const std::string& tool = gameObject()->tag();
    GameManager* gm = GameManager::instance();
    if ((t == "TeethUpperDirt" || t == "TeethLowerDirt") && tool == "ToothBrush") {
        setCurrentItem(t);
        if (gm && first) gm->contact = *first;
        isStayingInCollider = true;
    } else if (t == "TigerBody" && tool == "Sponge") {
        if (gm && first) gm->contact = *first;
        isStayingInCollider = true;
    }
}

PAW_REGISTER_CLASS(ApplicatorListener)

}  // namespace paw::game
