// SPDX-License-Identifier: MIT
#pragma once
// The cat's treatment chain, shared by the two cat screens (CatView and
// CareerCatView): the entrance, then five stretches — rat trap, leaves, thorns,
// rash (brush, cream, bandage) and food — each a run of named steps that brings a
// tool in, enables it and waits for the tool's contact handler to go on.
//
// The screens differ only at a few joints (which tool comes first, what a stretch
// end records, how the food arrives, how the treatment completes); those joints
// are the virtual members below. Everything else, step for step, is here once.
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "game/treatment/tool_stretch.h"
#include "game/treatment/treatment_screen.h"

namespace paw::game {

class CatCare : public TreatmentScreen {
    PAW_CLASS(CatCare)
public:
    // --- the cat (the furniture, the cat's move in and its faces are the shell's) ------
    GameObject* Face = nullptr;                // idle motion
    GameObject* tale = nullptr;                // idle motion
    GameObject* mouth = nullptr;

    // --- rat trap -------------------------------------------------------------------
    ToolStretch ratTrap;  // ratTrap, ratTrapStartPoint, ratTrapEndPoint
    GameObject* ratTrapPointingPoint = nullptr;
    GameObject* rat = nullptr;
    std::string trapedRat;  // sprite of the trap with the rat caught
    GameObject* trapArrow = nullptr;

    // --- leaves ---------------------------------------------------------------------
    ToolStretch trash;  // trash, trashStartPoint, trashEndPoint
    GameObject *leaf1 = nullptr, *leaf2 = nullptr, *leaf3 = nullptr, *leaf4 = nullptr;
    GameObject *leaf5 = nullptr, *leaf6 = nullptr, *leaf7 = nullptr, *leaf8 = nullptr;
    GameObject* leafUpperEndPoint = nullptr;
    GameObject* leafLowerPoint = nullptr;
    GameObject* leafHand = nullptr;
    GameObject* leafHandEndPoint = nullptr;

    // --- thorns ---------------------------------------------------------------------
    ToolStretch TweekerTool;  // TweekerTool, tweekerStartPoint, tweekerEndPoint
    std::vector<std::string> TweekerSprite;  // 0 idle or dragged, 1 from a contact to the drag end
    std::vector<GameObject*> WoodWounds;     // the five thorns on the paw
    Image *thornRash1 = nullptr, *thornRash2 = nullptr, *thornRash3 = nullptr, *thornRash4 = nullptr, *thornRash5 = nullptr;
    ToolStretch Tray;  // Tray, TrayStartPosition, TrayEndPosition (by the paw)
    std::vector<GameObject*> TrayWoods;  // the thorns shown in the tray, one per delivery
    GameObject* tweekerHand = nullptr;
    GameObject* trayHand = nullptr;  // hint while a thorn is carried: from the paw to the tray
    GameObject* trayHandEndPoint = nullptr;

    // --- rash brush -----------------------------------------------------------------
    ToolStretch rashRemover;  // rashRemover, rashRemoverStartPoint, rashRemoverEndPoint
    GameObject* rashBrush = nullptr;
    GameObject* rashBrushEndPoint = nullptr;
    Image *rash1 = nullptr, *rash2 = nullptr, *rash3 = nullptr, *rash4 = nullptr;
    Image *rashArrow1 = nullptr, *rashArrow2 = nullptr, *rashArrow3 = nullptr, *rashArrow4 = nullptr;

    // --- rash cream -----------------------------------------------------------------
    ToolStretch rashCream;  // rashCream, rashCreamStartPoint, rashCreamEndPoint
    GameObject *rashCream1StartPoint = nullptr, *rashCream2StartPoint = nullptr, *rashCream3StartPoint = nullptr;
    GameObject *rashCream1EndPoint = nullptr, *rashCream2EndPoint = nullptr, *rashCream3EndPoint = nullptr;
    Image *rashgerm1 = nullptr, *rashgerm2 = nullptr, *rashgerm3 = nullptr;
    Image *rashgermcream1 = nullptr, *rashgermcream2 = nullptr, *rashgermcream3 = nullptr;

    // --- bandage --------------------------------------------------------------------
    ToolStretch bandage;  // bandage, bandageStartPoint, bandageEndPoint
    GameObject* taleBandage = nullptr;
    GameObject* taleBandageOutPoint = nullptr;
    GameObject* swelled = nullptr;
    GameObject* bandageHand = nullptr;
    GameObject* bandageHandEndPoint = nullptr;

    // --- meat plate -----------------------------------------------------------------
    ToolStretch meatPlate;  // meatPlate, plateStartPoint, plateEndPoint (the pizza plate's too)
    GameObject* meat = nullptr;
    GameObject* meatEatingPoint = nullptr;
    GameObject *meatEatingPoint1 = nullptr, *meatEatingPoint2 = nullptr, *meatEatingPoint3 = nullptr;

    // --- counters (only grow; each reaches its bound once) --------------------------
    int leafCount = 0;    // leaves in the trash; done above 7
    int TrayCounter = 0;  // thorn deliveries into the tray; done at exactly 5
    int rashCounter = 0;  // rashes rubbed away; done at 4
    int tubeCounter = 0;  // sore patches painted; done at 3

    // --- stretch 0: rat trap ----------------------------------------------------------
    void ratTrapComesInn();
    void makingRatListenerOn();
    void OnCollisionWithRatTrap();
    void trapShaking();
    void stopTrapShaking();
    void ratTrapGoesout();

    // --- stretch 1: leaves ------------------------------------------------------------
    void trashComesInn();
    void makingTrashListenerOn();
    void OnCollisionWithTrash();
    void trashGoesout();

    // --- stretch 2: thorns ------------------------------------------------------------
    void tweekerComesInn();
    void tweekerListenerOn();
    void tweekerBeginDrag();
    void tweekerCollision();
    void tweekerEndDrag();
    void CheckingTrayCollision();

    // --- stretch 3: rash brush, cream, bandage ------------------------------------------
    void rashRemoverComesInn();
    void rashBrushListenerOn();
    void rashBrushBeginDrag();
    void rashBrushEndDrag();
    void onCollisionWithRashBrush();
    void rashBrushPositioning();
    void rashRemoverGoesout();
    void rashCreamComesInn();
    void rashCreamListenerOn();
    void OnCollisionWithRashCream();
    void rashCreamMovement1();
    void rashCreamMovement2();
    void rashCreamMovement3();
    void rashCreamGoesToTable();
    void rashCreamGoesout();
    void bandageComesInn();
    void bandageListenerOn();
    /// Ends the bandage (the screens differ in what follows it).
    virtual void onCollisionWithBandage() = 0;

    // --- the meat plate -----------------------------------------------------------------
    void meatPlateListenerOn();
    void OnCollisionWithMeat();
    void meatEating1();
    void meatEating2();
    void meatEating3();
    void meatPlateGoesout();

    // --- the treatment card's bandage-off step -----------------------------------------
    void taleBandgeGoesOut();

protected:
    CatCare();

    void setUpContents() override;

    // The joints where the two screens differ.
    /// After the trap stops shaking (the career cat logs its first stretch here).
    virtual void afterTrapStopped() {}
    /// The rat trap has gone (the cat screen logs its first stretch here).
    virtual void ratTrapStretchDone() {}
    /// The eighth leaf is in the trash (the career cat logs its second stretch here).
    virtual void lastLeafIn() {}
    /// The trash has gone with the leaves (the cat screen logs its second stretch here).
    virtual void leafStretchDone() {}

    /// Shows the meat plate and lets the meat be dragged next.
    void bringMeatPlate();

    /// A plate whose food is eaten in three bites (the meat, or a template's pizza):
    /// the bite steps and the plate's leaving step by name.
    struct EatingRoute {
        GameObject* plate;
        GameObject* food;
        Step bites[3];
        Step plateOut;
    };
    EatingRoute meatRoute() const;
    /// The food goes to the mouth; the first bite follows.
    void startEating(const EatingRoute& route);
    /// Bite n (0..2): the food empties a little and moves; then the next bite, or the plate leaves.
    void eatingBite(const EatingRoute& route, int n);
    /// The plate goes back to where plates come from; the treatment completes.
    void plateGoesOut(const EatingRoute& route);


private:
    bool thornHeld_ = false;  // a thorn was picked up in the tweezers' current drag

    Routine leafGoesInn(Handle<GameObject> leaf);
    void pickedThorn(int n);
    GameObject* leafNamed(const std::string& name) const;
    Image* rashNamed(const std::string& name, int& index) const;
    void openCreamSpot(GameObject* spot, Image* stroke);
};

}  // namespace paw::game
