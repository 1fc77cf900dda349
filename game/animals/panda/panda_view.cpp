// SPDX-License-Identifier: MIT
#include "game/animals/panda/panda_view.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_service.h"
#include "game/shell/game_manager.h"
#include "game/treatment/applicator_listener.h"
#include "game/treatment/screen_helpers.h"

namespace paw::game {

namespace {
// Returns null both for a null object and for one without children, so the drag code can pass
// XrayMachine unchecked. The window shown while scanning is found this way, so it has to stay
// child 0 of the machine.
GameObject* firstChild(GameObject* o) { return o && o->childCount() > 0 ? o->child(0) : nullptr; }
/// Every eating item under `o`, however deep.
void collectItems(GameObject* o, std::vector<GameObject*>& out) {
    if (!o) return;
    if (o->tag() == "eatingItems") out.push_back(o);
    // The search goes on below an object that already matched and does not look at the active
    // state, so nested and hidden items are collected too.
    for (std::size_t i = 0; i < o->childCount(); ++i) collectItems(o->child(i), out);
}
}  // namespace

// Binds the names used by the layout and by the scheduler to members of this class and of its
// base. The table is built once, on the first call, and shared afterwards. The strings are lookup
// keys, so odd spellings such as "headHandEndPOint" or "onCliockWarningButton" must stay the same
// on both sides.
const ClassInfo& PandaView::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<PandaView>("PandaView").base<TreatmentScreen>();
        // One declare call binds three names to one ToolStretch: the tool, its start point and its
        // end point. The cart and the food plate are members of the base class, the medicine tray
        // is the panda's own.
        ToolStretch::declare(b, &TreatmentScreen::sideTable, "sideTable", "sideTableStartPoint", "sideTableEndPoint");
        ToolStretch::declare(b, &PandaView::medicineTray, "medicineTray", "medicineTrayStartPoint", "medicineTrayEndPoint");
        // The food: the shell's plate and hint, with the panda's own bite.
        ToolStretch::declare(b, &TreatmentScreen::itemPlate, "itemPlate", "itemStartPoint", "itemEndPoint");
        // The shell's entries go in first, with the panda's face name, and the panda's follow on
        // the same builder. Entries with two member pointers reach into a nested struct:
        // "eatingPoint" lands in feeding.mouth, the target OnCollisionWithEatingItems moves the
        // food to.
        return static_cast<ClassInfo>(TreatmentScreen::shellTable(b, "pandaFace", "Panda")
                                      .require("eatingHand", &TreatmentScreen::feeding, &Feeding::hand)
                                      .require("eatingHandEndPoint", &TreatmentScreen::feeding, &Feeding::handEnd)
                                      .require("eatingPoint", &TreatmentScreen::feeding, &Feeding::mouth)
                                      .step("eatingItemsComesInn", &TreatmentScreen::eatingItemsComesInn)
                                      .step("eatingItemHand", &TreatmentScreen::eatingItemHand)
                                      .require("panda", &PandaView::panda)
                                      .require("pandaEndPoint", &PandaView::pandaEndPoint)
                                      .require("expressions", &PandaView::faces, &Faces::picture)
                                      .require("faceImages", &PandaView::faces, &Faces::sprites)
                                      .require("headSwell", &PandaView::headSwell)
                                      .require("armSwell", &PandaView::armSwell)
                                      .require("sideTable1", &PandaView::sideTable1)
                                      .require("XrayMachine", &PandaView::XrayMachine)
                                      .require("xrayimage", &PandaView::xrayimage)
                                      .require("xrayMachineStartPoint", &PandaView::xrayMachineStartPoint)
                                      .field("xrayMachineEndPoint", &PandaView::xrayMachineEndPoint)
                                      .field("xrayHand", &PandaView::xrayHand)
                                      .field("xrayHandEndPoint", &PandaView::xrayHandEndPoint)
                                      .require("warningImage", &PandaView::warningImage)
                                      .require("bonesPopup", &PandaView::bonesPopup)
                                      .field("warningHand", &PandaView::warningHand)
                                      .field("bonesHand", &PandaView::bonesHand)
                                      .require("headBandage", &PandaView::headBandage)
                                      .require("ArmBandage", &PandaView::ArmBandage)
                                      .require("bandageEndPoint", &PandaView::bandageEndPoint)
                                      .require("headBandageHand", &PandaView::headBandageHand)
                                      .require("armHand", &PandaView::armHand)
                                      .require("headHandEndPOint", &PandaView::headHandEndPOint)
                                      .require("armHandEndPoint", &PandaView::armHandEndPoint)
                                      .require("headBandage1", &PandaView::headBandage1)
                                      .require("ArmBandage1", &PandaView::ArmBandage1)
                                      .require("headBandageOutPoint", &PandaView::headBandageOutPoint)
                                      .require("armBandageOutPoint", &PandaView::armBandageOutPoint)
                                      .require("medicine", &PandaView::medicine)
                                      .require("medicineMouthPoint", &PandaView::medicineMouthPoint)
                                      .field("medicineHand", &PandaView::medicineHand)
                                      .field("medicineHandEndPoint", &PandaView::medicineHandEndPoint)
                                      // Steps, scheduled by name.
                                      .step("pandaPositioning", &PandaView::pandaPositioning)
                                      .step("sideTablePositioning", &PandaView::sideTablePositioning)
                                      .step("xrayMachineComesInn", &PandaView::xrayMachineComesInn)
                                      .step("xrayMachineListenerOn", &PandaView::xrayMachineListenerOn)
                                      .step("xrayMachineShake", &PandaView::xrayMachineShake)
                                      .step("bonesPopupActive", &PandaView::bonesPopupActive)
                                      .step("bonesPopupClose", &PandaView::bonesPopupClose)
                                      .step("headBandageComesInn", &PandaView::headBandageComesInn)
                                      .step("headBandageListenerOn", &PandaView::headBandageListenerOn)
                                      .step("armBandageComesInn", &PandaView::armBandageComesInn)
                                      .step("ArmBandageListenerOn", &PandaView::ArmBandageListenerOn)
                                      .step("medicineTrayComesInn", &PandaView::medicineTrayComesInn)
                                      .step("makingMedicineListenerOn", &PandaView::makingMedicineListenerOn)
                                      .step("scaleOutMedicine", &PandaView::scaleOutMedicine)
                                      .step("medicineTrayGoesout", &PandaView::medicineTrayGoesout)
                                      .step("eatingItemGoesBack", &PandaView::eatingItemGoesBack)
                                      .step("pandaBandgeGoesOut", &PandaView::pandaBandgeGoesOut)
                                      // Handlers, called through the tools' hook lists and the sign's button.
                                      .handler("xrayMachineBeginDrag", &PandaView::xrayMachineBeginDrag)
                                      .handler("xrayMachineDrag", &PandaView::xrayMachineDrag)
                                      .handler("xrayMachineEndDrag", &PandaView::xrayMachineEndDrag)
                                      .handler("onCliockWarningButton", &PandaView::onCliockWarningButton)
                                      .handler("OnCollisionWithBones", &PandaView::OnCollisionWithBones)
                                      .handler("onCollisionWithHadBandage", &PandaView::onCollisionWithHadBandage)
                                      .handler("onCollisionWithArmBandage", &PandaView::onCollisionWithArmBandage)
                                      .handler("onCollisionOfMedicine", &PandaView::onCollisionOfMedicine)
                                      .handler("OnCollisionWithEatingItems", &PandaView::OnCollisionWithEatingItems));
    }();
    return info;
}

// Only fills in the settings the shared shell works from; no scene object is touched here. The
// panda's play begins in setUpContents, and from there each step schedules the next with invoke or
// waits for a handler.
PandaView::PandaView() {
    fillOutStyle_ = FillOutStyle::singleStep;
    shell_.scene = GameScene::PANDAVIEW;
    shell_.currentSceneName = "PandaView";
    shell_.lastLevelLine = "Level3 Done";
    shell_.stampEase = Ease::easeInBounce;
    // The shell runs the bandage-off step through this slot; no step of the panda's own chain
    // calls it.
    shell_.stepG = asStep(&PandaView::pandaBandgeGoesOut);
    shell_.T3 = 1.2f;
    shell_.T4 = 2.0f;
    shell_.animalPlayedRule = std::make_pair(4, 5);
    shell_.lastNextWrite = ShellValues::Progress::animalPlayed;
    shell_.awardsWriteAnimalKey = true;
    // The career levels, in the order of the panda's parts: the food level starts with
    // the swellings gone and without the cart.
    static const std::array<CareerEntry, 3> entries = {{
        {17, asStep(&PandaView::xrayMachineListenerOn)},
        {18, asStep(&PandaView::headBandageComesInn), false, asStep(&PandaView::swellingsGone)},
        {19, asStep(&TreatmentScreen::eatingItemsComesInn), true},
    }};
    // The array is static, so it stays alive after the constructor whether careerEntries copies it
    // or only refers to it. For level 17 sideTablePositioning names the first step itself, so a
    // different step put into that row would not change what follows the cart's ride there.
    shell_.careerEntries = entries;
}

// Uses the scene name set by the constructor. Without a GameManager instance nothing is written.
void PandaView::awake() {
    // The panda's rules are in force from the moment the screen exists.
    if (GameManager* gm = GameManager::instance()) gm->currentScene = shell_.currentSceneName;
}

// --- the entrance ----------------------------------------------------------------------------

void PandaView::swellingsGone() {
    // Hides both swellings at once, the state that onCollisionWithHadBandage and
    // onCollisionWithArmBandage otherwise reach one after the other.
    show(headSwell, false);
    show(armSwell, false);
}

// The two start positions are recorded before anything moves, because xrayMachineDrag measures
// every picture offset from them. Taken later, they would shift the picture for the whole scan.
// They are local positions, so a parent that moves does not change them.
void PandaView::setUpContents() {
    if (xrayimage) startXrayPosition = xrayimage->localPosition();
    if (XrayMachine) startXrayMachinePosition = XrayMachine->localPosition();
    animalFaceMovement({{faceObject, -4.0f, 3.0f}});  // the head sways for the life of the screen
    pandaPositioning();
}

// The cart step comes at 0.9 s, a tenth of a second after the panda's 0.8 s move has ended.
void PandaView::pandaPositioning() {
    if (auto* sm = sound()) sm->PlayToolComesSound();
    MoveAction(panda, pandaEndPoint, 0.8f, Ease::easeInBounce, LoopType::none);
    invoke(&PandaView::sideTablePositioning, 0.9f);
}

// Chooses how play starts once the panda is in place. With no career entry outside career mode, or
// with level 17, the cart brings the X-ray machine. Level 18 brings the cart alone and goes on to
// the head bandage; level 19 sends the cart off and goes on to the food. In career mode a level
// without an entry here, say 5, returns early and schedules nothing.
void PandaView::sideTablePositioning() {
    const CareerEntry* level = careerEntry();
    if (!level && careerMode()) return;  // a level of another screen: the panda waits with no tool
    if (!level || level->levelId == 17) {
        // The machine rides in on the cart; it becomes usable once the cart stands still.
        toolComesIn(sideTable, {.time = 0.5f, .ease = Ease::easeInBounce, .next = asStep(&PandaView::xrayMachineListenerOn), .after = 0.5f,
                                .sound = false, .show = false});
        return;
    }
    if (level->cartLeaves) {
        toolGoesOut(sideTable, 0.5f, Ease::easeInBounce);  // the table stays away
    } else {
        MoveAction(sideTable1, sideTable.endPoint, 0.5f, Ease::easeInBounce, LoopType::none);  // the cart without the machine
    }
    // Both cart moves above take 0.5 s, so the first step starts 0.2 s after the cart has stopped.
    invoke(level->firstStep, 0.7f);
}

// --- part 1: the X-ray scan ------------------------------------------------------------------

void PandaView::xrayMachineComesInn() {
    // Not in the chain: the machine arrives on the cart. Kept for a layout that brings it alone.
    if (auto* sm = sound()) sm->PlayToolComesSound();
    show(XrayMachine);
    MoveAction(XrayMachine, xrayMachineEndPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&PandaView::xrayMachineListenerOn, 0.6f);
}

// The machine's applicator is switched on here, not when the cart sets off, so that dragging
// begins from a machine that has arrived.
void PandaView::xrayMachineListenerOn() {
    showHint(xrayHand, xrayHandEndPoint);
    enableApplicator(XrayMachine, true);
}

// Swaps the machine's look for the scanning window. Only the Image component is switched off:
// deactivating the whole machine would hide the window too, since it is a child of it.
void PandaView::xrayMachineBeginDrag() {
    hideHint(xrayHand);
    show(firstChild(XrayMachine));
    if (XrayMachine) enableImage(XrayMachine->getComponent<Image>(), false);
}

// Undoes xrayMachineBeginDrag. It sets fixed states and does not toggle, so it can run at a drag's
// end and again when the scan finishes.
void PandaView::machineAtRest() {
    show(firstChild(XrayMachine), false);
    if (XrayMachine) enableImage(XrayMachine->getComponent<Image>(), true);
}

// Letting go early does not reset dragCounter, so the next drag carries on from the moves already
// counted.
void PandaView::xrayMachineEndDrag() { machineAtRest(); }

void PandaView::xrayMachineDrag() {
    // Drag calls that still arrive after the last counted move stop here; otherwise each of them
    // would pass the count check again and schedule another xrayMachineShake.
    if (scanDone_ || !XrayMachine) return;
    alertFace();
    // The picture moves against the machine, so it stays over the panda while the window sweeps.
    const Vec3 m = XrayMachine->localPosition();
    if (xrayimage) {
        const Vec3 p = xrayimage->localPosition();
        // Takes the machine's shift away from the picture's start and adds a fixed offset. With
        // the picture starting at (0, 0) and the machine at (100, 50), a machine now at (150, 30)
        // puts the picture at x = 0 + 100 - 150 - 370 = -420 and y = 0 + 50 - 30 + 180 = 200.
        // Fifty units right for the machine are fifty left for the picture. The depth stays as it
        // was.
        xrayimage->setLocalPosition({startXrayPosition.x + startXrayMachinePosition.x - m.x - 370,
                                     startXrayPosition.y + startXrayMachinePosition.y - m.y + 180, p.z});
    }
    ++dragCounter;
    // Progress is the number of drag calls, not the distance covered: the call that brings the
    // counter to kScanMoves finishes the scan, wherever the machine is then.
    if (dragCounter < kScanMoves) return;
    scanDone_ = true;
    if (auto* sm = sound()) sm->PlayscanningLoop(false);
    // The drag stops here and no drag end follows: the machine is put at rest now, so it
    // does not leave with its window showing.
    enableApplicator(XrayMachine, false);
    machineAtRest();
    invoke(&PandaView::xrayMachineShake, 0.3f);
}

// Sends the machine back to its start point. The warning is due after 0.3 s, while the 0.5 s move
// is still running, so the two overlap.
void PandaView::xrayMachineShake() {
    MoveAction(XrayMachine, xrayMachineStartPoint, 0.5f, Ease::easeInBack, LoopType::none);
    invoke(&PandaView::bonesPopupActive, 0.3f);
}

// Puts up the warning sign, not the popup with the bones. Nothing is scheduled here: the chain
// waits until the player presses the sign and onCliockWarningButton takes over.
void PandaView::bonesPopupActive() {
    show(warningImage);
    show(warningHand);
    if (auto* sm = sound()) sm->playWarningSound();
}

void PandaView::onCliockWarningButton() {
    if (auto* sm = sound()) sm->PlayPopupCloseSound();
    show(warningImage, false);
    hideHint(warningHand);
    show(bonesPopup);
    pointToNextBone();
}

// Aims the hint at the first piece that still has a slot. A piece is an active child with an
// ApplicatorListener, its slot a child with the same tag and no listener. OnCollisionWithBones
// calls this straight after a hit, so a placed piece must already be inactive by then, or the hand
// points at it again.
void PandaView::pointToNextBone() {
    if (!bonesHand || !bonesPopup) return;
    // The hand's move loops without end, so the old one is stopped before a new one starts;
    // otherwise both would pull the hand, one of them towards the previous slot.
    world().service<TweenService>().stop(*bonesHand);
    // Pieces carry an applicator; slots of the same tag do not.
    for (std::size_t i = 0; i < bonesPopup->childCount(); ++i) {
        GameObject* piece = bonesPopup->child(i);
        if (!piece->activeSelf() || !piece->getComponent<ApplicatorListener>()) continue;
        for (std::size_t j = 0; j < bonesPopup->childCount(); ++j) {
            GameObject* slot = bonesPopup->child(j);
            if (slot == piece || slot->tag() != piece->tag() || slot->getComponent<ApplicatorListener>()) continue;
            // The same offset is used at both ends, so the hand runs parallel to the path the
            // piece has to take. For a piece at (100, 200) and a slot at (300, 100) it goes from
            // (130, 160) to (330, 60).
            bonesHand->setPosition(piece->position() + Vec3{30, -40, 0});
            show(bonesHand);
            world().service<TweenService>().moveTo(*bonesHand, slot->position().xy() + Vec2{30, -40}, 1.0f, Ease::linear,
                                                   LoopType::loop);
            return;
        }
    }
    // Reached only when no active piece has a matching slot, which includes the moment after the
    // last one is placed.
    hideHint(bonesHand);
}

void PandaView::OnCollisionWithBones() {
    ++boneCounter;
    Log::debug("boneCounter " + std::to_string(boneCounter));
    pointToNextBone();
    // The test is for equality, so the popup's closing is scheduled once, on the fifth hit; a
    // further call would count on but not close it a second time.
    if (boneCounter == 5) invoke(&PandaView::bonesPopupClose, 1.5f);
}

// End of the scan part and of career level 17. careerLevelEnds is given this step itself, as
// medicineTrayGoesout does for level 18.
void PandaView::bonesPopupClose() {
    if (auto* sm = sound()) sm->PlayPopupCloseSound();
    show(bonesPopup, false);
    restingFace();
    pointAt(warningImage);
    invoke(&PandaView::headBandageComesInn, 0.5f);
    Log::debug("Level1 Done");
    careerLevelEnds(&PandaView::bonesPopupClose);
}

// --- part 2: bandages and medicine -------------------------------------------------------------

void PandaView::headBandageComesInn() {
    // The resting face is set here as well as in bonesPopupClose, because career level 18 enters
    // at this step without having played the scan.
    restingFace();
    if (auto* sm = sound()) sm->PlayToolComesSound();
    show(headBandage);
    // Both bandages are brought to the same bandageEndPoint. They take turns there: the arm
    // bandage sets off only 1 s after the head bandage has reached the panda.
    MoveAction(headBandage, bandageEndPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&PandaView::headBandageListenerOn, 0.5f);
}

void PandaView::headBandageListenerOn() {
    showHint(headBandageHand, headHandEndPOint);
    enableApplicator(headBandage, true);
}

// The touch ends the head's turn: the swelling disappears at once, and the one-second pause lets
// the result be seen before the next bandage.
void PandaView::onCollisionWithHadBandage() {
    alertFace();
    hideHint(headBandageHand);
    show(headSwell, false);
    invoke(&PandaView::armBandageComesInn, 1.0f);
}

void PandaView::armBandageComesInn() {
    if (auto* sm = sound()) sm->PlayToolComesSound();
    show(ArmBandage);
    MoveAction(ArmBandage, bandageEndPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&PandaView::ArmBandageListenerOn, 0.5f);
}

void PandaView::ArmBandageListenerOn() {
    // Ends the alert face set when the head bandage landed. It has lasted 1.5 s by now: the 1 s
    // pause plus the arm bandage's 0.5 s ride.
    restingFace();
    showHint(armHand, armHandEndPoint);
    enableApplicator(ArmBandage, true);
}

// The career level goes on after this touch, since the medicine belongs to it too; careerLevelEnds
// is called only in medicineTrayGoesout. Both places log the same line, so one full pass writes it
// twice.
void PandaView::onCollisionWithArmBandage() {
    alertFace();
    hideHint(armHand);
    show(armSwell, false);
    Log::debug("Level2 Done");
    invoke(&PandaView::medicineTrayComesInn, 1.0f);
}

void PandaView::medicineTrayComesInn() {
    // The listener step is due after 0.5 s, just as the tray's move ends. Unlike the cart's call,
    // this one leaves .sound and .show at their defaults.
    toolComesIn(medicineTray, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&PandaView::makingMedicineListenerOn), .after = 0.5f});
}

void PandaView::makingMedicineListenerOn() {
    showHint(medicineHand, medicineHandEndPoint);
    enableApplicator(medicine, true);
}

// The delay equals the length of the move, so the medicine reaches the mouth before
// scaleOutMedicine starts to shrink it. Changing one of the two means changing the other. From the
// touch to the tray's leaving it takes 0.5 + 1.0 = 1.5 s.
void PandaView::onCollisionOfMedicine() {
    alertFace();
    hideHint(medicineHand);
    if (auto* sm = sound()) sm->playmedicineSound();
    MoveAction(medicine, medicineMouthPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&PandaView::scaleOutMedicine, 0.5f);
}

void PandaView::scaleOutMedicine() {
    ScaleAction(medicine, 0, 1.0f, Ease::linear, LoopType::none);
    invoke(&PandaView::medicineTrayGoesout, 1.0f);
}

// Sends the tray and the cart away together, which is why career level 19, starting directly at
// the food, is marked to play without the cart. The plate follows after 0.7 s, 0.2 s after both
// moves have ended.
void PandaView::medicineTrayGoesout() {
    pointAt(faceObject);
    toolGoesOut(medicineTray, 0.5f, Ease::easeInBack);
    toolGoesOut(sideTable, 0.5f, Ease::easeInBounce);
    Log::debug("Level2 Done");
    careerLevelEnds(&PandaView::medicineTrayGoesout);
    invoke(&TreatmentScreen::eatingItemsComesInn, 0.7f);
}

// --- part 3: food ------------------------------------------------------------------------------

void PandaView::OnCollisionWithEatingItems(GameObject* eatingItem) {
    // The mouth's collider is now off: exactly one item is eaten. Only that item goes;
    // the holder every dragged item rides on stays for the others, which can no longer
    // be picked up.
    if (auto* sm = sound()) sm->PlayBiteSound();
    // The move and the shrinking start together but differ in length: after 0.5 s the item is at
    // the mouth with three quarters of its size left, and it spends the other 1.5 s dwindling
    // there.
    MoveAction(eatingItem, feeding.mouth, 0.5f, Ease::linear, LoopType::none);
    ScaleAction(eatingItem, 0, 2.0f, Ease::linear, LoopType::none);
    // Destruction waits the same 2 s as the shrinking, so the item is gone from view before it is
    // removed and both running tweens keep their object.
    if (eatingItem) world().destroy(eatingItem, 2.0f);
    std::vector<GameObject*> others;
    collectItems(itemPlate.tool, others);
    for (GameObject* item : others) {
        // The eaten item can still be under the plate at this moment, because its destruction is
        // delayed, so it has to be told apart from the rest by pointer.
        if (item != eatingItem) enableApplicator(item, false);
    }
    hideHint(feeding.hand);
    invoke(&PandaView::eatingItemGoesBack, 2.0f);
    // Due at the same 2 s mark as the plate step and the item's destruction, so the shell takes
    // over once the bite has played out.
    invoke(&TreatmentScreen::toolsCompleted, 2.0f);
}

void PandaView::eatingItemGoesBack() {
    // Only a screen whose root is animated sends the plate back; no step animates the root.
    if (world().service<TweenService>().isRunning(*gameObject(), TweenKind::move)) toolGoesOut(itemPlate, 0.5f, Ease::linear);
}

// --- the treatment card's bandage-off step -------------------------------------------------------

void PandaView::pandaBandgeGoesOut() {
    if (auto* sm = sound()) sm->PlayToolGoesSound();
    // Each bandage is paired with its own way out. headBandage1 and ArmBandage1 are separate
    // objects from headBandage and ArmBandage, the ones dragged in part 2.
    takeBandagesOff({{headBandage1, headBandageOutPoint}, {ArmBandage1, armBandageOutPoint}});
}

PAW_REGISTER_CLASS(PandaView)

}  // namespace paw::game
