// SPDX-License-Identifier: MIT
#pragma once
// The dog's treatment screen (DOGVIEW): five stretches, always in this order —
// scan and stomach (the scanner finds what the dog swallowed; a picker takes the
// six things to the trash), injection, medicine, two plasters on two cuts, and one
// eating item from the plate. In career mode it plays the one stretch chosen by
// "LevelPlayID" (5..9); in pet care and random mode all five, ending on the
// level-complete panel; with no mode set it ends on the treatment card.
#include <optional>
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/treatment/tool_stretch.h"
#include "game/treatment/treatment_screen.h"

namespace paw::game {

class DogView : public TreatmentScreen {
    PAW_CLASS(DogView)
public:
    // --- the dog (the furniture, the dog's move in and its faces are the shell's) ------
    GameObject* dogTale = nullptr;    // wagged; the head (dogFace) is the shell's face object
    GameObject* dogBody = nullptr;    // plasters stay on it

    // --- scanner --------------------------------------------------------------------
    ToolStretch scannerMachine;  // scannerMachine, scannerMachineStartPoint, scannerMachineEndPoint
    ToolStretch scanner;         // scanner, scannerStartPoint (on the machine), scannerEndPoint (on the dog)
    GameObject* blankImage = nullptr;  // the scan line
    GameObject* blankImageStartPoint = nullptr;
    GameObject* blankImageMovingPoint = nullptr;
    GameObject* scanImage = nullptr;
    GameObject* warningImage = nullptr;
    GameObject* scannerHand = nullptr;  // hint: from the scanner to the dog's tummy
    GameObject* scannerHandEndPoint = nullptr;

    // --- stomach --------------------------------------------------------------------
    GameObject* stomachPopup = nullptr;
    GameObject *coin = nullptr, *fish = nullptr, *fruit = nullptr, *candy = nullptr, *packet = nullptr, *bone = nullptr;
    GameObject *coinPickPoint = nullptr, *fishPickPoint = nullptr, *fruitPickPoint = nullptr;
    GameObject *candyPickPoint = nullptr, *packetPickPoint = nullptr, *bonePickPoint = nullptr;

    // --- picker and trash -----------------------------------------------------------
    ToolStretch picker;  // picker, pickerStartPoint (off screen, where it leaves to), pickerEndPoint
    std::string openPicker, closedPicker;
    GameObject* pickerTrashPoint = nullptr;
    ToolStretch trash;  // trash, basketStartPoint, trashEndPoint
    GameObject* trashUpperPoint = nullptr;
    GameObject* trashLowerPoint = nullptr;
    GameObject* pickerHand = nullptr;  // hint: from the picker into the stomach, until the first pick
    GameObject* pickerHandEndPoint = nullptr;

    // --- injection ------------------------------------------------------------------
    ToolStretch injection;  // injection, injectionStartPoint, injectionEndPoint
    GameObject* injectionHitPoint = nullptr;
    GameObject* injectionHand = nullptr;
    GameObject* injectionHandEndPoint = nullptr;

    // --- medicine -------------------------------------------------------------------
    ToolStretch medicineTray;  // medicineTray, medicineTrayStartPoint, medicineTrayEndPoint
    GameObject* medicine = nullptr;  // to the mouth: the feeding stretch's mouth anchor
    GameObject* medicineHand = nullptr;  // hint: from the tray to the mouth
    GameObject* medicineHandEndPoint = nullptr;

    // --- plasters -------------------------------------------------------------------
    ToolStretch bandageBox;  // bandageBox, bandageBoxStartPoint, bandageBoxEndPoint
    GameObject *bandage1 = nullptr, *bandage2 = nullptr;
    GameObject *bandage1EndPoint = nullptr, *bandage2EndPoint = nullptr;
    GameObject *bandageOutsidePoint = nullptr, *bandageOutsidePoint2 = nullptr;
    GameObject *cut1 = nullptr, *cut2 = nullptr;
    GameObject* plasterHand = nullptr;  // hint: from the box to a cut still open
    GameObject *plasterHandCut1Point = nullptr, *plasterHandCut2Point = nullptr;

    // --- counters (only grow) -------------------------------------------------------
    int itemsPick = 0;       // stomach objects in the trash; the stomach is done at 6
    int plasterCounter = 0;  // plasters on cuts; done at 2

    DogView();

    // --- stretch 5: scanner and stomach ------------------------------------------------
    void scannerMachineComesInn();
    void makingScannerListenerOn();
    void scannerBeginDrag();
    void scannerEndDrag();
    void onCollisionWithScanner();
    void scannerWorking();
    void scanneGoesOut();
    void scannerMachineGoesOut();
    void stomachPopupActive();
    void trashComesInn();
    void makingTrashListenerOn();
    void pickerListenerOn();
    void onColisionWithPicker();
    void pickerEndDrag();
    void pickergoesTrashPoint();
    void trashGoesTop();
    void pickerAgaiActive();
    void popupClose();
    void makingColliderOff();
    void makingColliderOn();

    // --- stretch 6: injection -----------------------------------------------------------
    void injectionComesInn();
    void makingInjectionListenerOn();
    void onCollisionWithInjection();
    void injectionGoesout();

    // --- stretch 7: medicine ------------------------------------------------------------
    void medicineTrayComesInn();
    void makingMedicineListenerOn();
    void onCollisionOfMedicine();
    void scaleOutMedicine();
    void medicineTrayGoesout();

    // --- stretch 8: plasters ------------------------------------------------------------
    void bandageBoxComesInn();
    void makingBandage1ListenerOn();
    void onCollisionWithPaster1();
    void onCollisionWithPaster2();
    void bandageGoesOut();
    void checkPlasterCounter();
    void bandageBoxGoesout();

    // --- the treatment card's bandage-off step -----------------------------------------
    void dogBandgeGoesOut();

protected:
    void setUpContents() override;

private:
    /// A stomach object is on its way to the trash (released, or the trash touched):
    /// nothing else is picked or dropped until the picker is back.
    bool delivering_ = false;

    Routine trashGoesInn(Handle<GameObject> obj);
    /// The cuts are healed before the feeding level.
    void cutsHealed();
    /// The stomach object the picker holds (its first child), or null.
    GameObject* held() const;
    std::vector<GameObject*> stomachObjects() const;
    bool inTrash(const GameObject* o) const;
    /// Puts a plaster on the dog and moves it over the cut `item` names ("Cut1" or "Cut2").
    void placePlaster(GameObject* plaster, const std::string& item);
};

}  // namespace paw::game
