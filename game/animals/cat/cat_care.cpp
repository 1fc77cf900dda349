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
GameObject* objectOf(Image* image) { return image ? image->gameObject() : nullptr; }
GameObject* firstChild(GameObject* o) { return o && o->childCount() > 0 ? o->child(0) : nullptr; }
GameObject* firstChild(Image* image) { return firstChild(objectOf(image)); }
/// 1..5 for "Thorn1" ... "Thorn5", else 0.
int thornNumber(const std::string& item) {
    if (item.size() == 6 && item.rfind("Thorn", 0) == 0 && item[5] >= '1' && item[5] <= '5') return item[5] - '0';
    return 0;
}
}  // namespace

const ClassInfo& CatCare::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<CatCare>("CatCare").base<TreatmentScreen>();
        // Each tool's stretch: the tool and its two anchors, under the template's names.
        ToolStretch::declare(b, &CatCare::ratTrap, "ratTrap", "ratTrapStartPoint", "ratTrapEndPoint");
        ToolStretch::declare(b, &CatCare::trash, "trash", "trashStartPoint", "trashEndPoint");
        ToolStretch::declare(b, &CatCare::TweekerTool, "TweekerTool", "tweekerStartPoint", "tweekerEndPoint");
        ToolStretch::declare(b, &CatCare::Tray, "Tray", "TrayStartPosition", "TrayEndPosition");
        ToolStretch::declare(b, &CatCare::rashRemover, "rashRemover", "rashRemoverStartPoint", "rashRemoverEndPoint");
        ToolStretch::declare(b, &CatCare::rashCream, "rashCream", "rashCreamStartPoint", "rashCreamEndPoint");
        ToolStretch::declare(b, &CatCare::bandage, "bandage", "bandageStartPoint", "bandageEndPoint");
        ToolStretch::declareOptional(b, &CatCare::meatPlate, "meatPlate", "plateStartPoint", "plateEndPoint");
        // The shell's members under the cat's names, then the rest of both cat screens.
        TreatmentScreen::shellTable(b, "catFace", "Cat");
        TreatmentScreen::entranceTable(b, "cat");
        return static_cast<ClassInfo>(b.require("Face", &CatCare::Face)
                                      .require("tale", &CatCare::tale)
                                      .require("faceExpressions", &CatCare::faces, &Faces::sprites).names(AssetKind::sprite)
                                      .field("catEyeClose", &CatCare::faces, &Faces::closedEyes)
                                      .require("mouth", &CatCare::mouth)
                                      .require("ratTrapPointingPoint", &CatCare::ratTrapPointingPoint)
                                      .require("rat", &CatCare::rat)
                                      .require("trapedRat", &CatCare::trapedRat).names(AssetKind::sprite)
                                      .field("trapArrow", &CatCare::trapArrow)
                                      .require("leaf1", &CatCare::leaf1)
                                      .require("leaf2", &CatCare::leaf2)
                                      .require("leaf3", &CatCare::leaf3)
                                      .require("leaf4", &CatCare::leaf4)
                                      .require("leaf5", &CatCare::leaf5)
                                      .require("leaf6", &CatCare::leaf6)
                                      .require("leaf7", &CatCare::leaf7)
                                      .require("leaf8", &CatCare::leaf8)
                                      .require("leafUpperEndPoint", &CatCare::leafUpperEndPoint)
                                      .require("leafLowerPoint", &CatCare::leafLowerPoint)
                                      .field("leafHand", &CatCare::leafHand)
                                      .field("leafHandEndPoint", &CatCare::leafHandEndPoint)
                                      .require("TweekerSprite", &CatCare::TweekerSprite).names(AssetKind::sprite)
                                      .require("WoodWounds", &CatCare::WoodWounds)
                                      .require("thornRash1", &CatCare::thornRash1)
                                      .require("thornRash2", &CatCare::thornRash2)
                                      .require("thornRash3", &CatCare::thornRash3)
                                      .require("thornRash4", &CatCare::thornRash4)
                                      .require("thornRash5", &CatCare::thornRash5)
                                      .require("TrayWoods", &CatCare::TrayWoods)
                                      .field("tweekerHand", &CatCare::tweekerHand)
                                      .field("trayHand", &CatCare::trayHand)
                                      .field("trayHandEndPoint", &CatCare::trayHandEndPoint)
                                      .require("rashBrush", &CatCare::rashBrush)
                                      .require("rashBrushEndPoint", &CatCare::rashBrushEndPoint)
                                      .require("rash1", &CatCare::rash1)
                                      .require("rash2", &CatCare::rash2)
                                      .require("rash3", &CatCare::rash3)
                                      .require("rash4", &CatCare::rash4)
                                      .field("rashArrow1", &CatCare::rashArrow1)
                                      .field("rashArrow2", &CatCare::rashArrow2)
                                      .field("rashArrow3", &CatCare::rashArrow3)
                                      .field("rashArrow4", &CatCare::rashArrow4)
                                      .require("rashCream1StartPoint", &CatCare::rashCream1StartPoint)
                                      .require("rashCream2StartPoint", &CatCare::rashCream2StartPoint)
                                      .require("rashCream3StartPoint", &CatCare::rashCream3StartPoint)
                                      .require("rashCream1EndPoint", &CatCare::rashCream1EndPoint)
                                      .require("rashCream2EndPoint", &CatCare::rashCream2EndPoint)
                                      .require("rashCream3EndPoint", &CatCare::rashCream3EndPoint)
                                      .require("rashgerm1", &CatCare::rashgerm1)
                                      .require("rashgerm2", &CatCare::rashgerm2)
                                      .require("rashgerm3", &CatCare::rashgerm3)
                                      .require("rashgermcream1", &CatCare::rashgermcream1)
                                      .require("rashgermcream2", &CatCare::rashgermcream2)
                                      .require("rashgermcream3", &CatCare::rashgermcream3)
                                      .require("taleBandage", &CatCare::taleBandage)
                                      .require("taleBandageOutPoint", &CatCare::taleBandageOutPoint)
                                      .require("swelled", &CatCare::swelled)
                                      .field("bandageHand", &CatCare::bandageHand)
                                      .field("bandageHandEndPoint", &CatCare::bandageHandEndPoint)
                                      .field("meat", &CatCare::meat)
                                      .field("meatEatingPoint", &CatCare::meatEatingPoint)
                                      .field("meatEatingPoint1", &CatCare::meatEatingPoint1)
                                      .field("meatEatingPoint2", &CatCare::meatEatingPoint2)
                                      .field("meatEatingPoint3", &CatCare::meatEatingPoint3)
                                      // Steps, scheduled by name.
                                      .step("ratTrapComesInn", &CatCare::ratTrapComesInn)
                                      .step("makingRatListenerOn", &CatCare::makingRatListenerOn)
                                      .step("trapShaking", &CatCare::trapShaking)
                                      .step("stopTrapShaking", &CatCare::stopTrapShaking)
                                      .step("ratTrapGoesout", &CatCare::ratTrapGoesout)
                                      .step("trashComesInn", &CatCare::trashComesInn)
                                      .step("makingTrashListenerOn", &CatCare::makingTrashListenerOn)
                                      .step("trashGoesout", &CatCare::trashGoesout)
                                      .step("tweekerComesInn", &CatCare::tweekerComesInn)
                                      .step("tweekerListenerOn", &CatCare::tweekerListenerOn)
                                      .step("CheckingTrayCollision", &CatCare::CheckingTrayCollision)
                                      .step("rashRemoverComesInn", &CatCare::rashRemoverComesInn)
                                      .step("rashBrushListenerOn", &CatCare::rashBrushListenerOn)
                                      .step("rashRemoverGoesout", &CatCare::rashRemoverGoesout)
                                      .step("rashCreamComesInn", &CatCare::rashCreamComesInn)
                                      .step("rashCreamListenerOn", &CatCare::rashCreamListenerOn)
                                      .step("rashCreamMovement1", &CatCare::rashCreamMovement1)
                                      .step("rashCreamMovement2", &CatCare::rashCreamMovement2)
                                      .step("rashCreamMovement3", &CatCare::rashCreamMovement3)
                                      .step("rashCreamGoesToTable", &CatCare::rashCreamGoesToTable)
                                      .step("rashCreamGoesout", &CatCare::rashCreamGoesout)
                                      .step("bandageComesInn", &CatCare::bandageComesInn)
                                      .step("bandageListenerOn", &CatCare::bandageListenerOn)
                                      .step("meatPlateListenerOn", &CatCare::meatPlateListenerOn)
                                      .step("meatEating1", &CatCare::meatEating1)
                                      .step("meatEating2", &CatCare::meatEating2)
                                      .step("meatEating3", &CatCare::meatEating3)
                                      .step("meatPlateGoesout", &CatCare::meatPlateGoesout)
                                      .step("taleBandgeGoesOut", &CatCare::taleBandgeGoesOut)
                                      // Handlers, called through the tools' hook lists.
                                      .handler("OnCollisionWithRatTrap", &CatCare::OnCollisionWithRatTrap)
                                      .handler("OnCollisionWithTrash", &CatCare::OnCollisionWithTrash)
                                      .handler("tweekerBeginDrag", &CatCare::tweekerBeginDrag)
                                      .handler("tweekerCollision", &CatCare::tweekerCollision)
                                      .handler("tweekerEndDrag", &CatCare::tweekerEndDrag)
                                      .handler("rashBrushBeginDrag", &CatCare::rashBrushBeginDrag)
                                      .handler("onCollisionWithRashBrush", &CatCare::onCollisionWithRashBrush)
                                      .handler("rashBrushEndDrag", &CatCare::rashBrushEndDrag)
                                      .handler("OnCollisionWithRashCream", &CatCare::OnCollisionWithRashCream)
                                      .handler("onCollisionWithBandage", &CatCare::onCollisionWithBandage)
                                      .handler("OnCollisionWithMeat", &CatCare::OnCollisionWithMeat));
    }();
    return info;
}

CatCare::CatCare() {
    shell_.currentSceneName = "CatView";  // the applicator's cat rules, for both cat screens
    shell_.T1 = 0.3f;
    shell_.stampEase = Ease::linear;
    shell_.T2 = 0.3f;
    shell_.stepG = "taleBandgeGoesOut";
    shell_.T3 = 1.2f;
    shell_.T4 = 1.5f;
    shell_.newAnimalComesStep = "newCatComes";
    shell_.lastNextWrite = ShellValues::Progress::animalSelected;
    shell_.animalEase = Ease::linear;
    shell_.animalSound = &SoundManager::PlayCatSound;
    shell_.firstStep = static_cast<void (Component::*)()>(&CatCare::ratTrapComesInn);
}

// --- the entrance ------------------------------------------------------------------------

void CatCare::setUpContents() {
    animalFaceMovement({{Face, -3.0f, 2.0f}, {tale, 4.0f, 2.0f}});
    bottomTablePositioning();
}

// --- stretch 0: rat trap -------------------------------------------------------------------

void CatCare::ratTrapComesInn() {
    toolComesIn(ratTrap, {.time = 0.5f, .ease = Ease::linear, .next = "makingRatListenerOn", .after = 0.5f});
}

void CatCare::makingRatListenerOn() {
    show(trapArrow);
    enableApplicator(ratTrap.tool, true);
}

void CatCare::OnCollisionWithRatTrap() {
    alertFace();
    show(trapArrow, false);
    MoveAction(ratTrap.tool, ratTrapPointingPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&CatCare::trapShaking, 0.5f);
}

void CatCare::trapShaking() {
    if (auto* sm = sound()) {
        sm->PlayScannerSound();
        sm->PlayCatCryingSound();
    }
    show(rat, false);
    setSprite(ratTrap.tool, trapedRat);
    ShakeAction(ratTrap.tool);
    invoke(&CatCare::stopTrapShaking, 3.0f);
}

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
    careerLevelEnds(&CatCare::ratTrapGoesout);
    invoke(&CatCare::trashComesInn, 0.5f);
}

// --- stretch 1: leaves -------------------------------------------------------------------------

void CatCare::trashComesInn() {
    toolComesIn(trash, {.time = 0.5f, .ease = Ease::linear, .next = "makingTrashListenerOn", .after = 0.5f});
}

void CatCare::makingTrashListenerOn() {
    enableCollider(trash.tool, true);
    showHint(leafHand, leafHandEndPoint);
}

GameObject* CatCare::leafNamed(const std::string& name) const {
    for (GameObject* leaf : {leaf1, leaf2, leaf3, leaf4, leaf5, leaf6, leaf7, leaf8}) {
        if (leaf && leaf->name() == name) return leaf;
    }
    return nullptr;
}

void CatCare::OnCollisionWithTrash() {
    hideHint(leafHand);
    GameObject* leaf = leafNamed(currentItem());
    if (!leaf) return;
    MoveAction(leaf, leafUpperEndPoint, 0.3f, Ease::linear, LoopType::none);
    startRoutine(leafGoesInn(leaf));
}

Routine CatCare::leafGoesInn(Handle<GameObject> leaf) {
    co_await wait(0.3f);
    if (!leaf) co_return;  // destroyed on its way up
    // Into the trash, behind the trash's own front.
    leaf->setParent(trash.tool, true);
    leaf->setSiblingIndex(0);
    if (auto* sm = sound()) sm->PlayTrashSound();
    MoveAction(leaf.get(), leafLowerPoint, 0.5f, Ease::linear, LoopType::none);
    ++leafCount;
    Log::debug("value is" + std::to_string(leafCount));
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
    toolComesIn(TweekerTool, {.time = 0.5f, .ease = Ease::easeInBounce, .next = "tweekerListenerOn", .after = 0.6f});
}

void CatCare::tweekerListenerOn() { enableApplicator(TweekerTool.tool, true); }

void CatCare::tweekerBeginDrag() {
    thornHeld_ = false;
    if (!TweekerSprite.empty()) setSprite(TweekerTool.tool, TweekerSprite[0]);
}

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
    for (GameObject* thorn : WoodWounds) enableCollider(thorn, true);
    CheckingTrayCollision();
}

void CatCare::CheckingTrayCollision() {
    // The current item is whatever the tweezers touched last, maybe in an earlier drag,
    // so "tray" alone does not mean a thorn arrived: a delivery also needs a thorn
    // picked up in this drag. Empty visits to the tray and drags into the air count nothing.
    const std::string item = currentItem();
    const bool delivered = item == "tray" && thornHeld_;
    thornHeld_ = false;
    if (delivered && TrayCounter <= 5) {
        if (auto* sm = sound()) sm->PlayCollisionSound();
        if (static_cast<std::size_t>(TrayCounter) < TrayWoods.size()) show(TrayWoods[static_cast<std::size_t>(TrayCounter)]);
        ++TrayCounter;
        Log::debug("traycounter is " + std::to_string(TrayCounter));
    } else if (int n = thornNumber(item)) {
        // Let go away from the tray: the thorn goes back into the paw.
        if (static_cast<std::size_t>(n - 1) < WoodWounds.size()) show(WoodWounds[static_cast<std::size_t>(n - 1)]);
    }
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
    toolComesIn(rashRemover, {.time = 0.5f, .ease = Ease::linear, .next = "rashBrushListenerOn", .after = 0.5f, .sound = false});
}

void CatCare::rashBrushListenerOn() {
    for (Image* arrow : {rashArrow1, rashArrow2, rashArrow3, rashArrow4}) show(objectOf(arrow));
    enableApplicator(rashBrush, true);
}

void CatCare::rashBrushBeginDrag() {
    for (Image* arrow : {rashArrow1, rashArrow2, rashArrow3, rashArrow4}) enableImage(arrow, true);
}

void CatCare::rashBrushEndDrag() {
    for (Image* arrow : {rashArrow1, rashArrow2, rashArrow3, rashArrow4}) enableImage(arrow, false);
}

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
    if (rash->color.a > 0) return;  // six contacts from full opacity; each must begin anew
    if (sm) sm->PlayRubbingLoop(false);
    show(firstChild(rash), false);
    // Each rash's own arrow goes with it, so the next drag points only at rashes left.
    Image* const arrows[] = {rashArrow1, rashArrow2, rashArrow3, rashArrow4};
    show(objectOf(arrows[n - 1]), false);
    enableCollider(rash->gameObject(), false);
    star(rash->gameObject());
    ++rashCounter;
    Log::debug("valie is" + std::to_string(rashCounter));
    if (rashCounter >= 4) rashBrushPositioning();
}

void CatCare::rashBrushPositioning() {
    enableApplicator(rashBrush, false);
    MoveAction(rashBrush, rashBrushEndPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&CatCare::rashRemoverGoesout, 0.7f);
}

void CatCare::rashRemoverGoesout() {
    toolGoesOut(rashRemover, 0.5f, Ease::easeInBack);
    invoke(&CatCare::rashCreamComesInn, 0.6f);
}

// --- stretch 3: rash cream ---------------------------------------------------------------------

void CatCare::rashCreamComesInn() {
    toolComesIn(rashCream, {.time = 1.0f, .ease = Ease::linear, .next = "rashCreamListenerOn", .after = 1.0f});
}

void CatCare::openCreamSpot(GameObject* spot, Image* stroke) {
    enableCollider(spot, true);
    show(firstChild(stroke));  // the stroke's hint
}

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
    const Patch patches[] = {
        {"rashgerm1", rashgermcream1, rashCream1StartPoint, &CatCare::rashCreamMovement1},
        {"rashgerm2", rashgermcream2, rashCream2StartPoint, &CatCare::rashCreamMovement2},
        {"rashgerm3", rashgermcream3, rashCream3StartPoint, &CatCare::rashCreamMovement3},
    };
    for (const Patch& p : patches) {
        if (item != p.tag) continue;
        show(firstChild(p.stroke), false);
        MoveAction(rashCream.tool, p.start, 0.5f, Ease::linear, LoopType::none);
        invoke(p.movement, 0.5f);
        return;
    }
}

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

void CatCare::rashCreamMovement3() {
    MoveAction(rashCream.tool, rashCream3EndPoint, 1.3f, Ease::linear, LoopType::none);
    FillInAction(rashgermcream3);
    invoke(&CatCare::rashCreamGoesToTable, 1.3f);
}

void CatCare::rashCreamGoesToTable() {
    enableApplicator(rashCream.tool, true);
    MoveAction(rashCream.tool, rashCream.endPoint, 0.5f, Ease::linear, LoopType::none);
    const int was = tubeCounter++;
    // The patches open one at a time, each after the tube is back from the last.
    if (was == 0) openCreamSpot(rashCream2StartPoint, rashgermcream2);
    if (tubeCounter == 2) openCreamSpot(rashCream3StartPoint, rashgermcream3);
    if (tubeCounter >= 3) {
        enableApplicator(rashCream.tool, false);
        Log::debug("there");
        for (Image* img : {rashgerm1, rashgerm2, rashgerm3, rashgermcream1, rashgermcream2, rashgermcream3}) FadeOutAction(img);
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
    toolComesIn(bandage, {.time = 0.5f, .ease = Ease::linear, .next = "bandageListenerOn", .after = 0.5f});
}

void CatCare::bandageListenerOn() {
    showHint(bandageHand, bandageHandEndPoint);
    enableApplicator(bandage.tool, true);
}

// --- the meat plate ----------------------------------------------------------------------------

void CatCare::bringMeatPlate() {
    toolComesIn(meatPlate, {.time = 0.5f, .ease = Ease::linear, .next = "meatPlateListenerOn", .after = 0.5f});
}

void CatCare::meatPlateListenerOn() { enableApplicator(meat, true); }

CatCare::EatingRoute CatCare::meatRoute() const {
    return {meatPlate.tool, meat, {"meatEating1", "meatEating2", "meatEating3"}, "meatPlateGoesout"};
}

void CatCare::startEating(const EatingRoute& route) {
    if (auto* sm = sound()) sm->PlayBiteSound();
    enableApplicator(route.food, false);
    MoveAction(route.food, meatEatingPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(route.bites[0], 0.7f);
}

void CatCare::eatingBite(const EatingRoute& route, int n) {
    // Each bite starts its own fill-out; they overlap and empty the food in about 1 s.
    // The last bite makes no sound.
    GameObject* const points[] = {meatEatingPoint1, meatEatingPoint2, meatEatingPoint3};
    FillOutAction(route.food ? route.food->getComponent<Image>() : nullptr);
    if (n < 2) {
        if (auto* sm = sound()) sm->PlayBiteSound();
    }
    MoveAction(route.food, points[n], 0.5f, Ease::easeInBack, LoopType::none);
    invoke(n < 2 ? route.bites[n + 1] : route.plateOut, 0.7f);
}

void CatCare::plateGoesOut(const EatingRoute& route) {
    MoveAction(route.plate, meatPlate.startPoint, 0.5f, Ease::easeInBack, LoopType::none);
    invoke(&TreatmentScreen::toolsCompleted, 0.6f);
}

void CatCare::OnCollisionWithMeat() { startEating(meatRoute()); }
void CatCare::meatEating1() { eatingBite(meatRoute(), 0); }
void CatCare::meatEating2() { eatingBite(meatRoute(), 1); }
void CatCare::meatEating3() { eatingBite(meatRoute(), 2); }
void CatCare::meatPlateGoesout() { plateGoesOut(meatRoute()); }

// --- the treatment card's bandage-off step -------------------------------------------------------

void CatCare::taleBandgeGoesOut() {
    show(swelled, false);
    if (auto* sm = sound()) sm->PlayToolComesSound();
    MoveAction(taleBandage, taleBandageOutPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&TreatmentScreen::blackScreenActive, 1.5f);
}

}  // namespace paw::game
