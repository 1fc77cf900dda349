// SPDX-License-Identifier: MIT
#include "game/animals/bunny/bunny_view.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/settings.h"
#include "game/shell/game_manager.h"
#include "game/treatment/screen_helpers.h"

#include <array>

namespace paw::game {

namespace {
// Which entry of insectPositions each insect heads for, by phase (rows: phase 1, 2, 3).
constexpr int kInsectRoute[3][5] = {{0, 1, 2, 3, 4}, {4, 3, 5, 1, 0}, {7, 8, 1, 6, 3}};
// Insects are numbered from 1 to 5 and sit in the lists at that number minus 1. The columns of the
// route table, the killed flags and the kill that closes the popup all depend on this count, so it
// cannot be changed alone.
constexpr int kInsects = 5;
}  // namespace

// The lambda runs once, on the first call, and fills a single table: the helpers add the rows of
// the three tools, the shell, the entrance and the feeding, and the chain adds the bunny's own. A
// row's name need not match its member; expressions, for example, fills faces.picture.
const ClassInfo& BunnyView::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<BunnyView>("BunnyView").base<TreatmentScreen>();
        ToolStretch::declare(b, &BunnyView::eyeDropper, "eyeDropper", "eyeDropperStartPoint", "eyeDropperEndPoint");
        ToolStretch::declare(b, &BunnyView::injection, "injection", "injectionStartPoint", "injectionEndPoint");
        ToolStretch::declare(b, &BunnyView::swabBottle, "swabBottle", "swabBottleStartPoint", "swabBottleEndPoint");
        TreatmentScreen::shellTable(b, "bunnyFace", "Bunny");
        TreatmentScreen::entranceTable(b, "bunny");
        TreatmentScreen::feedingTable(b, "eatingEndPoint");
        return static_cast<ClassInfo>(b.require("sideTableStartPoint", &BunnyView::sideTable, &ToolStretch::startPoint)
                                      .require("expressions", &BunnyView::faces, &Faces::picture)
                                      .require("faceImages", &BunnyView::faces, &Faces::sprites)
                                      .require("eyeClose", &BunnyView::faces, &Faces::closedEyes)
                                      .require("earGerm", &BunnyView::earGerm)
                                      .require("earGermEndPoint", &BunnyView::earGermEndPoint)
                                      .require("earGermStartPoint", &BunnyView::earGermStartPoint)
                                      .require("rightEyePoint", &BunnyView::rightEyePoint)
                                      .require("leftEyePoint", &BunnyView::leftEyePoint)
                                      .require("rightEyeDrop", &BunnyView::rightEyeDrop)
                                      .require("leftEyeDrop", &BunnyView::leftEyeDrop)
                                      .require("redRightEyeImage", &BunnyView::redRightEyeImage)
                                      .require("redLeftEyeImage", &BunnyView::redLeftEyeImage)
                                      .require("eyeHand", &BunnyView::eyeHand)
                                      .require("eyeHandEndPoint", &BunnyView::eyeHandEndPoint)
                                      .require("injectionHitPoint", &BunnyView::injectionHitPoint)
                                      .require("injectionUsed", &BunnyView::injectionUsed)
                                      .require("injectionHandle", &BunnyView::injectionHandle)
                                      .require("injectionHandleEndPoint", &BunnyView::injectionHandleEndPoint)
                                      .require("surringeImage", &BunnyView::surringeImage)
                                      .require("injectionHand", &BunnyView::injectionHand)
                                      .require("injectionHandEndPoint", &BunnyView::injectionHandEndPoint)
                                      .require("mirror", &BunnyView::mirror)
                                      .require("mirrorEndPoint", &BunnyView::mirrorEndPoint)
                                      .require("mirrorHitPoint", &BunnyView::mirrorHitPoint)
                                      .require("germsPopup", &BunnyView::germsPopup)
                                      .require("insects", &BunnyView::insects)
                                      .require("insectPositions", &BunnyView::insectPositions)
                                      .require("brush", &BunnyView::brush)
                                      .require("brushStartPoint", &BunnyView::brushStartPoint)
                                      .require("pimple1", &BunnyView::pimple1)
                                      .require("pimple2", &BunnyView::pimple2)
                                      .require("pimple3", &BunnyView::pimple3)
                                      .require("pimple4", &BunnyView::pimple4)
                                      .require("rashArrow1", &BunnyView::rashArrow1)
                                      .require("rashArrow2", &BunnyView::rashArrow2)
                                      .require("rashArrow3", &BunnyView::rashArrow3)
                                      .require("rashArrow4", &BunnyView::rashArrow4)
                                      // Steps, scheduled by name (and the stretch ends the career table names).
                                      .step("earGermActive", &BunnyView::earGermActive)
                                      .step("earGermInActive", &BunnyView::earGermInActive)
                                      .step("eyeDropperComesInn", &BunnyView::eyeDropperComesInn)
                                      .step("eyeDrooperListenerOn", &BunnyView::eyeDrooperListenerOn)
                                      .step("eyeDropperRotation", &BunnyView::eyeDropperRotation)
                                      .step("eyeDropActive", &BunnyView::eyeDropActive)
                                      .step("rednessRemoved", &BunnyView::rednessRemoved)
                                      .step("eyeDropperStraight", &BunnyView::eyeDropperStraight)
                                      .step("eyeDropperGoesToStartPoint", &BunnyView::eyeDropperGoesToStartPoint)
                                      .step("injectionComesInn", &BunnyView::injectionComesInn)
                                      .step("makingInjectionListenerOn", &BunnyView::makingInjectionListenerOn)
                                      .step("injectionRotate", &BunnyView::injectionRotate)
                                      .step("usedInjectionActive", &BunnyView::usedInjectionActive)
                                      .step("usedInjectionTablePoint", &BunnyView::usedInjectionTablePoint)
                                      .step("injectionGoesout", &BunnyView::injectionGoesout)
                                      .step("mirrorComesInn", &BunnyView::mirrorComesInn)
                                      .step("mirrorListenerOn", &BunnyView::mirrorListenerOn)
                                      .step("openGermsPopUp", &BunnyView::openGermsPopUp)
                                      .step("closeGermsPopUp", &BunnyView::closeGermsPopUp)
                                      .step("BottleComesInn", &BunnyView::BottleComesInn)
                                      .step("brushListenerOn", &BunnyView::brushListenerOn)
                                      .step("bottleGoesOut", &BunnyView::bottleGoesOut)
                                      // Handlers, called through the hook lists.
                                      .handler("OnCollisionWithEyes", &BunnyView::OnCollisionWithEyes)
                                      .handler("onCollisionWithInjection", &BunnyView::onCollisionWithInjection)
                                      .handler("OnDragSurringe", &BunnyView::OnDragSurringe)
                                      .handler("OnCollisionOfMirror", &BunnyView::OnCollisionOfMirror)
                                      .handler("germKillingDown", &BunnyView::germKillingDown)
                                      .handler("SwabBrushBeginDrag", &BunnyView::SwabBrushBeginDrag)
                                      .handler("SwabBrushEndDrag", &BunnyView::SwabBrushEndDrag)
                                      .handler("onCollisionWithSwabBrush", &BunnyView::onCollisionWithSwabBrush));
    }();
    return info;
}

// Sets the values from which the shared treatment screen runs this animal. The order of the
// stretches is written down twice: in the career entries here, and in the invoke() at the end of
// each stretch that starts the next one. Moving or renaming a stretch means changing both, and
// firstStep too if it is the first.
BunnyView::BunnyView() {
    fillOutStyle_ = FillOutStyle::singleStep;
    shell_.scene = GameScene::BUNNYVIEW;
    shell_.currentSceneName = "BunnyView";
    shell_.lastLevelLine = "Level5 Done";
    shell_.hasPetCarePanel = true;
    shell_.T1 = 0.4f;
    shell_.stampEase = Ease::easeInBounce;
    shell_.T2 = 0.4f;
    shell_.stepG = nullptr;  // popUpClose goes straight to the black screen
    shell_.T3 = 1.5f;
    shell_.T4 = 2.0f;
    shell_.animalPlayedRule = std::make_pair(2, 3);
    shell_.lastNextWrite = ShellValues::Progress::animalPlayed;
    shell_.awards = true;
    shell_.awardsWriteAnimalKey = true;
    shell_.animalEase = Ease::linear;
    shell_.firstStep = asStep(&BunnyView::eyeDropperComesInn);
    // The career levels, in the order of the bunny's stretches, and what each takes away.
    static const std::array<CareerEntry, 5> entries = {{
        {10, asStep(&BunnyView::eyeDropperComesInn), false, asStep(&BunnyView::rednessGone)},
        {11, asStep(&BunnyView::injectionComesInn)},
        {12, asStep(&BunnyView::mirrorComesInn), false, asStep(&BunnyView::earGermGone)},
        {13, asStep(&BunnyView::BottleComesInn), false, asStep(&BunnyView::pimplesGone)},
        {14, asStep(&BunnyView::eatingItemsComesInn), true},
    }};
    shell_.careerEntries = entries;
}

// --- small helpers ------------------------------------------------------------------------

void BunnyView::showRashArrows(bool on) {
    // Switches the images only and leaves the arrow objects active. They come on when a brush drag
    // begins and go off when it ends, or in brushPositioning() when the brush is taken away in the
    // middle of a drag.
    for (GameObject* arrow : {rashArrow1, rashArrow2, rashArrow3, rashArrow4}) {
        if (arrow) enableImage(arrow->getComponent<Image>(), on);
    }
}

// --- the entrance ------------------------------------------------------------------------------

void BunnyView::onFirstFrame() { Log::debug(std::to_string(levelPlayID())); }

// Puts the result of the eye drops in place at once for both eyes, where rednessRemoved() fades
// one eye at a time.
void BunnyView::rednessGone() {
    enableImage(redRightEyeImage, false);
    enableImage(redLeftEyeImage, false);
}

// Deactivates the whole object, while germKillingDown() turns off only its image.
void BunnyView::earGermGone() { show(earGerm, false); }

void BunnyView::pimplesGone() {
    for (Image* p : pimples()) enableImage(p, false);
}

void BunnyView::setUpContents() {
    bottomTablePositioning();
    animalFaceMovement({{faceObject, 4.0f, 4.0f}});
}

// The germ pulses for the life of the screen, also once its image is off.
void BunnyView::onCartComes() { earGermActive(); }

// One half of an endless pair: this step shrinks the germ to 0.5 on its way to the end point, and
// earGermInActive() brings it back at full size. Each half moves for 1 s and rests for 0.5 s, so a
// pulse takes 3 s. The two keep scheduling each other, so a second call from outside would set a
// second pair of timers going.
void BunnyView::earGermActive() {
    MoveAction(earGerm, earGermEndPoint, 1.0f, Ease::linear, LoopType::none);
    ScaleAction(earGerm, 0.5f, 1.0f, Ease::linear, LoopType::none);
    invoke(&BunnyView::earGermInActive, 1.5f);
}

void BunnyView::earGermInActive() {
    MoveAction(earGerm, earGermStartPoint, 1.0f, Ease::linear, LoopType::none);
    ScaleAction(earGerm, 1.0f, 1.0f, Ease::linear, LoopType::none);
    invoke(&BunnyView::earGermActive, 1.5f);
}

// --- stretch 10: eye drops -----------------------------------------------------------------

void BunnyView::eyeDropperComesInn() {
    // Runs at the start of the stretch and again after each eye. eyecounter holds the eye treated
    // last, 0 for the right and 1 for the left; the left one comes second, so 1 means that both
    // are done.
    toolComesIn(eyeDropper, {.time = 0.5f, .ease = Ease::linear});
    if (eyecounter == 1) {
        // Both eyes are done: the dropper leaves as it arrives, and is not handed back,
        // so a grab in that instant cannot snap it back onto the cart.
        invoke(&BunnyView::eyeDropperGoesToStartPoint, 0.5f);
        return;
    }
    invoke(&BunnyView::eyeDrooperListenerOn, 0.5f);
}

void BunnyView::eyeDrooperListenerOn() {
    // The hint belongs to the first arrival: the 2 keeps it from showing again when the dropper
    // returns from the right eye.
    if (myCounter == 1) {
        showHint(eyeHand, eyeHandEndPoint);
        myCounter = 2;
    }
    // The left eye takes drops only once the dropper is back in the player's hand after
    // the right one, never while it glides back past it.
    if (rightEyeTreated_) enableCollider(leftEyePoint, true);
    enableApplicator(eyeDropper.tool, true);
}

void BunnyView::OnCollisionWithEyes() {
    hideHint(eyeHand);
    // The item's name picks the eye, and the eyecounter set here steers the turn, the drop and the
    // fade that follow. Another item leaves without starting that chain, though the hint is hidden
    // by then.
    const std::string item = currentItem();
    if (item == "LeftEye") {
        eyecounter = 1;
        MoveAction(eyeDropper.tool, leftEyePoint, 0.5f, Ease::linear, LoopType::none);
    } else if (item == "RightEye") {
        eyecounter = 0;
        rightEyeTreated_ = true;
        MoveAction(eyeDropper.tool, rightEyePoint, 0.5f, Ease::linear, LoopType::none);
    } else {
        return;
    }
    // Starts a chain of timers. Counted from the hit, the dropper turns at 0.5 s, drops at 1.0 s,
    // the redness fades from 1.4 s, the dropper straightens at 2.8 s and heads back at 3.2 s. The
    // glide and the turn last exactly as long as the delay after them, so lengthening either tween
    // means lengthening its delay.
    invoke(&BunnyView::eyeDropperRotation, 0.5f);
}

void BunnyView::eyeDropperRotation() {
    RotateAction(eyeDropper.tool, eyecounter == 0 ? 90.0f : -90.0f, 0.5f, Ease::linear, LoopType::none);
    invoke(&BunnyView::eyeDropActive, 0.5f);
}

void BunnyView::eyeDropActive() {
    if (auto* sm = sound()) sm->playDropSound();
    // The same test picks the drop here and the member to clear below. The member is cleared at
    // once although the object lives on for a moment, so no later step can reach a destroyed drop.
    GameObject* drop = eyecounter == 0 ? rightEyeDrop : leftEyeDrop;
    if (drop) {
        show(drop);
        world().destroy(drop, 0.3f);
        (eyecounter == 0 ? rightEyeDrop : leftEyeDrop) = nullptr;  // gone in 0.3 s
    }
    invoke(&BunnyView::rednessRemoved, 0.4f);
}

void BunnyView::rednessRemoved() {
    FadeOutAction(eyecounter == 0 ? redRightEyeImage : redLeftEyeImage);
    invoke(&BunnyView::eyeDropperStraight, 1.4f);
}

void BunnyView::eyeDropperStraight() {
    RotateAction(eyeDropper.tool, 0, 0.3f, Ease::linear, LoopType::none);
    invoke(&BunnyView::eyeDropperComesInn, 0.4f);
}

void BunnyView::eyeDropperGoesToStartPoint() {
    pointAt(faces.closedEyes);
    toolGoesOut(eyeDropper, 0.5f, Ease::easeInBack);
    Log::debug("Level1 Done");
    // The stretch is reported by the method that ends it. The injection, mirror and swab stretches
    // close in the same way: this call first, then a timer that starts the next stretch.
    careerLevelEnds(&BunnyView::eyeDropperGoesToStartPoint);
    invoke(&BunnyView::injectionComesInn, 0.6f);
}

// --- stretch 11: injection -----------------------------------------------------------------

void BunnyView::injectionComesInn() {
    show(faces.closedEyes);
    // The next step waits as long as the tool travels, so the applicator stays off until the
    // syringe has arrived. eyeDropperComesInn() sets its timers by hand because it has two
    // possible next steps.
    toolComesIn(injection, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BunnyView::makingInjectionListenerOn), .after = 0.5f});
}

void BunnyView::makingInjectionListenerOn() {
    showHint(injectionHand, injectionHandEndPoint);
    enableApplicator(injection.tool, true);
}

// The glide to the hit point and the turn take 0.5 s each, so usedInjectionActive() swaps the
// syringes 1.0 s after the hit.
void BunnyView::onCollisionWithInjection() {
    alertFace();
    hideHint(injectionHand);
    MoveAction(injection.tool, injectionHitPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BunnyView::injectionRotate, 0.5f);
}

void BunnyView::injectionRotate() {
    RotateAction(injection.tool, 60.0f, 0.5f, Ease::linear, LoopType::none);
    invoke(&BunnyView::usedInjectionActive, 0.5f);
}

void BunnyView::usedInjectionActive() {
    // Two objects play the syringe. Once this one is shown and the first is hidden, the plunger
    // and the way out work on injectionUsed, which leaves for the start point of the tool it
    // replaced.
    show(injectionUsed);
    show(injection.tool, false);
    // Opens OnDragSurringe(), which ignores drags until the used syringe is on the screen.
    injectionFlag = true;
    // The stretch completes by itself 5 s after the syringe turned, plunger pushed or not.
    invoke(&BunnyView::usedInjectionTablePoint, 5.0f);
}

void BunnyView::OnDragSurringe() {
    // Lets a single push through: the flag goes down below, so further drag calls of the same
    // movement do not restart the sound and the tweens.
    if (!injectionFlag) return;
    if (auto* sm = sound()) sm->playInjectionSound();
    // The plunger is the tween's from here: its applicator lets go of it.
    enableApplicator(injectionHandle, false);
    MoveAction(injectionHandle, injectionHandleEndPoint, 1.0f, Ease::linear, LoopType::none);
    FillOutAction(surringeImage);
    injectionFlag = false;
    // The 5 s timer from usedInjectionActive() keeps running beside this one. A push at 2 s ends
    // the stretch at 3.5 s, and the call at 5 s then finds injectionDone_ set. A push at 4 s would
    // end it at 5.5 s, so the fallback at 5 s comes first.
    invoke(&BunnyView::usedInjectionTablePoint, 1.5f);
}

void BunnyView::usedInjectionTablePoint() { injectionGoesout(); }

void BunnyView::injectionGoesout() {
    // Reached by the push and by the fallback: the stretch ends on the first.
    if (injectionDone_) return;
    injectionDone_ = true;
    // Still true when the fallback gets here with the plunger untouched; lowered, it stops a drag
    // while the syringe is leaving.
    injectionFlag = false;
    restingFace();
    MoveAction(injectionUsed, injection.startPoint, 0.5f, Ease::easeInBack, LoopType::none);
    Log::debug("Level2 Done");
    careerLevelEnds(&BunnyView::injectionGoesout);
    invoke(&BunnyView::mirrorComesInn, 0.7f);
}

// --- stretch 12: mirror and germs ------------------------------------------------------------

void BunnyView::mirrorComesInn() {
    // The mirror is no ToolStretch, so its sound, its showing and its move are written out here,
    // and its way out is a plain hide in germKillingDown().
    if (auto* sm = sound()) sm->PlayToolComesSound();
    show(mirror);
    MoveAction(mirror, mirrorEndPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BunnyView::mirrorListenerOn, 0.5f);
}

void BunnyView::mirrorListenerOn() {
    // The hint hand of the injection stretch serves here too, so OnCollisionOfMirror() has to hide
    // that same hand.
    showHint(injectionHand, injectionHandEndPoint);
    enableApplicator(mirror, true);
}

void BunnyView::OnCollisionOfMirror() {
    alertFace();
    hideHint(injectionHand);
    if (auto* sm = sound()) sm->PlayCollisionSound();
    MoveAction(mirror, mirrorHitPoint, 0.5f, Ease::linear, LoopType::none);
    // Twice the time of the glide, so the popup opens half a second after the mirror has come to
    // rest.
    invoke(&BunnyView::openGermsPopUp, 1.0f);
}

void BunnyView::openGermsPopUp() {
    if (auto* sm = sound()) sm->PlayPopupCloseSound();
    ScaleAction(germsPopup, 1.0f, 1.0f, Ease::easeInBack, LoopType::none);
    show(germsPopup);
    startRoutine(insectPositioning());
}

// One round of the insects' wander. Each round waits 0.5 s, gives the living insects a new goal,
// starts the next round and ends. A move takes 1.0 s, so a new goal comes when an insect is about
// halfway. The test for five kills follows the wait, so the wander stops at the next round and not
// at the kill itself.
Routine BunnyView::insectPositioning() {
    wandering_ = true;
    co_await wait(0.5f);
    if (killingCounter >= kInsects) {  // all five are dead: the wander ends
        wandering_ = false;
        co_return;
    }
    // Phases go 1, 2, 3 and back to 1. Staying in that range matters, because counter - 1 is the
    // row of the route table.
    counter = counter >= 3 ? 1 : counter + 1;
    for (int k = 1; k <= kInsects; ++k) {
        // In phase 2, insect 1 reads row 1, column 0, which is 4, and heads for
        // insectPositions[4]. The highest entry is 8, in phase 3, so the full routes need nine
        // positions.
        const int to = kInsectRoute[counter - 1][k - 1];
        // A dead insect, or a list too short for this insect or its goal, only skips the move; the
        // others still get theirs.
        if (*killedFlag(k) || static_cast<std::size_t>(k - 1) >= insects.size() ||
            static_cast<std::size_t>(to) >= insectPositions.size()) {
            continue;
        }
        MoveAction(insects[k - 1], insectPositions[to], 1.0f, Ease::linear, LoopType::none);
    }
    startRoutine(insectPositioning());
}

// Makes the five separate flags reachable by insect number, counted from 1. The number is not
// checked here, so callers must keep to 1 to 5: the wander does so by its loop, and
// germKillingDown() tests its tag first.
int* BunnyView::killedFlag(int n) {
    int* flags[] = {&insect1, &insect2, &insect3, &insect4, &insect5};
    return flags[n - 1];
}

void BunnyView::germKillingDown(int tag) {
    Log::debug("function call" + std::to_string(tag));
    if (tag < 1 || tag > kInsects || *killedFlag(tag)) return;  // kills nothing, and five were not reached now
    if (auto* sm = sound()) sm->PlayGermSound();
    // Counts even if the list holds no object for this tag, so five different tags reach five with
    // a short list too.
    ++killingCounter;
    if (static_cast<std::size_t>(tag - 1) < insects.size() && insects[tag - 1]) {
        world().destroy(insects[tag - 1]);
        insects[tag - 1] = nullptr;
    }
    *killedFlag(tag) = 1;
    // Only the kill that makes five closes the popup.
    if (killingCounter != kInsects) return;
    if (auto* sm = sound()) sm->PlayGermSound();
    if (earGerm) enableImage(earGerm->getComponent<Image>(), false);
    show(mirror, false);
    invoke(&BunnyView::closeGermsPopUp, 0.5f);
}

void BunnyView::closeGermsPopUp() {
    if (auto* sm = sound()) sm->PlayPopupCloseSound();
    if (germsPopup) {
        FadeOutAction(germsPopup->getComponent<Image>());
        // The fade takes the popup's own image and the shrinking takes its first child, so the
        // content has to sit under child 0. Without a child only the fade runs.
        if (germsPopup->childCount() > 0) ScaleAction(germsPopup->child(0), 0, 1.0f, Ease::easeInBack, LoopType::none);
    }
    pointAt(earGerm);
    Log::debug("Level3 Done");
    careerLevelEnds(&BunnyView::closeGermsPopUp);
    invoke(&BunnyView::BottleComesInn, 1.0f);
}

// --- stretch 13: swab ----------------------------------------------------------------------

void BunnyView::BottleComesInn() {
    // Put away here and not in closeGermsPopUp(), whose shrinking tween lasts the 1.0 s before
    // this step.
    show(germsPopup, false);
    toolComesIn(swabBottle, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BunnyView::brushListenerOn), .after = 0.5f});
}

void BunnyView::brushListenerOn() {
    enableApplicator(brush, true);
    // The first child of each pimple shows from the moment the brush can be used, until
    // onCollisionWithSwabBrush() hides it on a finished pimple.
    for (Image* p : pimples()) {
        if (p && p->gameObject()->childCount() > 0) show(p->gameObject()->child(0));
    }
}

void BunnyView::SwabBrushBeginDrag() { showRashArrows(true); }

void BunnyView::SwabBrushEndDrag() { showRashArrows(false); }

// Each touch fades the pimple that was hit by one step. While some alpha is left the call ends
// there, so the star, the collider and the count belong to the touch that brings it down to 0. The
// fourth finished pimple ends the stretch through brushPositioning().
void BunnyView::onCollisionWithSwabBrush() {
    alertFace();
    const std::string item = currentItem();
    Image* pimple = nullptr;
    // The position in this list is the index into pimples(), so both must keep the same order.
    const char* names[] = {"Pimple1", "Pimple2", "Pimple3", "Pimple4"};
    for (int i = 0; i < 4; ++i) {
        if (item == names[i]) pimple = pimples()[static_cast<std::size_t>(i)];
    }
    // Catches an item that is no pimple as well as a pimple without an image.
    if (!pimple) return;
    colorDecreases(pimple, 0.2f);
    if (pimple->color.a > 0) return;
    GameObject* o = pimple->gameObject();
    if (o->childCount() > 0) show(o->child(0), false);
    star(o);
    enableCollider(o, false);  // it counts once
    ++pimpleCounter;
    if (pimpleCounter > 3) brushPositioning();
}

void BunnyView::brushPositioning() {
    pointAt(entrance.animal);
    // The brush leaves the player's hand here, so no drag end will hide the arrows.
    showRashArrows(false);
    // Dragging stops before the move starts, or the player's hand and the tween would both place
    // the brush.
    enableApplicator(brush, false);
    MoveAction(brush, brushStartPoint, 0.5f, Ease::linear, LoopType::none);
    // The brush needs 0.5 s to get back to its start point; the other 0.2 s is a pause before the
    // bottle leaves.
    invoke(&BunnyView::bottleGoesOut, 0.7f);
}

void BunnyView::bottleGoesOut() {
    restingFace();
    toolGoesOut(swabBottle, 0.5f, Ease::easeInBack);
    // The side table leaves with the bottle because the swab is the last treatment tool; the step
    // scheduled below begins the feeding, career entry 14.
    toolGoesOut(sideTable, 0.5f, Ease::easeInBounce);
    Log::debug("Level4 Done");
    careerLevelEnds(&BunnyView::bottleGoesOut);
    invoke(&BunnyView::eatingItemsComesInn, 0.6f);
}

PAW_REGISTER_CLASS(BunnyView)

}  // namespace paw::game
