// SPDX-License-Identifier: MIT
#pragma once
// The bathroom's treatment chain, shared by the two bath screens (TigerView and
// UniCornView): the teeth half (mirror, teeth popup, dirt picker, tooth brush) and
// the bath half (lotion bottle, sponge, shower, tub, towel), with bubbles rising in
// the background the whole time. Both screens write "TigerView" as the current
// scene, so their tools obey one rule set.
//
// The two screens differ only in values (BathValues) and in their shell values:
// the first tool outside career mode, where the sponge puts its bubbles and how
// many calls finish it. Everything else, step for step, is here once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/field_traits.h"
#include "game/treatment/spawn_pool.h"
#include "game/treatment/tool_stretch.h"
#include "game/treatment/treatment_screen.h"

namespace paw::game {

/// What the tiger's and the unicorn's baths differ in.
struct BathValues {
    float firstToolDelay = 0.7f;       // outside career mode
    Vec2 spongeBubbleOffset{-100, 0};  // from the contact point, in the screen's space
    int spongeGoal = 500;              // calls that finish the sponge
};

class BathCare : public TreatmentScreen {
    PAW_CLASS(BathCare)
public:
    static constexpr int kTeethPieces = 4;
    static constexpr int kTeethLayers = 2;
    static constexpr int kShowerLeavesAt = 10;  // soap bubbles left when the shower is done
    static constexpr float kBrushStep = 0.015f;
    static constexpr float kSpongeStep = 0.007f;
    static constexpr float kTowelStep = 0.1f;

    // The side table is the shell's `sideTable` (it only comes in).

    // --- teeth ----------------------------------------------------------------------
    ToolStretch mirror;  // mirror, mirrorStartPoint, mirrorEndPoint
    GameObject* mirrorMouthPoint = nullptr;
    GameObject* mirrorHand = nullptr;
    GameObject* mirrorHandEndPoint = nullptr;
    GameObject* teethPopup = nullptr;
    Image* teethUpperDirt = nullptr;
    Image* teethLowerDirt = nullptr;
    GameObject* bubbleParent = nullptr;
    ToolStretch dirtPicker;  // dirtPicker, DirtPickerStartPoint, DirtPicketEndPoint
    ToolStretch toothBrush;  // toothBrush, toothBrushStartPoint, toothBrushEndPoint

    // --- lotion and sponge ----------------------------------------------------------
    ToolStretch lotionBottle;  // lotionBottle, lotionBottleStartPoint, lotionBottleEndPoint
    GameObject* lotion = nullptr;
    GameObject* lotionBottleAbovePoint = nullptr;
    GameObject* lotionHand = nullptr;
    GameObject* lotionHandEndPoint = nullptr;
    ToolStretch sponge;  // sponge, spongeStartPoint, spongeEndPoint
    Image* dirt = nullptr;
    GameObject* soapBubbleParent = nullptr;
    TemplateRef soapBubble;
    std::vector<float> bubblesSize;

    // --- shower, tub, towel ---------------------------------------------------------
    ToolStretch shower;  // shower, showerStartPoint, showerEndPoint
    Image* waterVapors = nullptr;
    GameObject* tub = nullptr;
    GameObject* tubBubbles = nullptr;
    GameObject* tubEndPoint = nullptr;
    ToolStretch towel;  // towel, towelStartPoint, towelEndPoint

    // --- background bubbles ---------------------------------------------------------
    TemplateRef washroomBubble;
    GameObject* washroomBubbleParent = nullptr;
    GameObject *washroomBubbleEndPoint1 = nullptr, *washroomBubbleEndPoint2 = nullptr, *washroomBubbleEndPoint3 = nullptr;
    std::vector<float> washroomBubbleSize;
    std::vector<float> timer;

    // --- hints: where each tool goes, and the meter of a rubbing tool ---------------
    GameObject *dirtPickerHand = nullptr, *dirtPickerHandEndPoint = nullptr;
    GameObject *toothBrushHand = nullptr, *toothBrushHandEndPoint = nullptr;
    GameObject *spongeHand = nullptr, *spongeHandEndPoint = nullptr;
    GameObject *showerHand = nullptr, *showerHandEndPoint = nullptr;
    GameObject *towelHand = nullptr, *towelHandEndPoint = nullptr;
    GameObject* rubMeter = nullptr;  // shown while a rubbing tool works
    Image* rubMeterFill = nullptr;   // horizontal fill: how much of the rubbing is done
    /// The part of the bath a finger reaches (its rectangle, in the screen's space):
    /// bubbles are made inside it, so the shower can always wash them all.
    GameObject* bathArea = nullptr;

    // --- counters (never reset) -----------------------------------------------------
    int teethCounter = 0;
    int dirtCounter = 0;
    int soapBubbleCounter = 0;

    BathCare();

    // --- entrance and background ----------------------------------------------------
    /// The step "sideTablePositioning": the bath has no exam table or animal entrance,
    /// and its side table comes in with the tool-comes sound.
    void bringSideTable();
    void instantiateBathroomBubbles();
    void instantiateAgain();
    void bubblesActive();
    void bubblesInActive();

    // --- teeth half -----------------------------------------------------------------
    void mirrorComesInn();
    void mirrorListenerOn();
    void OnCollisionOfMirror();
    void teethPopupOpen();
    void dirtPickeComesInn();
    void dirtPickerListenerOn();
    void OnCollisuonDirtPicker();
    void dirtPickerGoesOut();
    void toothBrushComesInn();
    void toothBrushListenerOn();
    void onCollisionWithToothBrush();
    void checkDirtCounter();
    void toothBrushGoesOut();
    void bubblesOff();
    void popupClose();
    void mirrorGoesOut();

    // --- bath half ------------------------------------------------------------------
    void lotionBottleComesInn();
    void lotionBottleListenerOn();
    void OnCollisionWithLotionBottle();
    void bottleRotate();
    void shampooActive();
    void bottleAgainRotate();
    void bottleGoesEndPoint();
    void lotionBottleGoesOut();
    void spongeComesInn();
    void spongeListenerOn();
    void onCollisionWithSponge();
    void spongeGoesOut();
    void showerComesInn();
    void showerListenerOn();
    void OnCollisionWithShower();
    void showerGoesOut();
    void tubGoesOutside();
    void towelComesInn();
    void towelListenerOn();
    void towelBeginDrag();
    void towelEndDrag();
    void OnCollisionWithTowel();
    void towelGoesOut();

    const BathValues& bath() const { return bath_; }
    /// The bubbles' spawner, made on the screen's first frame.
    const SpawnPool* spawner() const { return spawner_ ? &*spawner_ : nullptr; }

protected:
    BathValues bath_;

    void onFirstFrame() override;
    void setUpContents() override;

private:
    std::optional<SpawnPool> spawner_;
    SpawnSite brushBubbles_, spongeBubbles_, backgroundBubbles_;
    std::uint64_t lastBrushFrame_ = ~std::uint64_t{0};
    std::uint64_t lastSpongeFrame_ = ~std::uint64_t{0};
    bool teethDone_ = false;   // the dirt picker's four pieces are in
    bool showerDone_ = false;  // the shower has washed down to its last bubbles
    int washedOff_ = 0;
    int soapAtShowerStart_ = 0;

    /// A hint hand going back and forth over where to rub.
    void showRubHint(GameObject* hand, GameObject* end);
    void showMeter(float done);
    void hideMeter();
    /// True once per frame: rubbing counts a frame's pointer moves as one.
    bool firstCallThisFrame(std::uint64_t& last);
    Vec2 screenPoint(Vec2 world) const;
    void spawnBubbleAtContact(const SpawnSite& site, Vec2 offset);
};

}  // namespace paw::game
