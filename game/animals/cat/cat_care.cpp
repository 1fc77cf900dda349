// SPDX-License-Identifier: MIT
#include "game/animals/cat/cat_care.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_service.h"
#include "game/shell/game_manager.h"
#include "game/shell/pref_keys.h"
#include "game/treatment/applicator_listener.h"
#include "game/treatment/screen_helpers.h"

namespace paw::game {

namespace {
// Drives the cat's treatment as a chain of timed steps: a tool slides in, its listener step
// switches input on, a collision handler reads currentItem() and acts, and the last contact sends
// the tool out and schedules the next one. Trap, leaves, thorns, brush, cream and bandage follow
// in that order, and the plate is brought by a derived screen. Progress is kept in the counters
// for leaves, thorns, rashes and cream strokes, which this code raises but does not reset. The
// steps are timed by delay and do not wait for a tween to report its end, so a delay has to cover
// the move before it.
GameObject* objectOf(Image* image) { return image ? image->gameObject() : nullptr; }
// A null object and an object without children both give null, so callers pass the result on
// without a test of their own.
GameObject* firstChild(GameObject* o) { return o && o->childCount() > 0 ? o->child(0) : nullptr; }
GameObject* firstChild(Image* image) { return firstChild(objectOf(image)); }
/// 1..5 for "Thorn1" ... "Thorn5", else 0.
int thornNumber(const std::string& item) {
    // The size test comes first so that item[5] exists. "Thorn3" gives '3' - '0' = 3, while
    // "Thorn6", "Thorn12" and "tray" give 0, which callers read as no thorn.
    if (item.size() == 6 && item.rfind("Thorn", 0) == 0 && item[5] >= '1' && item[5] <= '5') return item[5] - '0';
    return 0;
}
}  // namespace

// The lambda runs once, on the first call, and later calls return the same table. Steps and
// handlers are found by name, so a new one has to be listed here as well as declared in the class.
const ClassInfo& CatCare::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<CatCare>("CatCare").base<TreatmentScreen>();
        // Each tool's stretch: the tool and its two anchors, under the template's names.
        PAW_STRETCH(b, CatCare, ratTrap);
        PAW_STRETCH(b, CatCare, trash);
        // These two tools have anchors that are not named after the tool (tweekerStartPoint, not
        // TweekerToolStartPoint), so the names are spelled out.
        ToolStretch::declare(b, &CatCare::TweekerTool, "TweekerTool", "tweekerStartPoint", "tweekerEndPoint");
        ToolStretch::declare(b, &CatCare::Tray, "Tray", "TrayStartPosition", "TrayEndPosition");
        PAW_STRETCH(b, CatCare, rashRemover);
        PAW_STRETCH(b, CatCare, rashCream);
        PAW_STRETCH(b, CatCare, bandage);
        // Optional, in line with the meat fields further down, which use field where most
        // treatment objects use require.
        ToolStretch::declareOptional(b, &CatCare::meatPlate, "meatPlate", "plateStartPoint", "plateEndPoint");
        // The shell's members under the cat's names, then the rest of both cat screens.
        TreatmentScreen::shellTable(b, "catFace", "Cat");
        TreatmentScreen::entranceTable(b, "cat");
        // The faceExpressions and catEyeClose entries go through two member pointers because their
        // data sits inside the faces object, not directly in this class.
        return static_cast<ClassInfo>(b.require(PAW_NAMED(CatCare, Face))
                                      .require(PAW_NAMED(CatCare, tale))
                                      .require("faceExpressions", &CatCare::faces, &Faces::sprites).names(AssetKind::sprite)
                                      .field("catEyeClose", &CatCare::faces, &Faces::closedEyes)
                                      .require(PAW_NAMED(CatCare, mouth))
                                      .require(PAW_NAMED(CatCare, ratTrapPointingPoint))
                                      .require(PAW_NAMED(CatCare, rat))
                                      .require(PAW_NAMED(CatCare, trapedRat)).names(AssetKind::sprite)
                                      .field(PAW_NAMED(CatCare, trapArrow))
                                      .require(PAW_NAMED(CatCare, leaf1))
                                      .require(PAW_NAMED(CatCare, leaf2))
                                      .require(PAW_NAMED(CatCare, leaf3))
                                      .require(PAW_NAMED(CatCare, leaf4))
                                      .require(PAW_NAMED(CatCare, leaf5))
                                      .require(PAW_NAMED(CatCare, leaf6))
                                      .require(PAW_NAMED(CatCare, leaf7))
                                      .require(PAW_NAMED(CatCare, leaf8))
                                      .require(PAW_NAMED(CatCare, leafUpperEndPoint))
                                      .require(PAW_NAMED(CatCare, leafLowerPoint))
                                      .field(PAW_NAMED(CatCare, leafHand))
                                      .field(PAW_NAMED(CatCare, leafHandEndPoint))
                                      .require(PAW_NAMED(CatCare, TweekerSprite)).names(AssetKind::sprite)
                                      .require(PAW_NAMED(CatCare, WoodWounds))
                                      .require(PAW_NAMED(CatCare, thornRash1))
                                      .require(PAW_NAMED(CatCare, thornRash2))
                                      .require(PAW_NAMED(CatCare, thornRash3))
                                      .require(PAW_NAMED(CatCare, thornRash4))
                                      .require(PAW_NAMED(CatCare, thornRash5))
                                      .require(PAW_NAMED(CatCare, TrayWoods))
                                      .field(PAW_NAMED(CatCare, tweekerHand))
                                      .field(PAW_NAMED(CatCare, trayHand))
                                      .field(PAW_NAMED(CatCare, trayHandEndPoint))
                                      .require(PAW_NAMED(CatCare, rashBrush))
                                      .require(PAW_NAMED(CatCare, rashBrushEndPoint))
                                      .require(PAW_NAMED(CatCare, rash1))
                                      .require(PAW_NAMED(CatCare, rash2))
                                      .require(PAW_NAMED(CatCare, rash3))
                                      .require(PAW_NAMED(CatCare, rash4))
                                      .field(PAW_NAMED(CatCare, rashArrow1))
                                      .field(PAW_NAMED(CatCare, rashArrow2))
                                      .field(PAW_NAMED(CatCare, rashArrow3))
                                      .field(PAW_NAMED(CatCare, rashArrow4))
                                      .require(PAW_NAMED(CatCare, rashCream1StartPoint))
                                      .require(PAW_NAMED(CatCare, rashCream2StartPoint))
                                      .require(PAW_NAMED(CatCare, rashCream3StartPoint))
                                      .require(PAW_NAMED(CatCare, rashCream1EndPoint))
                                      .require(PAW_NAMED(CatCare, rashCream2EndPoint))
                                      .require(PAW_NAMED(CatCare, rashCream3EndPoint))
                                      .require(PAW_NAMED(CatCare, rashgerm1))
                                      .require(PAW_NAMED(CatCare, rashgerm2))
                                      .require(PAW_NAMED(CatCare, rashgerm3))
                                      .require(PAW_NAMED(CatCare, rashgermcream1))
                                      .require(PAW_NAMED(CatCare, rashgermcream2))
                                      .require(PAW_NAMED(CatCare, rashgermcream3))
                                      .require(PAW_NAMED(CatCare, taleBandage))
                                      .require(PAW_NAMED(CatCare, taleBandageOutPoint))
                                      .require(PAW_NAMED(CatCare, swelled))
                                      .field(PAW_NAMED(CatCare, bandageHand))
                                      .field(PAW_NAMED(CatCare, bandageHandEndPoint))
                                      .field(PAW_NAMED(CatCare, meat))
                                      .field(PAW_NAMED(CatCare, meatEatingPoint))
                                      .field(PAW_NAMED(CatCare, meatEatingPoint1))
                                      .field(PAW_NAMED(CatCare, meatEatingPoint2))
                                      .field(PAW_NAMED(CatCare, meatEatingPoint3))
                                      // Steps, scheduled by name.
                                      .step(PAW_NAMED(CatCare, ratTrapComesInn))
                                      .step(PAW_NAMED(CatCare, makingRatListenerOn))
                                      .step(PAW_NAMED(CatCare, trapShaking))
                                      .step(PAW_NAMED(CatCare, stopTrapShaking))
                                      .step(PAW_NAMED(CatCare, ratTrapGoesout))
                                      .step(PAW_NAMED(CatCare, trashComesInn))
                                      .step(PAW_NAMED(CatCare, makingTrashListenerOn))
                                      .step(PAW_NAMED(CatCare, trashGoesout))
                                      .step(PAW_NAMED(CatCare, tweekerComesInn))
                                      .step(PAW_NAMED(CatCare, tweekerListenerOn))
                                      .step(PAW_NAMED(CatCare, CheckingTrayCollision))
                                      .step(PAW_NAMED(CatCare, rashRemoverComesInn))
                                      .step(PAW_NAMED(CatCare, rashBrushListenerOn))
                                      .step(PAW_NAMED(CatCare, rashRemoverGoesout))
                                      .step(PAW_NAMED(CatCare, rashCreamComesInn))
                                      .step(PAW_NAMED(CatCare, rashCreamListenerOn))
                                      .step(PAW_NAMED(CatCare, rashCreamMovement1))
                                      .step(PAW_NAMED(CatCare, rashCreamMovement2))
                                      .step(PAW_NAMED(CatCare, rashCreamMovement3))
                                      .step(PAW_NAMED(CatCare, rashCreamGoesToTable))
                                      .step(PAW_NAMED(CatCare, rashCreamGoesout))
                                      .step(PAW_NAMED(CatCare, bandageComesInn))
                                      .step(PAW_NAMED(CatCare, bandageListenerOn))
                                      .step(PAW_NAMED(CatCare, meatPlateListenerOn))
                                      .step(PAW_NAMED(CatCare, meatEating1))
                                      .step(PAW_NAMED(CatCare, meatEating2))
                                      .step(PAW_NAMED(CatCare, meatEating3))
                                      .step(PAW_NAMED(CatCare, meatPlateGoesout))
                                      .step(PAW_NAMED(CatCare, taleBandgeGoesOut))
                                      // Handlers, called through the tools' hook lists.
                                      .handler(PAW_NAMED(CatCare, OnCollisionWithRatTrap))
                                      .handler(PAW_NAMED(CatCare, OnCollisionWithTrash))
                                      .handler(PAW_NAMED(CatCare, tweekerBeginDrag))
                                      .handler(PAW_NAMED(CatCare, tweekerCollision))
                                      .handler(PAW_NAMED(CatCare, tweekerEndDrag))
                                      .handler(PAW_NAMED(CatCare, rashBrushBeginDrag))
                                      .handler(PAW_NAMED(CatCare, onCollisionWithRashBrush))
                                      .handler(PAW_NAMED(CatCare, rashBrushEndDrag))
                                      .handler(PAW_NAMED(CatCare, OnCollisionWithRashCream))
                                      .handler(PAW_NAMED(CatCare, onCollisionWithBandage))
                                      .handler(PAW_NAMED(CatCare, OnCollisionWithMeat)));
    }();
    return info;
}

// A derived screen's constructor runs after this one and can still change these shell values
// before the treatment starts.
CatCare::CatCare() {
    shell_.currentSceneName = "CatView";  // the applicator's cat rules, for both cat screens
    shell_.stepG = asStep(&CatCare::taleBandgeGoesOut);
    shell_.T3 = 1.2f;
    shell_.T4 = 1.5f;
    shell_.lastNextWrite = ShellValues::Progress::animalSelected;
    shell_.animalSound = &SoundManager::PlayCatSound;
    // Entry of the chain: from the trap on, the steps schedule one another.
    shell_.firstStep = asStep(&CatCare::ratTrapComesInn);
}

// --- the entrance ------------------------------------------------------------------------

void CatCare::setUpContents() {
    animalFaceMovement({{Face, -3.0f, 2.0f}, {tale, 4.0f, 2.0f}});
    bottomTablePositioning();
}

// --- stretch 0: rat trap -------------------------------------------------------------------

void CatCare::ratTrapComesInn() {
    // The listener step is due after 0.5 s, the length of the slide, so the applicator is switched
    // on when the trap has arrived. A longer slide needs a longer delay.
    toolComesIn(ratTrap, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&CatCare::makingRatListenerOn), .after = 0.5f});
}

void CatCare::makingRatListenerOn() {
    show(trapArrow);
    enableApplicator(ratTrap.tool, true);
}

void CatCare::OnCollisionWithRatTrap() {
    alertFace();
    show(trapArrow, false);
    // The trap needs 0.5 s to reach the pointing point and trapShaking is due after the same 0.5
    // s, so the sprite change happens at the rat and not on the way.
    MoveAction(ratTrap.tool, ratTrapPointingPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&CatCare::trapShaking, 0.5f);
}

void CatCare::trapShaking() {
    if (auto* sm = sound()) {
        sm->PlayScannerSound();
        sm->PlayCatCryingSound();
    }
    // The loose rat is hidden and the trap gets its new sprite in the same step, so the two
    // pictures are not seen side by side.
    show(rat, false);
    setSprite(ratTrap.tool, trapedRat);
    ShakeAction(ratTrap.tool);
    invoke(&CatCare::stopTrapShaking, 3.0f);
}

// The pause is given the whole object, not one tween, so it must come before MoveAction; in the
// other order it would hold the new move too. The afterTrapStopped hook runs at once, while the
// trap is still travelling to its end point.
void CatCare::stopTrapShaking() {
    if (ratTrap.tool) world().service<TweenService>().pause(*ratTrap.tool);  // the shake stops; the move below still runs
    MoveAction(ratTrap.tool, ratTrap.endPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&CatCare::ratTrapGoesout, 0.5f);
    afterTrapStopped();
}

void CatCare::ratTrapGoesout() {
    restingFace();
    toolGoesOut(ratTrap, 0.5f, Ease::easeInBack);
    ratTrapStretchDone();
    // The mode is not tested here: careerLevelEnds receives this step, and the trash is scheduled
    // right after it in either case.
    careerLevelEnds(&CatCare::ratTrapGoesout);
    invoke(&CatCare::trashComesInn, 0.5f);
}

// --- stretch 1: leaves -------------------------------------------------------------------------

void CatCare::trashComesInn() {
    toolComesIn(trash, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&CatCare::makingTrashListenerOn), .after = 0.5f});
}

void CatCare::makingTrashListenerOn() {
    // The trash is the target here, not the dragged tool, so it gets its collider and no
    // applicator. Its handler learns from currentItem() which leaf has arrived.
    enableCollider(trash.tool, true);
    showHint(leafHand, leafHandEndPoint);
}

// Compares with the object's own name(), not with the member's name. Unset leaves are skipped, the
// first match wins, and an item that is no leaf gives null.
GameObject* CatCare::leafNamed(const std::string& name) const {
    for (GameObject* leaf : {leaf1, leaf2, leaf3, leaf4, leaf5, leaf6, leaf7, leaf8}) {
        if (leaf && leaf->name() == name) return leaf;
    }
    return nullptr;
}

void CatCare::OnCollisionWithTrash() {
    // The hint goes before the lookup, so a contact with something other than a leaf still hides
    // it, but moves and counts nothing.
    hideHint(leafHand);
    GameObject* leaf = leafNamed(currentItem());
    if (!leaf) return;
    MoveAction(leaf, leafUpperEndPoint, 0.3f, Ease::linear, LoopType::none);
    startRoutine(leafGoesInn(leaf));
}

// The routine outlives the handler that starts it, so it holds the leaf by Handle, which can be
// tested after the wait; a raw pointer could not show that the object is gone. Several leaves may
// be under way at once, each in its own routine, and they share leafCount.
Routine CatCare::leafGoesInn(Handle<GameObject> leaf) {
    // Equals the 0.3 s lift started in OnCollisionWithTrash. With a shorter wait the drop would
    // begin while the leaf is still rising.
    co_await wait(0.3f);
    if (!leaf) co_return;  // destroyed on its way up
    // Into the trash, behind the trash's own front.
    leaf->setParent(trash.tool, true);
    leaf->setSiblingIndex(0);
    if (auto* sm = sound()) sm->PlayTrashSound();
    MoveAction(leaf.get(), leafLowerPoint, 0.5f, Ease::linear, LoopType::none);
    ++leafCount;
    Log::debug("value is" + std::to_string(leafCount));
    // The count is raised before the test, so the eighth leaf gives 8 > 7 and ends the stretch.
    // The 0.5 s delay lets that leaf finish its drop before the trash leaves, while lastLeafIn
    // runs immediately.
    if (leafCount > 7) {
        invoke(&CatCare::trashGoesout, 0.5f);
        lastLeafIn();
    }
}

void CatCare::trashGoesout() {
    toolGoesOut(trash, 0.5f, Ease::easeInBack);  // with the leaves inside
    leafStretchDone();
    careerLevelEnds(&CatCare::trashGoesout);
    invoke(&CatCare::tweekerComesInn, 0.5f);
}

// --- stretch 2: thorns -------------------------------------------------------------------------

void CatCare::tweekerComesInn() {
    toolComesIn(TweekerTool, {.time = 0.5f, .ease = Ease::easeInBounce, .next = asStep(&CatCare::tweekerListenerOn), .after = 0.6f});
}

void CatCare::tweekerListenerOn() { enableApplicator(TweekerTool.tool, true); }

void CatCare::tweekerBeginDrag() {
    // A drag starts without a thorn, so one picked up in an earlier drag cannot be counted in this
    // one.
    thornHeld_ = false;
    if (!TweekerSprite.empty()) setSprite(TweekerTool.tool, TweekerSprite[0]);
}

// Handles thorns and the tray alike. For "tray" thornNumber gives 0, so pickedThorn is skipped and
// thornHeld_ keeps the value set by the thorn touched earlier in the drag, which is what the
// delivery check relies on.
void CatCare::tweekerCollision() {
    hideHint(tweekerHand);
    alertFace();
    if (TweekerSprite.size() > 1) setSprite(TweekerTool.tool, TweekerSprite[1]);
    MoveAction(Tray.tool, Tray.endPoint, 1.0f, Ease::linear, LoopType::none);
    if (int n = thornNumber(currentItem())) pickedThorn(n);
}

void CatCare::pickedThorn(int n) {
    thornHeld_ = true;
    showHint(trayHand, trayHandEndPoint);
    if (auto* sm = sound()) sm->PlayCatCryingSound();
    // Thorns are numbered from 1 and the list from 0: "Thorn4" hides WoodWounds[3] and closes the
    // colliders of the others. The size test covers a list shorter than the thorn's number.
    const std::size_t held = static_cast<std::size_t>(n - 1);
    if (held < WoodWounds.size()) show(WoodWounds[held], false);  // now in the tweezers
    for (std::size_t i = 0; i < WoodWounds.size(); ++i) {
        if (i != held) enableCollider(WoodWounds[i], false);  // one thorn at a time
    }
}

void CatCare::tweekerEndDrag() {
    hideHint(trayHand);
    restingFace();
    MoveAction(Tray.tool, Tray.startPoint, 1.0f, Ease::linear, LoopType::none);
    if (!TweekerSprite.empty()) setSprite(TweekerTool.tool, TweekerSprite[0]);
    // Undoes the closing in pickedThorn for the whole list. It belongs to the end of the drag, not
    // to the delivery, because a thorn can also be let go away from the tray.
    for (GameObject* thorn : WoodWounds) enableCollider(thorn, true);
    // Comes last, since it may end the stretch: by then the face, the tray and the tweezers'
    // sprite are already on their way back to rest.
    CheckingTrayCollision();
}

void CatCare::CheckingTrayCollision() {
    // The current item is whatever the tweezers touched last, maybe in an earlier drag,
    // so "tray" alone does not mean a thorn arrived: a delivery also needs a thorn
    // picked up in this drag. Empty visits to the tray and drags into the air count nothing.
    const std::string item = currentItem();
    const bool delivered = item == "tray" && thornHeld_;
    // Cleared once its value has been used, and before the branches, so one pickup counts for one
    // delivery at most.
    thornHeld_ = false;
    if (delivered && TrayCounter <= 5) {
        if (auto* sm = sound()) sm->PlayCollisionSound();
        // The counter is also the index of the next piece on the tray, so it is read before it is
        // raised: at 2, TrayWoods[2] is shown and the counter becomes 3.
        if (static_cast<std::size_t>(TrayCounter) < TrayWoods.size()) show(TrayWoods[static_cast<std::size_t>(TrayCounter)]);
        ++TrayCounter;
        Log::debug("traycounter is " + std::to_string(TrayCounter));
    } else if (int n = thornNumber(item)) {
        // Let go away from the tray: the thorn goes back into the paw.
        if (static_cast<std::size_t>(n - 1) < WoodWounds.size()) show(WoodWounds[static_cast<std::size_t>(n - 1)]);
    }
    // The test stands outside the delivery branch and runs at the end of each drag. Switching the
    // applicator off is what keeps another drag from starting the ending again. The brush follows
    // after 1 s, when the 0.5 s exit is long over.
    if (TrayCounter == 5) {
        enableApplicator(TweekerTool.tool, false);
        for (Image* mark : {thornRash1, thornRash2, thornRash3, thornRash4, thornRash5}) FadeOutAction(mark);
        pointAt(faceObject);
        toolGoesOut(TweekerTool, 0.5f, Ease::easeInBack);
        invoke(&CatCare::rashRemoverComesInn, 1.0f);
        Log::debug("Level3 Done");
        careerLevelEnds(&CatCare::CheckingTrayCollision);
    }
}

// --- stretch 3: rash brush ---------------------------------------------------------------------

void CatCare::rashRemoverComesInn() {
    toolComesIn(rashRemover, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&CatCare::rashBrushListenerOn), .after = 0.5f, .sound = false});
}

void CatCare::rashBrushListenerOn() {
    for (Image* arrow : {rashArrow1, rashArrow2, rashArrow3, rashArrow4}) show(objectOf(arrow));
    enableApplicator(rashBrush, true);
}

// An arrow has two switches. The drag toggles its image here, while its object is hidden in
// onCollisionWithRashBrush once the rash is gone. Enabling the four images therefore does not
// bring back a finished arrow.
void CatCare::rashBrushBeginDrag() {
    for (Image* arrow : {rashArrow1, rashArrow2, rashArrow3, rashArrow4}) enableImage(arrow, true);
}

void CatCare::rashBrushEndDrag() {
    for (Image* arrow : {rashArrow1, rashArrow2, rashArrow3, rashArrow4}) enableImage(arrow, false);
}

// The index is written on a match alone and counts from 1: "Rash3" sets 3 and returns rash3.
// Callers set it beforehand and test the returned pointer, which is also null when the matching
// rash is unset.
Image* CatCare::rashNamed(const std::string& name, int& index) const {
    Image* const rashes[] = {rash1, rash2, rash3, rash4};
    const char* names[] = {"Rash1", "Rash2", "Rash3", "Rash4"};
    for (int i = 0; i < 4; ++i) {
        if (name == names[i]) {
            index = i + 1;
            return rashes[i];
        }
    }
    return nullptr;
}

void CatCare::onCollisionWithRashBrush() {
    int n = 0;
    Image* rash = rashNamed(currentItem(), n);
    if (!rash) return;
    SoundManager* sm = sound();
    if (sm) sm->PlayRubbingLoop(true);
    colorDecreases(rash, 0.2f);
    // In float arithmetic, taking 0.2 from 1 five times leaves about 0.00000003 and not 0, so the
    // sixth contact is the one that gets past this test.
    if (rash->color.a > 0) return;  // six contacts from full opacity; each must begin anew
    if (sm) sm->PlayRubbingLoop(false);
    show(firstChild(rash), false);
    // Each rash's own arrow goes with it, so the next drag points only at rashes left.
    Image* const arrows[] = {rashArrow1, rashArrow2, rashArrow3, rashArrow4};
    // The number counts from 1, the array from 0: "Rash2" gives n = 2 and hides rashArrow2 at
    // index 1.
    show(objectOf(arrows[n - 1]), false);
    // With its collider off, a cleared rash gets no further contacts and cannot raise rashCounter
    // a second time.
    enableCollider(rash->gameObject(), false);
    star(rash->gameObject());
    ++rashCounter;
    Log::debug("valie is" + std::to_string(rashCounter));
    if (rashCounter >= 4) rashBrushPositioning();
}

// The brush takes 0.5 s to its end point and the remover leaves after 0.7 s, so the brush has been
// back for 0.2 s by then. The applicator goes off first, so that a drag does not compete with the
// move.
void CatCare::rashBrushPositioning() {
    enableApplicator(rashBrush, false);
    MoveAction(rashBrush, rashBrushEndPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&CatCare::rashRemoverGoesout, 0.7f);
}

// Brush, cream and bandage belong to one stretch, so this exit, unlike those of the trap, the
// leaves and the thorns, does not call careerLevelEnds.
void CatCare::rashRemoverGoesout() {
    toolGoesOut(rashRemover, 0.5f, Ease::easeInBack);
    invoke(&CatCare::rashCreamComesInn, 0.6f);
}

// --- stretch 3: rash cream ---------------------------------------------------------------------

void CatCare::rashCreamComesInn() {
    toolComesIn(rashCream, {.time = 1.0f, .ease = Ease::linear, .next = asStep(&CatCare::rashCreamListenerOn), .after = 1.0f});
}

// The collider and the hint open together. OnCollisionWithRashCream hides the hint again when the
// tube reaches the spot.
void CatCare::openCreamSpot(GameObject* spot, Image* stroke) {
    enableCollider(spot, true);
    show(firstChild(stroke));  // the stroke's hint
}

// Opens the first patch alone; rashCreamGoesToTable opens the second and the third as the strokes
// are finished.
void CatCare::rashCreamListenerOn() {
    openCreamSpot(rashCream1StartPoint, rashgermcream1);
    enableApplicator(rashCream.tool, true);
}

void CatCare::OnCollisionWithRashCream() {
    const std::string item = currentItem();
    struct Patch {
        const char* tag;
        Image* stroke;
        GameObject* start;
        void (CatCare::*movement)();
    };
    // One row ties a patch's tag to its stroke, its starting spot and its movement step, so the
    // handler needs no branch per patch. An item without a row here changes nothing.
    const Patch patches[] = {
        {"rashgerm1", rashgermcream1, rashCream1StartPoint, &CatCare::rashCreamMovement1},
        {"rashgerm2", rashgermcream2, rashCream2StartPoint, &CatCare::rashCreamMovement2},
        {"rashgerm3", rashgermcream3, rashCream3StartPoint, &CatCare::rashCreamMovement3},
    };
    for (const Patch& p : patches) {
        if (item != p.tag) continue;
        show(firstChild(p.stroke), false);
        // The tube is first brought to the exact start of the stroke, wherever it touched the
        // patch. The movement step waits for these 0.5 s, or the stroke would begin from the wrong
        // place.
        MoveAction(rashCream.tool, p.start, 0.5f, Ease::linear, LoopType::none);
        invoke(p.movement, 0.5f);
        return;
    }
}

// The stroke lasts 1 s and the way back starts after 1.1 s, so the tube reaches the end of the
// patch before it turns round.
void CatCare::rashCreamMovement1() {
    MoveAction(rashCream.tool, rashCream1EndPoint, 1.0f, Ease::linear, LoopType::none);
    FillInAction(rashgermcream1);  // the stroke fills as the tube passes
    invoke(&CatCare::rashCreamGoesToTable, 1.1f);
}

void CatCare::rashCreamMovement2() {
    MoveAction(rashCream.tool, rashCream2EndPoint, 1.0f, Ease::linear, LoopType::none);
    FillInAction(rashgermcream2);
    invoke(&CatCare::rashCreamGoesToTable, 1.1f);
}

// This stroke takes 1.3 s and the way back is due after the same 1.3 s, without the 0.1 s to spare
// of the other two. Change both numbers together.
void CatCare::rashCreamMovement3() {
    MoveAction(rashCream.tool, rashCream3EndPoint, 1.3f, Ease::linear, LoopType::none);
    FillInAction(rashgermcream3);
    invoke(&CatCare::rashCreamGoesToTable, 1.3f);
}

void CatCare::rashCreamGoesToTable() {
    enableApplicator(rashCream.tool, true);
    MoveAction(rashCream.tool, rashCream.endPoint, 0.5f, Ease::linear, LoopType::none);
    // was holds the count before this stroke. After the first stroke it is 0 and the second patch
    // opens; after the second the counter is 2 and the third opens; after the third it is 3 and
    // the cream ends.
    const int was = tubeCounter++;
    // The patches open one at a time, each after the tube is back from the last.
    if (was == 0) openCreamSpot(rashCream2StartPoint, rashgermcream2);
    if (tubeCounter == 2) openCreamSpot(rashCream3StartPoint, rashgermcream3);
    if (tubeCounter >= 3) {
        // Must follow the enableApplicator call at the top of this method, which switches the tube
        // on after each stroke, the last included.
        enableApplicator(rashCream.tool, false);
        Log::debug("there");
        for (Image* img : {rashgerm1, rashgerm2, rashgerm3, rashgermcream1, rashgermcream2, rashgermcream3}) FadeOutAction(img);
        // The fades get 1.5 s before the stars appear and the tube leaves.
        invoke(&CatCare::rashCreamGoesout, 1.5f);
    }
}

void CatCare::rashCreamGoesout() {
    for (Image* patch : {rashgerm1, rashgerm2, rashgerm3}) star(objectOf(patch));
    toolGoesOut(rashCream, 0.5f, Ease::easeInBack);
    invoke(&CatCare::bandageComesInn, 0.6f);
}

// --- stretch 3: bandage ------------------------------------------------------------------------

void CatCare::bandageComesInn() {
    toolComesIn(bandage, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&CatCare::bandageListenerOn), .after = 0.5f});
}

// The bandage's collision leads on to onCollisionWithBandage, which CareerCatView overrides to
// bring the plate, so a derived screen can choose what follows.
void CatCare::bandageListenerOn() { toolReady(bandage.tool, bandageHand, bandageHandEndPoint); }

// --- the meat plate ----------------------------------------------------------------------------

void CatCare::bringMeatPlate() {
    toolComesIn(meatPlate, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&CatCare::meatPlateListenerOn), .after = 0.5f});
}

// The meat is what gets dragged, so the applicator is switched on for it and not for the plate.
void CatCare::meatPlateListenerOn() { enableApplicator(meat, true); }

// Bundles what the eating methods need: the plate, the food, the three bite steps in order and the
// step that takes the plate away. It is built afresh on each call, so it reflects the members as
// they are at that moment.
CatCare::EatingRoute CatCare::meatRoute() const {
    return {meatPlate.tool, meat, {asStep(&CatCare::meatEating1), asStep(&CatCare::meatEating2), asStep(&CatCare::meatEating3)},
            asStep(&CatCare::meatPlateGoesout)};
}

void CatCare::startEating(const EatingRoute& route) {
    if (auto* sm = sound()) sm->PlayBiteSound();
    // The food can no longer be dragged from here on, because the moves to the mouth and between
    // the bites now control its position.
    enableApplicator(route.food, false);
    MoveAction(route.food, meatEatingPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(route.bites[0], 0.7f);
}

// Expects n from 0 to 2, which is not checked: points has three entries.
void CatCare::eatingBite(const EatingRoute& route, int n) {
    // Each bite starts its own fill-out; they overlap and empty the food in about 1 s.
    // The last bite makes no sound.
    GameObject* const points[] = {meatEatingPoint1, meatEatingPoint2, meatEatingPoint3};
    FillOutAction(route.food ? route.food->getComponent<Image>() : nullptr);
    if (n < 2) {
        if (auto* sm = sound()) sm->PlayBiteSound();
    }
    MoveAction(route.food, points[n], 0.5f, Ease::easeInBack, LoopType::none);
    // Bite 0 schedules bites[1], bite 1 schedules bites[2], and bite 2 schedules plateOut. The
    // test on n also keeps n + 1 within the three steps.
    invoke(n < 2 ? route.bites[n + 1] : route.plateOut, 0.7f);
}

void CatCare::plateGoesOut(const EatingRoute& route) {
    // The route names the plate to move, but the target is the meatPlate anchor whichever plate
    // that is.
    MoveAction(route.plate, meatPlate.startPoint, 0.5f, Ease::easeInBack, LoopType::none);
    // Named through the base class, yet the call reaches the derived screen's override, which
    // decides how the treatment ends. The 0.6 s cover the plate's 0.5 s exit.
    invoke(&TreatmentScreen::toolsCompleted, 0.6f);
}

// Steps and handlers take no arguments, so these small methods supply the route and the bite's
// number to the shared ones above.
void CatCare::OnCollisionWithMeat() { startEating(meatRoute()); }
void CatCare::meatEating1() { eatingBite(meatRoute(), 0); }
void CatCare::meatEating2() { eatingBite(meatRoute(), 1); }
void CatCare::meatEating3() { eatingBite(meatRoute(), 2); }
void CatCare::meatPlateGoesout() { plateGoesOut(meatRoute()); }

// --- the treatment card's bandage-off step -------------------------------------------------------

void CatCare::taleBandgeGoesOut() {
    show(swelled, false);
    if (auto* sm = sound()) sm->PlayToolComesSound();
    takeBandagesOff({{taleBandage, taleBandageOutPoint}});
}

}  // namespace paw::game
