// SPDX-License-Identifier: MIT
#include "game/animals/dog/dog_view.h"

#include <array>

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

// Runs the dog's treatment as a chain of short steps, each scheduling the next with a delay that
// covers the movement it has just started: scan, stomach, injection, medicine, plasters, then the
// shell's feeding. Where the player must act, the chain stops after enabling a tool and goes on
// from that tool's contact or drag handler. The table here ties the names of fields, steps and
// handlers to members, and the constructor gives the shell its settings and the first step of each
// career level. The stomach part is a loop, run once for each of six things, with its state held
// in the parent of each thing, in delivering_ and in itemsPick. The plaster part counts with
// plasterCounter and works out the cut from the last contact.
const ClassInfo& DogView::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<DogView>("DogView").base<TreatmentScreen>();
        PAW_STRETCH(b, DogView, scannerMachine);
        PAW_STRETCH(b, DogView, scanner);
        PAW_STRETCH(b, DogView, picker);
        // Declared with its names spelled out because the start point is called basketStartPoint,
        // which doesn't follow from the field name trash.
        ToolStretch::declare(b, &DogView::trash, "trash", "basketStartPoint", "trashEndPoint");
        PAW_STRETCH(b, DogView, injection);
        PAW_STRETCH(b, DogView, medicineTray);
        PAW_STRETCH(b, DogView, bandageBox);
        TreatmentScreen::shellTable(b, "dogFace", "Dog");
        TreatmentScreen::entranceTable(b, "dog");
        // The mouth anchor takes the medicine and the food.
        TreatmentScreen::feedingTable(b, "medicineMouthPoint");
        return static_cast<ClassInfo>(b.require("sideTableStartPoint", &DogView::sideTable, &ToolStretch::startPoint)
                                      .require(PAW_NAMED(DogView, dogTale))
                                      .require(PAW_NAMED(DogView, dogBody))
                                      .require("expressions", &DogView::faces, &Faces::picture)
                                      .require("faceImages", &DogView::faces, &Faces::sprites)
                                      .require("eyeClose", &DogView::faces, &Faces::closedEyes)
                                      .require(PAW_NAMED(DogView, blankImage))
                                      .require(PAW_NAMED(DogView, blankImageStartPoint))
                                      .require(PAW_NAMED(DogView, blankImageMovingPoint))
                                      .require(PAW_NAMED(DogView, scanImage))
                                      .require(PAW_NAMED(DogView, warningImage))
                                      .field(PAW_NAMED(DogView, scannerHand))
                                      .field(PAW_NAMED(DogView, scannerHandEndPoint))
                                      .field(PAW_NAMED(DogView, pickerHand))
                                      .field(PAW_NAMED(DogView, pickerHandEndPoint))
                                      .field(PAW_NAMED(DogView, medicineHand))
                                      .field(PAW_NAMED(DogView, medicineHandEndPoint))
                                      .field(PAW_NAMED(DogView, plasterHand))
                                      .field(PAW_NAMED(DogView, plasterHandCut1Point))
                                      .field(PAW_NAMED(DogView, plasterHandCut2Point))
                                      .require(PAW_NAMED(DogView, stomachPopup))
                                      .require(PAW_NAMED(DogView, coin))
                                      .require(PAW_NAMED(DogView, fish))
                                      .require(PAW_NAMED(DogView, fruit))
                                      .require(PAW_NAMED(DogView, candy))
                                      .require(PAW_NAMED(DogView, packet))
                                      .require(PAW_NAMED(DogView, bone))
                                      .require(PAW_NAMED(DogView, coinPickPoint))
                                      .require(PAW_NAMED(DogView, fishPickPoint))
                                      .require(PAW_NAMED(DogView, fruitPickPoint))
                                      .require(PAW_NAMED(DogView, candyPickPoint))
                                      .require(PAW_NAMED(DogView, packetPickPoint))
                                      .require(PAW_NAMED(DogView, bonePickPoint))
                                      .require(PAW_NAMED(DogView, openPicker))
                                      .require(PAW_NAMED(DogView, closedPicker))
                                      .require(PAW_NAMED(DogView, pickerTrashPoint))
                                      .require(PAW_NAMED(DogView, trashUpperPoint))
                                      .require(PAW_NAMED(DogView, trashLowerPoint))
                                      .require(PAW_NAMED(DogView, injectionHitPoint))
                                      .require(PAW_NAMED(DogView, injectionHand))
                                      .require(PAW_NAMED(DogView, injectionHandEndPoint))
                                      .require(PAW_NAMED(DogView, medicine))
                                      .require(PAW_NAMED(DogView, bandage1))
                                      .require(PAW_NAMED(DogView, bandage2))
                                      .require(PAW_NAMED(DogView, bandage1EndPoint))
                                      .require(PAW_NAMED(DogView, bandage2EndPoint))
                                      .require(PAW_NAMED(DogView, bandageOutsidePoint))
                                      .require(PAW_NAMED(DogView, bandageOutsidePoint2))
                                      .require(PAW_NAMED(DogView, cut1))
                                      .require(PAW_NAMED(DogView, cut2))
                                      // Steps, scheduled by name.
                                      .step(PAW_NAMED(DogView, scannerMachineComesInn))
                                      .step(PAW_NAMED(DogView, makingScannerListenerOn))
                                      .step(PAW_NAMED(DogView, scannerWorking))
                                      .step(PAW_NAMED(DogView, scanneGoesOut))
                                      .step(PAW_NAMED(DogView, scannerMachineGoesOut))
                                      .step(PAW_NAMED(DogView, stomachPopupActive))
                                      .step(PAW_NAMED(DogView, trashComesInn))
                                      .step(PAW_NAMED(DogView, makingTrashListenerOn))
                                      .step(PAW_NAMED(DogView, pickerListenerOn))
                                      .step(PAW_NAMED(DogView, pickergoesTrashPoint))
                                      .step(PAW_NAMED(DogView, trashGoesTop))
                                      .step(PAW_NAMED(DogView, pickerAgaiActive))
                                      .step(PAW_NAMED(DogView, popupClose))
                                      .step(PAW_NAMED(DogView, makingColliderOff))
                                      .step(PAW_NAMED(DogView, makingColliderOn))
                                      .step(PAW_NAMED(DogView, injectionComesInn))
                                      .step(PAW_NAMED(DogView, makingInjectionListenerOn))
                                      .step(PAW_NAMED(DogView, injectionGoesout))
                                      .step(PAW_NAMED(DogView, medicineTrayComesInn))
                                      .step(PAW_NAMED(DogView, makingMedicineListenerOn))
                                      .step(PAW_NAMED(DogView, scaleOutMedicine))
                                      .step(PAW_NAMED(DogView, medicineTrayGoesout))
                                      .step(PAW_NAMED(DogView, bandageBoxComesInn))
                                      .step(PAW_NAMED(DogView, makingBandage1ListenerOn))
                                      .step(PAW_NAMED(DogView, bandageGoesOut))
                                      .step(PAW_NAMED(DogView, checkPlasterCounter))
                                      .step(PAW_NAMED(DogView, bandageBoxGoesout))
                                      .step(PAW_NAMED(DogView, dogBandgeGoesOut))
                                      // Handlers, called through the tools' hook lists.
                                      .handler(PAW_NAMED(DogView, scannerBeginDrag))
                                      .handler(PAW_NAMED(DogView, scannerEndDrag))
                                      .handler(PAW_NAMED(DogView, onCollisionWithScanner))
                                      .handler(PAW_NAMED(DogView, onColisionWithPicker))
                                      .handler(PAW_NAMED(DogView, pickerEndDrag))
                                      .handler(PAW_NAMED(DogView, onCollisionWithInjection))
                                      .handler(PAW_NAMED(DogView, onCollisionOfMedicine))
                                      .handler(PAW_NAMED(DogView, onCollisionWithPaster1))
                                      .handler(PAW_NAMED(DogView, onCollisionWithPaster2)));
    }();
    return info;
}

// Career levels 5 to 9 match the stretch numbers in the section headings below. Only the plaster
// entry carries a clearing step, cutsHealed, which matters to the one level after it. The entry
// table is static, so it outlives the constructor.
DogView::DogView() {
    fillOutStyle_ = FillOutStyle::singleStep;
    shell_.scene = GameScene::DOGVIEW;
    shell_.currentSceneName = "DogView";
    shell_.stampEase = Ease::easeInBounce;
    shell_.stepG = asStep(&DogView::dogBandgeGoesOut);
    shell_.T3 = 0.7f;
    shell_.T4 = 1.0f;
    shell_.animalPlayedRule = std::make_pair(1, 2);
    shell_.lastNextWrite = ShellValues::Progress::animalPlayed;
    shell_.animalEase = Ease::easeInBounce;
    shell_.animalSound = &SoundManager::PlayDogSound;
    shell_.firstStep = asStep(&DogView::scannerMachineComesInn);
    // The career levels, in the order of the dog's stretches: the feeding level starts
    // with the cuts healed and without the cart.
    static const std::array<CareerEntry, 5> entries = {{
        {5, asStep(&DogView::scannerMachineComesInn)},
        {6, asStep(&DogView::injectionComesInn)},
        {7, asStep(&DogView::medicineTrayComesInn)},
        {8, asStep(&DogView::bandageBoxComesInn), false, asStep(&DogView::cutsHealed)},
        {9, asStep(&DogView::eatingItemsComesInn), true},
    }};
    shell_.careerEntries = entries;
}

// --- the entrance ----------------------------------------------------------------------------

void DogView::cutsHealed() {
    show(cut1, false);
    show(cut2, false);
}

void DogView::setUpContents() {
    bottomTablePositioning();
    animalFaceMovement({{faceObject, -5.0f, 4.0f}, {dogTale, -10.0f, 2.0f}});
}

// --- stretch 5: the scan -----------------------------------------------------------------------

void DogView::scannerMachineComesInn() {
    // The machine only carries the scanner in. The tool that the next step enables for dragging is
    // scanner.tool.
    toolComesIn(scannerMachine, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&DogView::makingScannerListenerOn), .after = 0.5f});
}

void DogView::makingScannerListenerOn() { toolReady(scanner.tool, scannerHand, scannerHandEndPoint); }

// The face changes even when there is no blankImage to sweep.
void DogView::scannerBeginDrag() {
    alertFace();
    if (!blankImage) return;
    // Lifts the pause that scannerEndDrag left on this object, so that a second drag sweeps again.
    world().service<TweenService>().resume(*blankImage);
    MoveAction(blankImage, blankImageMovingPoint, 0.5f, Ease::linear, LoopType::pingPong);  // sweeps while held
}

// Pausing comes before the reset, since a sweep still running would move the picture off its start
// point again. The reset lets the next drag begin its sweep from the same place.
void DogView::scannerEndDrag() {
    if (!blankImage) return;
    world().service<TweenService>().pause(*blankImage);
    if (blankImageStartPoint) blankImage->setPosition(blankImageStartPoint->position());
}

void DogView::onCollisionWithScanner() {
    hideHint(scannerHand);
    MoveAction(scanner.tool, scanner.endPoint, 0.5f, Ease::linear, LoopType::none);
    if (auto* sm = sound()) {
        // The contact disabled the scanner's applicator, so no drag end will switch the loop off.
        sm->PlayscanningLoop(false);
        sm->PlayBeepSound();
    }
    // Waits slightly longer than the 0.5 s slide, so the result appears with the scanner already
    // at its end point.
    invoke(&DogView::scannerWorking, 0.6f);
}

// The contact ends the drag without scannerEndDrag, so the sweep may still be running here; hiding
// blankImage takes it off the screen.
void DogView::scannerWorking() {
    show(blankImage, false);
    show(scanImage);
    show(warningImage);
    if (auto* sm = sound()) sm->playWarningSound();
    invoke(&DogView::scanneGoesOut, 2.5f);
}

// Undoes the alert face set when the drag began. The scanner needs 0.5 s to get back and the
// machine leaves after 1.0 s, so the scanner is in its place before the machine moves.
void DogView::scanneGoesOut() {
    restingFace();
    show(warningImage, false);
    toolGoesOut(scanner, 0.5f, Ease::linear);  // back onto the machine
    invoke(&DogView::scannerMachineGoesOut, 1.0f);
}

void DogView::scannerMachineGoesOut() {
    toolGoesOut(scannerMachine, 0.5f, Ease::linear);
    invoke(&DogView::stomachPopupActive, 0.6f);
}

// --- stretch 5: the stomach --------------------------------------------------------------------

void DogView::stomachPopupActive() {
    if (auto* sm = sound()) sm->PlayPopupCloseSound();
    show(stomachPopup);
    invoke(&DogView::trashComesInn, 0.5f);
}

void DogView::trashComesInn() {
    toolComesIn(trash, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&DogView::makingTrashListenerOn), .after = 0.5f});
}

// In spite of its name, this step mainly brings in the picker. It also turns on the trash's
// collider, which the picker has to touch for a drop by hand.
void DogView::makingTrashListenerOn() {
    toolComesIn(picker, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&DogView::pickerListenerOn), .after = 0.5f, .sound = false});
    enableCollider(trash.tool, true);
}

void DogView::pickerListenerOn() { toolReady(picker.tool, pickerHand, pickerHandEndPoint); }

// These six must agree with the table in onColisionWithPicker and with the bound of 6 in
// pickerAgaiActive. A thing added here alone would have its collider switched but could not be
// picked up.
std::vector<GameObject*> DogView::stomachObjects() const { return {coin, fish, fruit, candy, packet, bone}; }

// The parent is the only record that a thing has been delivered: trashGoesTop moves it under
// trash.tool, and from then on makingColliderOn passes it over.
bool DogView::inTrash(const GameObject* o) const { return o && o->parent() == trash.tool; }

// Looks at the picker's first child only, and accepts it only with the stomachobjects tag. The
// result is null when there is no tool, no child, or some other object in first place, so whatever
// puts a thing in the picker must also give it sibling index 0.
GameObject* DogView::held() const {
    GameObject* first = picker.tool && picker.tool->childCount() > 0 ? picker.tool->child(0) : nullptr;
    return first && first->tag() == "stomachobjects" ? first : nullptr;
}

// Called when a thing is picked up; the colliders stay off until makingColliderOn runs at the end
// of that delivery.
void DogView::makingColliderOff() {
    for (GameObject* o : stomachObjects()) enableCollider(o, false);
}

void DogView::makingColliderOn() {
    // Only what is still in the stomach can be picked: a thing in the trash stays there,
    // so each of the six is counted once.
    for (GameObject* o : stomachObjects()) {
        if (!inTrash(o)) enableCollider(o, true);
    }
}

// Serves two kinds of contact, told apart by the name of the item touched. An empty picker
// touching a thing takes it; a loaded picker touching the trash starts the delivery. For example,
// touching "Fish" attaches fish to the picker, and a later touch of "trash" sends the picker to
// pickerTrashPoint and schedules trashGoesTop. A name that is neither the trash nor in the table
// does nothing.
void DogView::onColisionWithPicker() {
    const std::string item = currentItem();
    if (delivering_) return;  // on its way to the trash already
    if (item == "trash") {
        // An empty picker at the trash has nothing to drop: it stays in the player's hand.
        if (!held()) return;
        if (auto* sm = sound()) sm->PlayGermSound();
        // Set before the picker moves, so further contacts on the way return early and the same
        // thing isn't delivered twice.
        delivering_ = true;
        enableApplicator(picker.tool, false);  // the drag stops here; no drag end follows
        MoveAction(picker.tool, pickerTrashPoint, 0.5f, Ease::linear, LoopType::none);
        invoke(&DogView::trashGoesTop, 0.5f);
        return;
    }
    struct Thing {
        const char* name;
        GameObject* object;
        GameObject* pickPoint;
    };
    const Thing things[] = {{"Coin", coin, coinPickPoint},       {"Packet", packet, packetPickPoint},
                            {"Bone", bone, bonePickPoint},       {"Candy", candy, candyPickPoint},
                            {"Fruit", fruit, fruitPickPoint},    {"Fish", fish, fishPickPoint}};
    for (const Thing& t : things) {
        // Skips names that don't match and things that aren't wired, and refuses a second thing
        // while one is in the picker.
        if (item != t.name || !t.object || held()) continue;
        makingColliderOff();  // one thing at a time
        hideHint(pickerHand);
        if (auto* sm = sound()) sm->PlayGermSound();
        setSprite(picker.tool, closedPicker);
        MoveAction(t.object, t.pickPoint, 0.2f, Ease::linear, LoopType::none);
        t.object->setParent(picker.tool, true);  // it travels with the picker
        // held() reads child 0 only, so without this line a picker with other children could look
        // empty after picking something up.
        t.object->setSiblingIndex(0);
        return;
    }
}

// Letting go of a loaded picker anywhere is enough: the thing is then carried to the trash without
// the player having to reach it. If the trash contact has already started the delivery,
// delivering_ is set and this does nothing, which keeps trashGoesTop from being scheduled twice.
void DogView::pickerEndDrag() {
    if (delivering_) return;
    if (held()) {
        // Set at once and not in the delayed step, so a contact during the 0.3 s wait can't start
        // a second delivery.
        delivering_ = true;
        invoke(&DogView::pickergoesTrashPoint, 0.3f);
    } else {
        setSprite(picker.tool, openPicker);  // the snap-back puts the empty picker back
    }
}

// The release route to the trash. It disables the applicator and makes the same 0.5 s move as the
// contact route, and both meet in trashGoesTop.
void DogView::pickergoesTrashPoint() {
    enableApplicator(picker.tool, false);
    MoveAction(picker.tool, pickerTrashPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&DogView::trashGoesTop, 0.5f);
}

// Runs when the picker has arrived. The thing is looked up again through held() and not passed
// along, because two routes lead here and neither hands it over.
void DogView::trashGoesTop() {
    setSprite(picker.tool, openPicker);
    GameObject* obj = held();
    if (!obj) {  // nothing reached the trash: the picker is the player's again
        delivering_ = false;
        enableApplicator(picker.tool, true);
        MoveAction(picker.tool, picker.endPoint, 0.5f, Ease::linear, LoopType::none);
        return;
    }
    // Changing the parent empties the picker and marks the thing as delivered in one go: held() no
    // longer finds it and inTrash() is now true.
    obj->setParent(trash.tool, true);
    MoveAction(obj, trashUpperPoint, 0.5f, Ease::linear, LoopType::none);
    startRoutine(trashGoesInn(obj));
}

// Takes a handle because the thing may be destroyed during the wait, and a plain pointer would not
// show that. The rise is linear over 0.5 s and is replaced after 0.3 s, so the thing gets about
// three fifths of the way to trashUpperPoint before it turns down into the can.
Routine DogView::trashGoesInn(Handle<GameObject> obj) {
    co_await wait(0.3f);
    if (!obj) co_return;  // destroyed on its way up
    // Into the can, behind its front.
    obj->setParent(trash.tool, true);
    obj->setSiblingIndex(0);
    MoveAction(obj.get(), trashLowerPoint, 0.5f, Ease::linear, LoopType::none);  // replaces the rise
    // Matches the 0.5 s drop, so the sound, the particles and the count come as the thing reaches
    // the bottom.
    invoke(&DogView::pickerAgaiActive, 0.5f);
}

// Closes one round of the loop. Colliders can come back on here because the delivered thing is
// already under the trash and is passed over. After the fifth thing itemsPick is 5 and the picker
// returns to its end point, ready to drag; after the sixth it is 6 and both tools leave.
void DogView::pickerAgaiActive() {
    delivering_ = false;
    makingColliderOn();
    if (auto* sm = sound()) sm->PlayTrashSound();
    if (auto* pm = particles(); pm && trashUpperPoint) pm->showTrashParticle(trashUpperPoint);
    ++itemsPick;
    Log::debug("itemsPick " + std::to_string(itemsPick));
    // In this branch the applicator stays disabled from the delivery, so the picker isn't handed
    // back to the player while it moves out.
    if (itemsPick >= 6) {
        // The stomach is empty: the picker leaves with the trash instead of waiting on the cart.
        toolGoesOut(picker, 0.5f, Ease::linear);
        toolGoesOut(trash, 0.5f, Ease::linear);
        invoke(&DogView::popupClose, 1.0f);
        return;
    }
    enableApplicator(picker.tool, true);
    MoveAction(picker.tool, picker.endPoint, 0.5f, Ease::linear, LoopType::none);
}

// The scan and the stomach form a single career level, so the level ends here and not when the
// scanner machine leaves. The 1.0 s wait before this step covers the 0.5 s exit of the picker and
// the trash.
void DogView::popupClose() {
    show(stomachPopup, false);
    pointAt(dogBody);
    Log::debug("Level1 Done");
    careerLevelEnds(&DogView::popupClose);
    invoke(&DogView::injectionComesInn, 1.5f);
}

// --- stretch 6: injection ----------------------------------------------------------------------

void DogView::injectionComesInn() {
    // Here the object that comes in is itself the tool to drag; no tray or box carries it.
    toolComesIn(injection, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&DogView::makingInjectionListenerOn), .after = 0.5f, .sound = false});
}

void DogView::makingInjectionListenerOn() { toolReady(injection.tool, injectionHand, injectionHandEndPoint); }

// The move takes 0.5 s of the 3.0 s wait, so the injection rests at the hit point for about 2.5 s,
// with the alert face on until injectionGoesout.
void DogView::onCollisionWithInjection() {
    alertFace();
    hideHint(injectionHand);
    if (auto* sm = sound()) sm->PlayDogSound();
    MoveAction(injection.tool, injectionHitPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&DogView::injectionGoesout, 3.0f);
}

void DogView::injectionGoesout() {
    restingFace();
    pointAt(injectionHitPoint);
    toolGoesOut(injection, 0.5f, Ease::easeInBack);
    Log::debug("Level2 Done");
    careerLevelEnds(&DogView::injectionGoesout);
    invoke(&DogView::medicineTrayComesInn, 0.7f);
}

// --- stretch 7: medicine -----------------------------------------------------------------------

void DogView::medicineTrayComesInn() {
    // The tray is the carrier; the next step makes medicine the draggable object.
    toolComesIn(medicineTray, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&DogView::makingMedicineListenerOn), .after = 0.5f});
}

void DogView::makingMedicineListenerOn() { toolReady(medicine, medicineHand, medicineHandEndPoint); }

void DogView::onCollisionOfMedicine() {
    alertFace();
    hideHint(medicineHand);
    // The target is the anchor registered as medicineMouthPoint, the same one the feeding stretch
    // uses, so moving it shifts both.
    MoveAction(medicine, feeding.mouth, 0.5f, Ease::linear, LoopType::none);
    invoke(&DogView::scaleOutMedicine, 0.5f);
}

// Shrinks the medicine to nothing at the mouth. The tray's exit waits the full 1.0 s of the
// shrinking.
void DogView::scaleOutMedicine() {
    if (auto* sm = sound()) sm->playmedicineSound();
    ScaleAction(medicine, 0, 1.0f, Ease::linear, LoopType::none);
    invoke(&DogView::medicineTrayGoesout, 1.0f);
}

void DogView::medicineTrayGoesout() {
    restingFace();
    pointAt(faceObject);
    toolGoesOut(medicineTray, 0.5f, Ease::easeInBack);
    Log::debug("Level3 Done");
    careerLevelEnds(&DogView::medicineTrayGoesout);
    invoke(&DogView::bandageBoxComesInn, 0.7f);
}

// --- stretch 8: plasters -----------------------------------------------------------------------

void DogView::bandageBoxComesInn() {
    // Only bandage1 is enabled after the box arrives; bandage2 has its turn once
    // checkPlasterCounter has seen the first plaster placed.
    toolComesIn(bandageBox, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&DogView::makingBandage1ListenerOn), .after = 0.5f});
}

void DogView::makingBandage1ListenerOn() { toolReady(bandage1, plasterHand, plasterHandCut1Point); }

// The end points belong to the cuts and not to the plasters: bandage2 dropped on "Cut1" goes to
// bandage1EndPoint. Any name other than "Cut1" leads to bandage2EndPoint, so callers must first
// make sure that the item is one of the two cuts.
void DogView::placePlaster(GameObject* plaster, const std::string& item) {
    hideHint(plasterHand);
    if (!plaster) return;
    // Taken off its old parent before the box leaves, so the box's exit doesn't carry the plaster
    // away.
    plaster->setParent(dogBody, true);  // it stays on the dog
    MoveAction(plaster, item == "Cut1" ? bandage1EndPoint : bandage2EndPoint, 0.5f, Ease::linear, LoopType::none);
}

// The first plaster may go on either cut. "Cut1" gives a delay of 0.5 s; "Cut2" plays the
// collision sound a second time and waits 1.5 s. On any other item the face and the first sound
// have already happened, but nothing is placed or counted.
void DogView::onCollisionWithPaster1() {
    alertFace();
    SoundManager* sm = sound();
    if (sm) sm->PlayCollisionSound();
    const std::string item = currentItem();
    float delay = 0;
    if (item == "Cut1") {
        delay = 0.5f;
    } else if (item == "Cut2") {
        if (sm) sm->PlayCollisionSound();
        delay = 1.5f;
    } else {
        return;
    }
    placePlaster(bandage1, item);
    invoke(&DogView::bandageGoesOut, delay);
}

// Checks the item before doing anything, so a contact with something other than a cut has no
// effect here. The delay is 0.5 s for both cuts.
void DogView::onCollisionWithPaster2() {
    const std::string item = currentItem();
    if (item != "Cut1" && item != "Cut2") return;
    if (auto* sm = sound()) sm->PlayCollisionSound();
    placePlaster(bandage2, item);
    invoke(&DogView::bandageGoesOut, 0.5f);
}

// The plaster stays where it is; what goes is the cut beneath it. The cut's name is read again
// from currentItem() when the delay is over, so the last contact must still be the one that placed
// the plaster. With any other name no cut is hidden, yet the plaster is still counted.
void DogView::bandageGoesOut() {
    const std::string item = currentItem();
    if (item == "Cut1") show(cut1, false);
    if (item == "Cut2") show(cut2, false);
    ++plasterCounter;
    invoke(&DogView::checkPlasterCounter, 0.5f);
}

// Runs once per plaster, 0.5 s after the count goes up. If the first went on Cut1, cut1 is now
// inactive and the hint points to plasterHandCut2Point; if it went on Cut2, cut1 is still active
// and the hint points to plasterHandCut1Point. At 2 the box is sent away.
void DogView::checkPlasterCounter() {
    if (plasterCounter == 1) {
        show(bandage2);
        // The hint starts again from the box, towards the cut still open.
        showHint(plasterHand, cut1 && cut1->activeSelf() ? plasterHandCut1Point : plasterHandCut2Point);
    }
    if (plasterCounter == 2) invoke(&DogView::bandageBoxGoesout, 0.5f);
}

// Ends the alert face that the first plaster brought on. The side table leaves along with the box,
// which gives the feeding stretch the same cartless start as career level 9.
void DogView::bandageBoxGoesout() {
    restingFace();
    toolGoesOut(bandageBox, 0.5f, Ease::easeInBack);
    toolGoesOut(sideTable, 0.5f, Ease::easeInBounce);
    Log::debug("Level4 Done");
    careerLevelEnds(&DogView::bandageBoxGoesout);
    invoke(&DogView::eatingItemsComesInn, 0.7f);
}

// --- the treatment card's bandage-off step -------------------------------------------------------

void DogView::dogBandgeGoesOut() {
    if (auto* sm = sound()) sm->PlayShampooSound();
    takeBandagesOff({{bandage1, bandageOutsidePoint}, {bandage2, bandageOutsidePoint2}});
}

PAW_REGISTER_CLASS(DogView)

}  // namespace paw::game
