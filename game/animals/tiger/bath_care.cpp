// SPDX-License-Identifier: MIT
#include "game/animals/tiger/bath_care.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/shell/game_manager.h"
#include "game/shell/particle_manger.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/treatment/screen_helpers.h"

namespace paw::game {

namespace {
// Runs a bath screen as a chain of timed steps. In the usual pattern, a step slides a tool in, a
// listener step shows its hint and enables it, and a contact handler tracks the progress and, once
// the work is done, sends the tool off and schedules the next step. The teeth half runs from the
// mirror to mirrorGoesOut, the bath half from the lotion bottle through sponge, shower and towel
// to toolsCompleted. Sponge and shower share soapBubbleCounter: the first raises it, the second
// lowers it. onFirstFrame has to run before setUpContents, because the background bubbles need the
// spawner it creates.
Image* imageOf(GameObject* o) { return o ? o->getComponent<Image>() : nullptr; }
// Passes null through, so an unset Image reference is not dereferenced here.
GameObject* objectOf(Image* i) { return i ? i->gameObject() : nullptr; }

// Where the three background bubbles start, in their parent's space.
constexpr Vec2 kBubbleLanes[3] = {{-434, -690}, {15, -690}, {430, -690}};
}  // namespace

// Builds the description once, on the first call, and returns the same object afterwards. The
// strings are the names by which fields, steps and handlers are found, so renaming a C++ method is
// harmless, but changing its string cuts off whatever refers to it by name. Some strings differ
// from the method they name: "sideTablePositioning" runs bringSideTable.
const ClassInfo& BathCare::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<BathCare>("BathCare").base<TreatmentScreen>();
        // The side table has no start point, hence the nullptr; the other tools name both ends of
        // their path.
        ToolStretch::declare(b, &TreatmentScreen::sideTable, "sideTable", nullptr, "sideTableEndPoint");
        ToolStretch::declare(b, &BathCare::mirror, "mirror", "mirrorStartPoint", "mirrorEndPoint");
        ToolStretch::declare(b, &BathCare::dirtPicker, "dirtPicker", "DirtPickerStartPoint", "DirtPicketEndPoint");
        ToolStretch::declare(b, &BathCare::toothBrush, "toothBrush", "toothBrushStartPoint", "toothBrushEndPoint");
        ToolStretch::declare(b, &BathCare::lotionBottle, "lotionBottle", "lotionBottleStartPoint", "lotionBottleEndPoint");
        ToolStretch::declare(b, &BathCare::sponge, "sponge", "spongeStartPoint", "spongeEndPoint");
        ToolStretch::declare(b, &BathCare::shower, "shower", "showerStartPoint", "showerEndPoint");
        ToolStretch::declare(b, &BathCare::towel, "towel", "towelStartPoint", "towelEndPoint");
        // The code below relies on the split between the two kinds of entry. Members listed with
        // require, such as teethUpperDirt, are dereferenced without a test, while rubMeterFill and
        // bathArea, listed with field, are tested for null before use. Moving an entry from
        // require to field means adding such a test at its uses.
        return static_cast<ClassInfo>(b.field("animalFigure", &BathCare::faces, &Faces::picture)
                                          .field("figureExpressions", &BathCare::faces, &Faces::sprites).names(AssetKind::sprite)
                                          .require("mirrorMouthPoint", &BathCare::mirrorMouthPoint)
                                          .field("mirrorHand", &BathCare::mirrorHand)
                                          .field("mirrorHandEndPoint", &BathCare::mirrorHandEndPoint)
                                          .require("teethPopup", &BathCare::teethPopup)
                                          .require("teethUpperDirt", &BathCare::teethUpperDirt)
                                          .require("teethLowerDirt", &BathCare::teethLowerDirt)
                                          .require("bubbleParent", &BathCare::bubbleParent)
                                          .require("lotion", &BathCare::lotion)
                                          .require("lotionBottleAbovePoint", &BathCare::lotionBottleAbovePoint)
                                          .field("lotionHand", &BathCare::lotionHand)
                                          .field("lotionHandEndPoint", &BathCare::lotionHandEndPoint)
                                          .require("dirt", &BathCare::dirt)
                                          .require("soapBubbleParent", &BathCare::soapBubbleParent)
                                          .require("soapBubble", &BathCare::soapBubble)
                                          .require("bubblesSize", &BathCare::bubblesSize)
                                          .require("waterVapors", &BathCare::waterVapors)
                                          .require("tub", &BathCare::tub)
                                          .require("tubBubbles", &BathCare::tubBubbles)
                                          .require("tubEndPoint", &BathCare::tubEndPoint)
                                          .require("washroomBubble", &BathCare::washroomBubble)
                                          .require("washroomBubbleParent", &BathCare::washroomBubbleParent)
                                          .require("washroomBubbleEndPoint1", &BathCare::washroomBubbleEndPoint1)
                                          .require("washroomBubbleEndPoint2", &BathCare::washroomBubbleEndPoint2)
                                          .require("washroomBubbleEndPoint3", &BathCare::washroomBubbleEndPoint3)
                                          .require("washroomBubbleSize", &BathCare::washroomBubbleSize)
                                          .require("timer", &BathCare::timer)
                                          .field("dirtPickerHand", &BathCare::dirtPickerHand)
                                          .field("dirtPickerHandEndPoint", &BathCare::dirtPickerHandEndPoint)
                                          .field("toothBrushHand", &BathCare::toothBrushHand)
                                          .field("toothBrushHandEndPoint", &BathCare::toothBrushHandEndPoint)
                                          .field("spongeHand", &BathCare::spongeHand)
                                          .field("spongeHandEndPoint", &BathCare::spongeHandEndPoint)
                                          .field("showerHand", &BathCare::showerHand)
                                          .field("showerHandEndPoint", &BathCare::showerHandEndPoint)
                                          .field("towelHand", &BathCare::towelHand)
                                          .field("towelHandEndPoint", &BathCare::towelHandEndPoint)
                                          .field("rubMeter", &BathCare::rubMeter)
                                          .field("rubMeterFill", &BathCare::rubMeterFill)
                                          .field("bathArea", &BathCare::bathArea)
                                          // Steps, scheduled by name.
                                          .step("sideTablePositioning", &BathCare::bringSideTable)
                                          .step("instantiateAgain", &BathCare::instantiateAgain)
                                          .step("bubblesActive", &BathCare::bubblesActive)
                                          .step("bubblesInActive", &BathCare::bubblesInActive)
                                          .step("mirrorComesInn", &BathCare::mirrorComesInn)
                                          .step("mirrorListenerOn", &BathCare::mirrorListenerOn)
                                          .step("teethPopupOpen", &BathCare::teethPopupOpen)
                                          .step("dirtPickeComesInn", &BathCare::dirtPickeComesInn)
                                          .step("dirtPickerListenerOn", &BathCare::dirtPickerListenerOn)
                                          .step("dirtPickerGoesOut", &BathCare::dirtPickerGoesOut)
                                          .step("toothBrushComesInn", &BathCare::toothBrushComesInn)
                                          .step("toothBrushListenerOn", &BathCare::toothBrushListenerOn)
                                          .step("toothBrushGoesOut", &BathCare::toothBrushGoesOut)
                                          .step("bubblesOff", &BathCare::bubblesOff)
                                          .step("popupClose", &BathCare::popupClose)
                                          .step("mirrorGoesOut", &BathCare::mirrorGoesOut)
                                          .step("lotionBottleComesInn", &BathCare::lotionBottleComesInn)
                                          .step("lotionBottleListenerOn", &BathCare::lotionBottleListenerOn)
                                          .step("bottleRotate", &BathCare::bottleRotate)
                                          .step("shampooActive", &BathCare::shampooActive)
                                          .step("bottleAgainRotate", &BathCare::bottleAgainRotate)
                                          .step("bottleGoesEndPoint", &BathCare::bottleGoesEndPoint)
                                          .step("lotionBottleGoesOut", &BathCare::lotionBottleGoesOut)
                                          .step("spongeComesInn", &BathCare::spongeComesInn)
                                          .step("spongeListenerOn", &BathCare::spongeListenerOn)
                                          .step("spongeGoesOut", &BathCare::spongeGoesOut)
                                          .step("showerComesInn", &BathCare::showerComesInn)
                                          .step("showerListenerOn", &BathCare::showerListenerOn)
                                          .step("showerGoesOut", &BathCare::showerGoesOut)
                                          .step("tubGoesOutside", &BathCare::tubGoesOutside)
                                          .step("towelComesInn", &BathCare::towelComesInn)
                                          .step("towelListenerOn", &BathCare::towelListenerOn)
                                          .step("towelGoesOut", &BathCare::towelGoesOut)
                                          // Handlers, called by the tools' hook lists.
                                          .handler("OnCollisionOfMirror", &BathCare::OnCollisionOfMirror)
                                          .handler("OnCollisuonDirtPicker", &BathCare::OnCollisuonDirtPicker)
                                          .handler("onCollisionWithToothBrush", &BathCare::onCollisionWithToothBrush)
                                          .handler("OnCollisionWithLotionBottle", &BathCare::OnCollisionWithLotionBottle)
                                          .handler("onCollisionWithSponge", &BathCare::onCollisionWithSponge)
                                          .handler("OnCollisionWithShower", &BathCare::OnCollisionWithShower)
                                          .handler("towelBeginDrag", &BathCare::towelBeginDrag)
                                          .handler("towelEndDrag", &BathCare::towelEndDrag)
                                          .handler("OnCollisionWithTowel", &BathCare::OnCollisionWithTowel));
    }();
    return info;
}

namespace {
// Both baths play the tiger's career levels: the teeth, then the bath.
const CareerEntry kBathLevels[] = {
    {15, static_cast<void (Component::*)()>(&BathCare::mirrorComesInn)},
    {16, static_cast<void (Component::*)()>(&BathCare::lotionBottleComesInn)},
};
}  // namespace

// Fills in the shell's settings for this screen. The scene, the animal name and the career rows
// belong together: career mode takes its first step from the rows, while the other modes take it
// from firstStep.
BathCare::BathCare() {
    shell_.scene = GameScene::TIGERVIEW;    // the career table's rows of both baths
    shell_.currentSceneName = "TigerView";  // both baths obey the tiger's tool rules
    shell_.animal = "tiger";
    // The cast stores a BathCare method as a Component one, which is valid only while it is called
    // on an object that really is a BathCare.
    shell_.firstStep = static_cast<void (Component::*)()>(&BathCare::mirrorComesInn);
    shell_.careerEntries = kBathLevels;
    shell_.lastLevelLine = "Level3 Done";
    shell_.stampEase = Ease::easeInBounce;
    shell_.T2 = 0.4f;
    shell_.T3 = 1.5f;
    shell_.T4 = 2.0f;
    shell_.lastNextWrite = ShellValues::Progress::animalPlayed;
}

// --- helpers ---------------------------------------------------------------------------------

void BathCare::showRubHint(GameObject* hand, GameObject* end) {
    // For tools that are rubbed to and fro: the hand swings back and forth between the two points.
    // Nothing here stops it; the tool's contact handler hides the hand once rubbing begins.
    show(hand);
    MoveAction(hand, end, 1.0f, Ease::linear, LoopType::pingPong);
}

// Takes the finished share of the work, from 0 to 1. The listener steps call it with 0 so that an
// empty meter is on screen before the first rub. The fill is optional and tested on its own, apart
// from the meter that holds it.
void BathCare::showMeter(float done) {
    show(rubMeter);
    if (rubMeterFill) rubMeterFill->setFillAmount(done);
}

void BathCare::hideMeter() { show(rubMeter, false); }

// Returns true for the first call in a frame and false for repeats, by storing the frame number in
// the caller's variable. With three contacts in frame 120, the first stores 120 and passes and the
// other two are turned away. Brush and sponge keep separate variables, so neither uses up the
// other's turn.
bool BathCare::firstCallThisFrame(std::uint64_t& last) {
    const std::uint64_t frame = world().frame();
    if (frame == last) return false;
    last = frame;
    return true;
}

// Converts a world point to this screen's local space, the space in which bubble positions and the
// sponge's bounds are given.
Vec2 BathCare::screenPoint(Vec2 w) const { return gameObject()->worldToLocal(w); }

// Reads the contact last stored in the GameManager, so it belongs inside a contact handler. The
// offset is added after the conversion, in local units: a contact at local (40, 10) with the
// brush's offset of (100, 0) puts the bubble at (140, 10). Without a GameManager no bubble is
// made.
void BathCare::spawnBubbleAtContact(const SpawnSite& site, Vec2 offset) {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const Vec2 p = screenPoint(gm->contact.point);
    spawner_->spawn(site, {p.x + offset.x, p.y + offset.y});
}

// --- entrance --------------------------------------------------------------------------------

void BathCare::onFirstFrame() {
    // The spawner must exist before the reserve calls below and before setUpContents asks for the
    // first background bubbles.
    spawner_.emplace(world());
    // The holders are passed by their present value, while the bubble and its size are passed by
    // address. The scene references must therefore be bound before this runs; a holder assigned
    // later would not reach the site.
    brushBubbles_ = {&soapBubble, bubbleParent, &bubblesSize, 0.1f, std::nullopt};
    spongeBubbles_ = {&soapBubble, soapBubbleParent, &bubblesSize, 0.1f, std::nullopt};
    backgroundBubbles_ = {&washroomBubble, washroomBubbleParent, &washroomBubbleSize, 0.2f, std::nullopt};
    // Only the sponge's bubbles are given bounds, and only if a bath area is set. The corners are
    // the centre minus and plus half the size: an area of 400 by 200 centred on (0, -50) runs from
    // (-200, -150) to (200, 50).
    if (bathArea) {
        // The rectangle in the screen's space; the bubble holders sit at the screen's origin.
        const Vec2 c = screenPoint(bathArea->position().xy());
        const Vec2 half{bathArea->size().x / 2, bathArea->size().y / 2};
        spongeBubbles_.keepInside = SpawnBounds{{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}};
    }
    // Made now, so that rubbing shows bubbles without making objects.
    spawner_->reserve(spongeBubbles_, bath_.spongeGoal);
    // Grows with the number of dirt layers, since each layer has to be brushed away separately.
    spawner_->reserve(brushBubbles_, kTeethLayers * 70);
    spawner_->reserve(backgroundBubbles_, 9);
}

void BathCare::setUpContents() {
    bringSideTable();
    instantiateBathroomBubbles();
}

// Brings the table in and picks where the chain starts. Outside career mode that is firstStep, the
// mirror, so both halves are played. In career mode the level's row decides: row 16 starts at the
// lotion bottle and skips the teeth.
void BathCare::bringSideTable() {
    toolComesIn(sideTable, {.time = 0.5f, .ease = Ease::easeInBounce, .show = false});
    if (!careerMode()) {
        invoke(shell_.firstStep, bath_.firstToolDelay);
    } else if (const CareerEntry* e = careerEntry()) {
        invoke(e->firstStep, 0.7f);
    }
    // A level of another screen: the room waits with its table in.
}

// Sends one bubble up each lane, then schedules itself again through instantiateAgain. The loop
// has no end condition, so it should be started once; a second call would leave two loops running
// and double the bubbles.
void BathCare::instantiateBathroomBubbles() {
    GameObject* ends[3] = {washroomBubbleEndPoint1, washroomBubbleEndPoint2, washroomBubbleEndPoint3};
    for (int lane = 0; lane < 3; ++lane) {
        // Each goes back to the pool when its rise ends, so the room never fills up.
        spawner_->riseTo(spawner_->spawn(backgroundBubbles_, kBubbleLanes[lane]), ends[lane], timer);
    }
    invoke(&BathCare::instantiateAgain, 5.0f);
}

void BathCare::instantiateAgain() { instantiateBathroomBubbles(); }

// This step and bubblesInActive schedule each other, so once started the tub's bubbles show for
// 1.5 seconds and vanish for 1.5, with no end. Starting the pair twice would overlap two cycles
// and spoil the rhythm.
void BathCare::bubblesActive() {
    enableImage(imageOf(tubBubbles), true);
    invoke(&BathCare::bubblesInActive, 1.5f);
}

void BathCare::bubblesInActive() {
    enableImage(imageOf(tubBubbles), false);
    invoke(&BathCare::bubblesActive, 1.5f);
}

// --- teeth half ------------------------------------------------------------------------------

void BathCare::mirrorComesInn() {
    // Uses the form shared by the tools below: next names the step that enables the tool, so the
    // slide and the moment the player may use it stay separate.
    toolComesIn(mirror, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BathCare::mirrorListenerOn), .after = 0.5f});
}

void BathCare::mirrorListenerOn() {
    showHint(mirrorHand, mirrorHandEndPoint);
    enableApplicator(mirror.tool, true);
}

// The move to the mouth takes 0.5 seconds and the popup waits 1.0, so the mirror rests there for
// half a second before the teeth open up. It stays at the mouth until popupClose fetches it back.
void BathCare::OnCollisionOfMirror() {
    alertFace();  // mouth open for the mirror
    show(mirrorHand, false);
    if (auto* sm = sound()) sm->PlayCollisionSound();
    MoveAction(mirror.tool, mirrorMouthPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BathCare::teethPopupOpen, 1.0f);
}

void BathCare::teethPopupOpen() {
    show(teethPopup);
    invoke(&BathCare::dirtPickeComesInn, 0.5f);
}

void BathCare::dirtPickeComesInn() {
    toolComesIn(dirtPicker, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BathCare::dirtPickerListenerOn), .after = 0.5f});
}

void BathCare::dirtPickerListenerOn() {
    showHint(dirtPickerHand, dirtPickerHandEndPoint);
    enableApplicator(dirtPicker.tool, true);
}

void BathCare::OnCollisuonDirtPicker() {
    ++teethCounter;
    show(dirtPickerHand, false);
    if (auto* sm = sound()) sm->PlayCollisionSound();
    // The picker finishes once, on its fourth piece: a fifth report (a piece touched
    // again as the picker leaves) does not start the brush a second time.
    if (teethCounter < kTeethPieces || teethDone_) return;
    teethDone_ = true;
    enableApplicator(dirtPicker.tool, false);
    // The picker first returns to its place on the table, and dirtPickerGoesOut follows when those
    // 0.5 seconds are over. Starting both at once would set two moves on the same object.
    MoveAction(dirtPicker.tool, dirtPicker.endPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BathCare::dirtPickerGoesOut, 0.5f);
}

// The exit takes 0.5 seconds and the brush is called after 0.7, which leaves a short gap between
// the two tools.
void BathCare::dirtPickerGoesOut() {
    toolGoesOut(dirtPicker, 0.5f, Ease::easeInBack);
    invoke(&BathCare::toothBrushComesInn, 0.7f);
}

void BathCare::toothBrushComesInn() {
    toolComesIn(toothBrush, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BathCare::toothBrushListenerOn), .after = 0.5f});
}

void BathCare::toothBrushListenerOn() {
    showRubHint(toothBrushHand, toothBrushHandEndPoint);
    showMeter(0);
    enableApplicator(toothBrush.tool, true);
}

// Wears down the layer named by the current item, one step per frame at most. The item names have
// to match the strings here exactly; anything else is ignored.
void BathCare::onCollisionWithToothBrush() {
    const std::string item = currentItem();
    Image* layer = item == "TeethUpperDirt" ? teethUpperDirt : item == "TeethLowerDirt" ? teethLowerDirt : nullptr;
    if (!layer) return;
    // Tested after the layer, so touching something else does not use up the frame. Both layers
    // share this one gate: if the brush meets both in a frame, only the first one reported fades.
    if (!firstCallThisFrame(lastBrushFrame_)) return;
    show(toothBrushHand, false);
    if (auto* sm = sound()) sm->PlayBrushingLoop(true);
    colorDecreases(layer, kBrushStep);
    spawnBubbleAtContact(brushBubbles_, {100, 0});
    // The alphas are held at zero or above because a fading step may overshoot, and a negative
    // rest would push the meter too far. With two layers at 0.5 and 1.0, 1.5 is left and the meter
    // shows 1 - 1.5 / 2 = 0.25.
    const float left = std::max(0.0f, teethUpperDirt->color.a) + std::max(0.0f, teethLowerDirt->color.a);
    showMeter(1.0f - left / kTeethLayers);
    if (layer->color.a > 0) return;
    enableCollider(layer->gameObject(), false);  // a clean layer takes no more contacts: it counts once
    ++dirtCounter;
    Log::debug("value of dirt counter is" + std::to_string(dirtCounter));
    checkDirtCounter();
}

// Called after each finished layer and lets only the last one through. The equality test is enough
// because a finished layer loses its collider and so adds to dirtCounter once.
void BathCare::checkDirtCounter() {
    if (dirtCounter != kTeethLayers) return;
    hideMeter();
    if (auto* sm = sound()) sm->PlayBrushingLoop(false);
    enableApplicator(toothBrush.tool, false);
    enableCollider(toothBrush.tool, false);
    MoveAction(toothBrush.tool, toothBrush.endPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BathCare::toothBrushGoesOut, 0.6f);
    // The chain goes on from here, not from the brush's exit: the brush leaves after 0.6 seconds,
    // while the foam stays on the teeth until 2.0.
    invoke(&BathCare::bubblesOff, 2.0f);
}

// Schedules nothing further, since checkDirtCounter has already set bubblesOff going.
void BathCare::toothBrushGoesOut() { toolGoesOut(toothBrush, 0.5f, Ease::easeInBack); }

// Hides the holder rather than the single bubbles, so all the brush's foam disappears at once.
void BathCare::bubblesOff() {
    show(bubbleParent, false);
    pointAt(bubbleParent);
    invoke(&BathCare::popupClose, 2.0f);
}

void BathCare::popupClose() {
    restingFace();
    if (auto* sm = sound()) sm->PlayPopupCloseSound();
    show(teethPopup, false);
    // The mirror has been at the mouth since its contact. It goes back to the table in 0.4
    // seconds, before mirrorGoesOut runs at 0.5.
    MoveAction(mirror.tool, mirror.endPoint, 0.4f, Ease::linear, LoopType::none);
    invoke(&BathCare::mirrorGoesOut, 0.5f);
}

// Closes the teeth half and joins it to the bath by scheduling the lotion bottle. careerLevelEnds
// is given this very step, as the point where the teeth level is over.
void BathCare::mirrorGoesOut() {
    pointAt(faceObject);
    toolGoesOut(mirror, 0.5f, Ease::easeInBack);
    invoke(&BathCare::lotionBottleComesInn, 1.0f);
    Log::debug("Level1 Done");
    careerLevelEnds(&BathCare::mirrorGoesOut);
}

// --- bath half -------------------------------------------------------------------------------

void BathCare::lotionBottleComesInn() {
    toolComesIn(lotionBottle, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BathCare::lotionBottleListenerOn), .after = 0.7f});
}

void BathCare::lotionBottleListenerOn() {
    showHint(lotionHand, lotionHandEndPoint);
    enableApplicator(lotionBottle.tool, true);
}

// Starts a fixed sequence that needs no more input. Counted from the contact, the bottle tilts at
// 0.5 seconds, the lotion grows from 1.0, the bottle turns back at 2.0, heads for the table at
// 2.4, leaves at 2.9, and the sponge is called at 3.4. Each wait is at least as long as the
// movement before it, so lengthening a movement means lengthening its wait too.
void BathCare::OnCollisionWithLotionBottle() {
    show(lotionHand, false);
    MoveAction(lotionBottle.tool, lotionBottleAbovePoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BathCare::bottleRotate, 0.5f);
}

void BathCare::bottleRotate() {
    RotateAction(lotionBottle.tool, 45, 0.5f, Ease::linear, LoopType::none);
    invoke(&BathCare::shampooActive, 0.5f);
}

// The alert face set here lasts through sponge and shower; showerGoesOut puts the resting one
// back.
void BathCare::shampooActive() {
    alertFace();  // the shampoo is cold
    if (auto* sm = sound()) sm->PlayShampooSound();
    ScaleAction(lotion, 0.8f, 1.0f, Ease::linear, LoopType::none);
    invoke(&BathCare::bottleAgainRotate, 1.0f);
}

void BathCare::bottleAgainRotate() {
    RotateAction(lotionBottle.tool, 0, 0.3f, Ease::linear, LoopType::none);
    invoke(&BathCare::bottleGoesEndPoint, 0.4f);
}

void BathCare::bottleGoesEndPoint() {
    MoveAction(lotionBottle.tool, lotionBottle.endPoint, 0.4f, Ease::linear, LoopType::none);
    invoke(&BathCare::lotionBottleGoesOut, 0.5f);
}

void BathCare::lotionBottleGoesOut() {
    toolGoesOut(lotionBottle, 0.5f, Ease::easeInBack);
    invoke(&BathCare::spongeComesInn, 0.5f);
}

void BathCare::spongeComesInn() {
    toolComesIn(sponge, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BathCare::spongeListenerOn), .after = 0.5f});
}

void BathCare::spongeListenerOn() {
    showRubHint(spongeHand, spongeHandEndPoint);
    showMeter(0);
    enableApplicator(sponge.tool, true);
}

// Each counted rub fades the dirt and the lotion, asks for one bubble and raises
// soapBubbleCounter. The goal is tested first, so contacts that arrive after the last rub change
// nothing and cannot send the sponge off again.
void BathCare::onCollisionWithSponge() {
    // One count per frame however many pointer moves the frame had, so the rubbing
    // takes as long with any mouse.
    if (soapBubbleCounter >= bath_.spongeGoal || !firstCallThisFrame(lastSpongeFrame_)) return;
    show(spongeHand, false);
    if (auto* sm = sound()) sm->PlaySoapLoop(true);
    colorDecreases(dirt, kSpongeStep);
    // Fades by the same step as the dirt, so the two thin out together.
    colorDecreases(imageOf(lotion), kSpongeStep);
    spawnBubbleAtContact(spongeBubbles_, bath_.spongeBubbleOffset);
    ++soapBubbleCounter;
    // With a goal of 50, the twentieth rub fills the meter to 0.4. The casts are needed, as
    // whole-number division would give 0 until the very end.
    showMeter(float(soapBubbleCounter) / float(bath_.spongeGoal));
    if (soapBubbleCounter < bath_.spongeGoal) return;
    hideMeter();
    if (auto* sm = sound()) sm->PlaySoapLoop(false);
    // Disabled before the return move, so that the sponge is no longer in use while it travels.
    enableApplicator(sponge.tool, false);
    MoveAction(sponge.tool, sponge.endPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BathCare::spongeGoesOut, 0.6f);
}

void BathCare::spongeGoesOut() {
    toolGoesOut(sponge, 0.5f, Ease::easeInBack);
    invoke(&BathCare::showerComesInn, 0.5f);
}

void BathCare::showerComesInn() {
    toolComesIn(shower, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BathCare::showerListenerOn), .after = 0.5f});
}

void BathCare::showerListenerOn() {
    // Remembered because the shower counts soapBubbleCounter down; without the starting value
    // there would be nothing to measure the meter against.
    soapAtShowerStart_ = soapBubbleCounter;
    showRubHint(showerHand, showerHandEndPoint);
    showMeter(0);
    enableApplicator(shower.tool, true);
}

// Each report washes off one bubble. If 60 were made and the shower leaves at 10, there are 50 to
// wash: after 25 the meter stands at 0.5, and after 50 the count is 10 and the shower goes.
void BathCare::OnCollisionWithShower() {
    --soapBubbleCounter;
    ++washedOff_;
    show(showerHand, false);
    // Puts the vapors on the animal for the towel to wipe off later.
    show(objectOf(waterVapors));
    const int toWash = soapAtShowerStart_ - kShowerLeavesAt;
    // The test avoids dividing by zero or a negative number when the shower starts with no more
    // soap than it may leave behind; the first contact then finishes the job without a meter. The
    // upper limit keeps late reports from overfilling it.
    if (toWash > 0) showMeter(std::min(1.0f, float(washedOff_) / float(toWash)));
    // Several bubbles can be washed in one step: the shower leaves once, on the first
    // of them that brings the count down to its last ten.
    if (soapBubbleCounter > kShowerLeavesAt || showerDone_) return;
    showerDone_ = true;
    hideMeter();
    if (auto* sm = sound()) sm->PlayShowerLoop(false);
    // Takes away the bubbles still left when the shower stops, since it leaves before the count
    // reaches zero.
    show(soapBubbleParent, false);
    if (shower.tool && shower.tool->childCount() > 0) show(shower.tool->child(0), false);
    enableApplicator(shower.tool, false);
    MoveAction(shower.tool, shower.endPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BathCare::showerGoesOut, 0.6f);
}

void BathCare::showerGoesOut() {
    restingFace();
    pointAt(faceObject);
    toolGoesOut(shower, 0.5f, Ease::easeInBack);
    invoke(&BathCare::tubGoesOutside, 0.5f);
}

// The tub and its bubbles are separate objects, so both get the same move, with equal time and
// ease, to leave together. The towel is called when they have gone.
void BathCare::tubGoesOutside() {
    MoveAction(tub, tubEndPoint, 0.5f, Ease::linear, LoopType::none);
    MoveAction(tubBubbles, tubEndPoint, 0.5f, Ease::linear, LoopType::none);
    Log::debug("Level2 Done");
    invoke(&BathCare::towelComesInn, 0.5f);
}

// The one tool here brought in with its sound option turned off.
void BathCare::towelComesInn() {
    toolComesIn(towel, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&BathCare::towelListenerOn), .after = 0.5f, .sound = false});
}

void BathCare::towelListenerOn() {
    showRubHint(towelHand, towelHandEndPoint);
    showMeter(0);
    enableApplicator(towel.tool, true);
}

// While dragged, the towel shows its first child instead of its own picture. Only the Image is
// disabled, because hiding the whole object would hide the child with it.
void BathCare::towelBeginDrag() {
    enableImage(imageOf(towel.tool), false);
    if (towel.tool && towel.tool->childCount() > 0) show(towel.tool->child(0));
}

// Restores the folded state. It sets fixed states instead of toggling, so it may run twice, as
// happens when the drag ends after OnCollisionWithTowel has already called it.
void BathCare::towelEndDrag() {
    enableImage(imageOf(towel.tool), true);
    if (towel.tool && towel.tool->childCount() > 0) show(towel.tool->child(0), false);
}

// Progress is the alpha of the vapors themselves, with no counter and no limit per frame: every
// report fades them by one step. At an alpha of 0.3 the meter shows 0.7, and at zero or below the
// towel is finished.
void BathCare::OnCollisionWithTowel() {
    if (!waterVapors) return;
    show(towelHand, false);
    colorDecreases(waterVapors, kTowelStep);
    if (auto* sm = sound()) sm->PlayRubbingLoop(true);
    showMeter(1.0f - std::max(0.0f, waterVapors->color.a));
    if (waterVapors->color.a > 0) return;
    hideMeter();
    if (auto* sm = sound()) sm->PlayRubbingLoop(false);
    show(objectOf(waterVapors), false);
    enableApplicator(towel.tool, false);
    // The work can finish in the middle of a drag, so the towel's own picture is put back before
    // it travels to the table.
    towelEndDrag();
    MoveAction(towel.tool, towel.endPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&BathCare::towelGoesOut, 0.6f);
}

// End of the chain: with the last tool on its way out, control passes to the shared treatment
// screen.
void BathCare::towelGoesOut() {
    toolGoesOut(towel, 0.5f, Ease::easeInBack);
    invoke(&TreatmentScreen::toolsCompleted, 0.5f);
}

}  // namespace paw::game
