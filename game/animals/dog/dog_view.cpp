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

const ClassInfo& DogView::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<DogView>("DogView").base<TreatmentScreen>();
        ToolStretch::declare(b, &DogView::scannerMachine, "scannerMachine", "scannerMachineStartPoint", "scannerMachineEndPoint");
        ToolStretch::declare(b, &DogView::scanner, "scanner", "scannerStartPoint", "scannerEndPoint");
        ToolStretch::declare(b, &DogView::picker, "picker", "pickerStartPoint", "pickerEndPoint");
        ToolStretch::declare(b, &DogView::trash, "trash", "basketStartPoint", "trashEndPoint");
        ToolStretch::declare(b, &DogView::injection, "injection", "injectionStartPoint", "injectionEndPoint");
        ToolStretch::declare(b, &DogView::medicineTray, "medicineTray", "medicineTrayStartPoint", "medicineTrayEndPoint");
        ToolStretch::declare(b, &DogView::bandageBox, "bandageBox", "bandageBoxStartPoint", "bandageBoxEndPoint");
        TreatmentScreen::shellTable(b, "dogFace", "Dog");
        TreatmentScreen::entranceTable(b, "dog");
        // The mouth anchor takes the medicine and the food.
        TreatmentScreen::feedingTable(b, "medicineMouthPoint");
        return static_cast<ClassInfo>(b.require("sideTableStartPoint", &DogView::sideTable, &ToolStretch::startPoint)
                                      .require("dogTale", &DogView::dogTale)
                                      .require("dogBody", &DogView::dogBody)
                                      .require("expressions", &DogView::faces, &Faces::picture)
                                      .require("faceImages", &DogView::faces, &Faces::sprites)
                                      .require("eyeClose", &DogView::faces, &Faces::closedEyes)
                                      .require("blankImage", &DogView::blankImage)
                                      .require("blankImageStartPoint", &DogView::blankImageStartPoint)
                                      .require("blankImageMovingPoint", &DogView::blankImageMovingPoint)
                                      .require("scanImage", &DogView::scanImage)
                                      .require("warningImage", &DogView::warningImage)
                                      .field("scannerHand", &DogView::scannerHand)
                                      .field("scannerHandEndPoint", &DogView::scannerHandEndPoint)
                                      .field("pickerHand", &DogView::pickerHand)
                                      .field("pickerHandEndPoint", &DogView::pickerHandEndPoint)
                                      .field("medicineHand", &DogView::medicineHand)
                                      .field("medicineHandEndPoint", &DogView::medicineHandEndPoint)
                                      .field("plasterHand", &DogView::plasterHand)
                                      .field("plasterHandCut1Point", &DogView::plasterHandCut1Point)
                                      .field("plasterHandCut2Point", &DogView::plasterHandCut2Point)
                                      .require("stomachPopup", &DogView::stomachPopup)
                                      .require("coin", &DogView::coin)
                                      .require("fish", &DogView::fish)
                                      .require("fruit", &DogView::fruit)
                                      .require("candy", &DogView::candy)
                                      .require("packet", &DogView::packet)
                                      .require("bone", &DogView::bone)
                                      .require("coinPickPoint", &DogView::coinPickPoint)
                                      .require("fishPickPoint", &DogView::fishPickPoint)
                                      .require("fruitPickPoint", &DogView::fruitPickPoint)
                                      .require("candyPickPoint", &DogView::candyPickPoint)
                                      .require("packetPickPoint", &DogView::packetPickPoint)
                                      .require("bonePickPoint", &DogView::bonePickPoint)
                                      .require("openPicker", &DogView::openPicker)
                                      .require("closedPicker", &DogView::closedPicker)
                                      .require("pickerTrashPoint", &DogView::pickerTrashPoint)
                                      .require("trashUpperPoint", &DogView::trashUpperPoint)
                                      .require("trashLowerPoint", &DogView::trashLowerPoint)
                                      .require("injectionHitPoint", &DogView::injectionHitPoint)
                                      .require("injectionHand", &DogView::injectionHand)
                                      .require("injectionHandEndPoint", &DogView::injectionHandEndPoint)
                                      .require("medicine", &DogView::medicine)
                                      .require("bandage1", &DogView::bandage1)
                                      .require("bandage2", &DogView::bandage2)
                                      .require("bandage1EndPoint", &DogView::bandage1EndPoint)
                                      .require("bandage2EndPoint", &DogView::bandage2EndPoint)
                                      .require("bandageOutsidePoint", &DogView::bandageOutsidePoint)
                                      .require("bandageOutsidePoint2", &DogView::bandageOutsidePoint2)
                                      .require("cut1", &DogView::cut1)
                                      .require("cut2", &DogView::cut2)
                                      // Steps, scheduled by name.
                                      .step("scannerMachineComesInn", &DogView::scannerMachineComesInn)
                                      .step("makingScannerListenerOn", &DogView::makingScannerListenerOn)
                                      .step("scannerWorking", &DogView::scannerWorking)
                                      .step("scanneGoesOut", &DogView::scanneGoesOut)
                                      .step("scannerMachineGoesOut", &DogView::scannerMachineGoesOut)
                                      .step("stomachPopupActive", &DogView::stomachPopupActive)
                                      .step("trashComesInn", &DogView::trashComesInn)
                                      .step("makingTrashListenerOn", &DogView::makingTrashListenerOn)
                                      .step("pickerListenerOn", &DogView::pickerListenerOn)
                                      .step("pickergoesTrashPoint", &DogView::pickergoesTrashPoint)
                                      .step("trashGoesTop", &DogView::trashGoesTop)
                                      .step("pickerAgaiActive", &DogView::pickerAgaiActive)
                                      .step("popupClose", &DogView::popupClose)
                                      .step("makingColliderOff", &DogView::makingColliderOff)
                                      .step("makingColliderOn", &DogView::makingColliderOn)
                                      .step("injectionComesInn", &DogView::injectionComesInn)
                                      .step("makingInjectionListenerOn", &DogView::makingInjectionListenerOn)
                                      .step("injectionGoesout", &DogView::injectionGoesout)
                                      .step("medicineTrayComesInn", &DogView::medicineTrayComesInn)
                                      .step("makingMedicineListenerOn", &DogView::makingMedicineListenerOn)
                                      .step("scaleOutMedicine", &DogView::scaleOutMedicine)
                                      .step("medicineTrayGoesout", &DogView::medicineTrayGoesout)
                                      .step("bandageBoxComesInn", &DogView::bandageBoxComesInn)
                                      .step("makingBandage1ListenerOn", &DogView::makingBandage1ListenerOn)
                                      .step("bandageGoesOut", &DogView::bandageGoesOut)
                                      .step("checkPlasterCounter", &DogView::checkPlasterCounter)
                                      .step("bandageBoxGoesout", &DogView::bandageBoxGoesout)
                                      .step("dogBandgeGoesOut", &DogView::dogBandgeGoesOut)
                                      // Handlers, called through the tools' hook lists.
                                      .handler("scannerBeginDrag", &DogView::scannerBeginDrag)
                                      .handler("scannerEndDrag", &DogView::scannerEndDrag)
                                      .handler("onCollisionWithScanner", &DogView::onCollisionWithScanner)
                                      .handler("onColisionWithPicker", &DogView::onColisionWithPicker)
                                      .handler("pickerEndDrag", &DogView::pickerEndDrag)
                                      .handler("onCollisionWithInjection", &DogView::onCollisionWithInjection)
                                      .handler("onCollisionOfMedicine", &DogView::onCollisionOfMedicine)
                                      .handler("onCollisionWithPaster1", &DogView::onCollisionWithPaster1)
                                      .handler("onCollisionWithPaster2", &DogView::onCollisionWithPaster2));
    }();
    return info;
}

DogView::DogView() {
    fillOutStyle_ = FillOutStyle::singleStep;
    shell_.scene = GameScene::DOGVIEW;
    shell_.currentSceneName = "DogView";
    shell_.lastLevelLine = "Level5 Done";
    shell_.hasPetCarePanel = true;
    shell_.T1 = 0.3f;
    shell_.stampEase = Ease::easeInBounce;
    shell_.T2 = 0.3f;
    shell_.stepG = "dogBandgeGoesOut";
    shell_.T3 = 0.7f;
    shell_.T4 = 1.0f;
    shell_.newAnimalComesStep = "newDogComes";
    shell_.animalPlayedRule = std::make_pair(1, 2);
    shell_.lastNextWrite = ShellValues::Progress::animalPlayed;
    shell_.awards = true;
    shell_.awardsWriteAnimalKey = false;
    shell_.animalEase = Ease::easeInBounce;
    shell_.animalSound = &SoundManager::PlayDogSound;
    using Step = void (Component::*)();
    shell_.firstStep = static_cast<Step>(&DogView::scannerMachineComesInn);
    // The career levels, in the order of the dog's stretches: the feeding level starts
    // with the cuts healed and without the cart.
    static const std::array<CareerEntry, 5> entries = {{
        {5, static_cast<Step>(&DogView::scannerMachineComesInn)},
        {6, static_cast<Step>(&DogView::injectionComesInn)},
        {7, static_cast<Step>(&DogView::medicineTrayComesInn)},
        {8, static_cast<Step>(&DogView::bandageBoxComesInn), false, static_cast<Step>(&DogView::cutsHealed)},
        {9, static_cast<Step>(&DogView::eatingItemsComesInn), true},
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
    toolComesIn(scannerMachine, {.time = 0.5f, .ease = Ease::linear, .next = "makingScannerListenerOn", .after = 0.5f});
}

void DogView::makingScannerListenerOn() {
    showHint(scannerHand, scannerHandEndPoint);
    enableApplicator(scanner.tool, true);
}

void DogView::scannerBeginDrag() {
    alertFace();
    if (!blankImage) return;
    world().service<TweenService>().resume(*blankImage);
    MoveAction(blankImage, blankImageMovingPoint, 0.5f, Ease::linear, LoopType::pingPong);  // sweeps while held
}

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
    invoke(&DogView::scannerWorking, 0.6f);
}

void DogView::scannerWorking() {
    show(blankImage, false);
    show(scanImage);
    show(warningImage);
    if (auto* sm = sound()) sm->playWarningSound();
    invoke(&DogView::scanneGoesOut, 2.5f);
}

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
    toolComesIn(trash, {.time = 0.5f, .ease = Ease::linear, .next = "makingTrashListenerOn", .after = 0.5f});
}

void DogView::makingTrashListenerOn() {
    toolComesIn(picker, {.time = 0.5f, .ease = Ease::linear, .next = "pickerListenerOn", .after = 0.5f, .sound = false});
    enableCollider(trash.tool, true);
}

void DogView::pickerListenerOn() {
    showHint(pickerHand, pickerHandEndPoint);
    enableApplicator(picker.tool, true);
}

std::vector<GameObject*> DogView::stomachObjects() const { return {coin, fish, fruit, candy, packet, bone}; }

bool DogView::inTrash(const GameObject* o) const { return o && o->parent() == trash.tool; }

GameObject* DogView::held() const {
    GameObject* first = picker.tool && picker.tool->childCount() > 0 ? picker.tool->child(0) : nullptr;
    return first && first->tag() == "stomachobjects" ? first : nullptr;
}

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

void DogView::onColisionWithPicker() {
    const std::string item = currentItem();
    if (delivering_) return;  // on its way to the trash already
    if (item == "trash") {
        // An empty picker at the trash has nothing to drop: it stays in the player's hand.
        if (!held()) return;
        if (auto* sm = sound()) sm->PlayGermSound();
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
        if (item != t.name || !t.object || held()) continue;
        makingColliderOff();  // one thing at a time
        hideHint(pickerHand);
        if (auto* sm = sound()) sm->PlayGermSound();
        setSprite(picker.tool, closedPicker);
        MoveAction(t.object, t.pickPoint, 0.2f, Ease::linear, LoopType::none);
        t.object->setParent(picker.tool, true);  // it travels with the picker
        t.object->setSiblingIndex(0);
        return;
    }
}

void DogView::pickerEndDrag() {
    if (delivering_) return;
    if (held()) {
        delivering_ = true;
        invoke(&DogView::pickergoesTrashPoint, 0.3f);
    } else {
        setSprite(picker.tool, openPicker);  // the snap-back puts the empty picker back
    }
}

void DogView::pickergoesTrashPoint() {
    enableApplicator(picker.tool, false);
    MoveAction(picker.tool, pickerTrashPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&DogView::trashGoesTop, 0.5f);
}

void DogView::trashGoesTop() {
    setSprite(picker.tool, openPicker);
    GameObject* obj = held();
    if (!obj) {  // nothing reached the trash: the picker is the player's again
        delivering_ = false;
        enableApplicator(picker.tool, true);
        MoveAction(picker.tool, picker.endPoint, 0.5f, Ease::linear, LoopType::none);
        return;
    }
    obj->setParent(trash.tool, true);
    MoveAction(obj, trashUpperPoint, 0.5f, Ease::linear, LoopType::none);
    startRoutine(trashGoesInn(obj));
}

Routine DogView::trashGoesInn(Handle<GameObject> obj) {
    co_await wait(0.3f);
    if (!obj) co_return;  // destroyed on its way up
    // Into the can, behind its front.
    obj->setParent(trash.tool, true);
    obj->setSiblingIndex(0);
    MoveAction(obj.get(), trashLowerPoint, 0.5f, Ease::linear, LoopType::none);  // replaces the rise
    invoke(&DogView::pickerAgaiActive, 0.5f);
}

void DogView::pickerAgaiActive() {
    delivering_ = false;
    makingColliderOn();
    if (auto* sm = sound()) sm->PlayTrashSound();
    if (auto* pm = particles(); pm && trashUpperPoint) pm->showTrashParticle(trashUpperPoint);
    ++itemsPick;
    Log::debug("itemsPick " + std::to_string(itemsPick));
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

void DogView::popupClose() {
    show(stomachPopup, false);
    pointAt(dogBody);
    Log::debug("Level1 Done");
    careerLevelEnds(&DogView::popupClose);
    invoke(&DogView::injectionComesInn, 1.5f);
}

// --- stretch 6: injection ----------------------------------------------------------------------

void DogView::injectionComesInn() {
    toolComesIn(injection, {.time = 0.5f, .ease = Ease::linear, .next = "makingInjectionListenerOn", .after = 0.5f, .sound = false});
}

void DogView::makingInjectionListenerOn() {
    showHint(injectionHand, injectionHandEndPoint);
    enableApplicator(injection.tool, true);
}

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
    toolComesIn(medicineTray, {.time = 0.5f, .ease = Ease::linear, .next = "makingMedicineListenerOn", .after = 0.5f});
}

void DogView::makingMedicineListenerOn() {
    showHint(medicineHand, medicineHandEndPoint);
    enableApplicator(medicine, true);
}

void DogView::onCollisionOfMedicine() {
    alertFace();
    hideHint(medicineHand);
    MoveAction(medicine, feeding.mouth, 0.5f, Ease::linear, LoopType::none);
    invoke(&DogView::scaleOutMedicine, 0.5f);
}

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
    toolComesIn(bandageBox, {.time = 0.5f, .ease = Ease::linear, .next = "makingBandage1ListenerOn", .after = 0.5f});
}

void DogView::makingBandage1ListenerOn() {
    showHint(plasterHand, plasterHandCut1Point);
    enableApplicator(bandage1, true);
}

void DogView::placePlaster(GameObject* plaster, const std::string& item) {
    hideHint(plasterHand);
    if (!plaster) return;
    plaster->setParent(dogBody, true);  // it stays on the dog
    MoveAction(plaster, item == "Cut1" ? bandage1EndPoint : bandage2EndPoint, 0.5f, Ease::linear, LoopType::none);
}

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

void DogView::onCollisionWithPaster2() {
    const std::string item = currentItem();
    if (item != "Cut1" && item != "Cut2") return;
    if (auto* sm = sound()) sm->PlayCollisionSound();
    placePlaster(bandage2, item);
    invoke(&DogView::bandageGoesOut, 0.5f);
}

void DogView::bandageGoesOut() {
    const std::string item = currentItem();
    if (item == "Cut1") show(cut1, false);
    if (item == "Cut2") show(cut2, false);
    ++plasterCounter;
    invoke(&DogView::checkPlasterCounter, 0.5f);
}

void DogView::checkPlasterCounter() {
    if (plasterCounter == 1) {
        show(bandage2);
        // The hint starts again from the box, towards the cut still open.
        showHint(plasterHand, cut1 && cut1->activeSelf() ? plasterHandCut1Point : plasterHandCut2Point);
    }
    if (plasterCounter == 2) invoke(&DogView::bandageBoxGoesout, 0.5f);
}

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
    MoveAction(bandage1, bandageOutsidePoint, 0.5f, Ease::linear, LoopType::none);
    MoveAction(bandage2, bandageOutsidePoint2, 0.5f, Ease::linear, LoopType::none);
    invoke(&TreatmentScreen::blackScreenActive, 1.5f);
}

PAW_REGISTER_CLASS(DogView)

}  // namespace paw::game
