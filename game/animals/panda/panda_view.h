// SPDX-License-Identifier: MIT
#pragma once
// The panda's treatment screen (PANDAVIEW), a bone fracture, in three parts: the
// X-ray machine swept over the panda (the picture in its window stays put while the
// machine moves, so the window sweeps across the bones), the bones popup with five
// pieces dropped into their slots; the head and arm bandages and the medicine; and
// one eating item from the plate. In career mode it plays the one part chosen by
// "LevelPlayID" (17..19); in pet care and random mode all three, ending on the
// level-complete panel; with no mode set it ends on the treatment card.
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "game/treatment/tool_stretch.h"
#include "game/treatment/treatment_screen.h"

namespace paw::game {

class PandaView : public TreatmentScreen {
    PAW_CLASS(PandaView)
public:
    /// Drag moves of the machine that make a complete scan.
    static constexpr int kScanMoves = 200;

    // --- the panda ------------------------------------------------------------------
    // The face picture and its two sprites (resting, hurting) are the shell's faces;
    // the head (pandaFace) is the shell's face object.
    GameObject* panda = nullptr;
    GameObject* pandaEndPoint = nullptr;
    GameObject* headSwell = nullptr;
    GameObject* armSwell = nullptr;

    // --- tables (the cart carrying the machine is the shell's sideTable) ----------------
    GameObject* sideTable1 = nullptr;  // the second cart, for the bandages level

    // --- X-ray ----------------------------------------------------------------------
    GameObject* XrayMachine = nullptr;  // its first child is the window
    GameObject* xrayimage = nullptr;    // the picture in the window
    GameObject* xrayMachineStartPoint = nullptr;  // where it leaves to
    GameObject* xrayMachineEndPoint = nullptr;    // its place on the cart (xrayMachineComesInn)
    GameObject* xrayHand = nullptr;     // hint: from the machine across the panda
    GameObject* xrayHandEndPoint = nullptr;

    // --- bones ----------------------------------------------------------------------
    GameObject* warningImage = nullptr;
    GameObject* warningHand = nullptr;  // hint: tap the sign
    GameObject* bonesPopup = nullptr;
    GameObject* bonesHand = nullptr;    // hint: from the next bone still out to its slot

    // --- bandages -------------------------------------------------------------------
    GameObject* headBandage = nullptr;
    GameObject* ArmBandage = nullptr;
    GameObject* bandageEndPoint = nullptr;
    GameObject* headBandageHand = nullptr;
    GameObject* armHand = nullptr;
    GameObject* headHandEndPOint = nullptr;
    GameObject* armHandEndPoint = nullptr;
    GameObject* headBandage1 = nullptr;  // the bandages laid on the panda
    GameObject* ArmBandage1 = nullptr;
    GameObject* headBandageOutPoint = nullptr;
    GameObject* armBandageOutPoint = nullptr;

    // --- medicine -------------------------------------------------------------------
    ToolStretch medicineTray;  // medicineTray, medicineTrayStartPoint, medicineTrayEndPoint
    GameObject* medicine = nullptr;
    GameObject* medicineMouthPoint = nullptr;
    GameObject* medicineHand = nullptr;  // hint: from the tray to the mouth
    GameObject* medicineHandEndPoint = nullptr;

    // The food is the shell's feeding stretch (itemPlate, eatingHand, eatingPoint).

    // --- counters (only grow) -------------------------------------------------------
    int dragCounter = 0;  // drag moves of the machine that reached the screen
    int boneCounter = 0;  // bone pieces in their slots

    Vec3 startXrayMachinePosition;
    Vec3 startXrayPosition;

    PandaView();

    // --- the entrance ---------------------------------------------------------------
    void pandaPositioning();
    void sideTablePositioning();

    // --- part 1: X-ray and bones ----------------------------------------------------
    void xrayMachineComesInn();
    void xrayMachineListenerOn();
    void xrayMachineBeginDrag();
    void xrayMachineDrag();
    void xrayMachineEndDrag();
    void xrayMachineShake();
    void bonesPopupActive();
    void onCliockWarningButton();
    void OnCollisionWithBones();
    void bonesPopupClose();

    // --- part 2: bandages and medicine ----------------------------------------------
    void headBandageComesInn();
    void headBandageListenerOn();
    void onCollisionWithHadBandage();
    void armBandageComesInn();
    void ArmBandageListenerOn();
    void onCollisionWithArmBandage();
    void medicineTrayComesInn();
    void makingMedicineListenerOn();
    void onCollisionOfMedicine();
    void scaleOutMedicine();
    void medicineTrayGoesout();

    // --- part 3: food (the plate and its hint are the shell's) -------------------------
    void OnCollisionWithEatingItems(GameObject* eatingItem);
    void eatingItemGoesBack();

    // --- the treatment card's bandage-off step -----------------------------------------
    void pandaBandgeGoesOut();

    void awake() override;

protected:
    void setUpContents() override;

private:
    bool scanDone_ = false;

    /// The bones hint from the first piece still out to the slot of its tag; hidden when none is.
    void pointToNextBone();
    /// What the bandages take away: a later level starts without them.
    void swellingsGone();
    /// The machine as the player lets go of it: window hidden, its own picture back.
    void machineAtRest();
};

}  // namespace paw::game
