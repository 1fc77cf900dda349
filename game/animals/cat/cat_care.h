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
#include "game/treatment/treatment_screen.h"

namespace paw::game {

class CatCare : public TreatmentScreen {
    PAW_CLASS(CatCare)
public:
    // --- furniture ------------------------------------------------------------------
    GameObject* bottomTable = nullptr;
    GameObject* bottomTableEndPoint = nullptr;
    GameObject* sideTable = nullptr;
    GameObject* sideTableEndPoint = nullptr;
    GameObject* cat = nullptr;
    GameObject* catEndPoint = nullptr;

    // --- the cat --------------------------------------------------------------------
    GameObject* Face = nullptr;                // idle motion
    GameObject* tale = nullptr;                // idle motion
    std::vector<std::string> faceExpressions;  // 0 resting, 1 alert (sprites of catFace)
    GameObject* catEyeClose = nullptr;
    GameObject* mouth = nullptr;

    // --- rat trap -------------------------------------------------------------------
    GameObject* ratTrap = nullptr;
    GameObject* ratTrapStartPoint = nullptr;
    GameObject* ratTrapEndPoint = nullptr;
    GameObject* ratTrapPointingPoint = nullptr;
    GameObject* rat = nullptr;
    std::string trapedRat;  // sprite of the trap with the rat caught
    GameObject* trapArrow = nullptr;

    // --- leaves ---------------------------------------------------------------------
    GameObject* trash = nullptr;
    GameObject* trashStartPoint = nullptr;
    GameObject* trashEndPoint = nullptr;
    GameObject *leaf1 = nullptr, *leaf2 = nullptr, *leaf3 = nullptr, *leaf4 = nullptr;
    GameObject *leaf5 = nullptr, *leaf6 = nullptr, *leaf7 = nullptr, *leaf8 = nullptr;
    GameObject* leafUpperEndPoint = nullptr;
    GameObject* leafLowerPoint = nullptr;
    GameObject* leafHand = nullptr;
    GameObject* leafHandEndPoint = nullptr;

    // --- thorns ---------------------------------------------------------------------
    GameObject* TweekerTool = nullptr;
    GameObject* tweekerStartPoint = nullptr;
    GameObject* tweekerEndPoint = nullptr;
    std::vector<std::string> TweekerSprite;  // 0 idle or dragged, 1 from a contact to the drag end
    std::vector<GameObject*> WoodWounds;     // the five thorns on the paw
    Image *thornRash1 = nullptr, *thornRash2 = nullptr, *thornRash3 = nullptr, *thornRash4 = nullptr, *thornRash5 = nullptr;
    GameObject* Tray = nullptr;
    GameObject* TrayStartPosition = nullptr;
    GameObject* TrayEndPosition = nullptr;
    std::vector<GameObject*> TrayWoods;  // the thorns shown in the tray, one per delivery
    GameObject* tweekerHand = nullptr;

    // --- rash brush -----------------------------------------------------------------
    GameObject* rashRemover = nullptr;
    GameObject* rashRemoverStartPoint = nullptr;
    GameObject* rashRemoverEndPoint = nullptr;
    GameObject* rashBrush = nullptr;
    GameObject* rashBrushEndPoint = nullptr;
    Image *rash1 = nullptr, *rash2 = nullptr, *rash3 = nullptr, *rash4 = nullptr;
    Image *rashArrow1 = nullptr, *rashArrow2 = nullptr, *rashArrow3 = nullptr, *rashArrow4 = nullptr;

    // --- rash cream -----------------------------------------------------------------
    GameObject* rashCream = nullptr;
    GameObject* rashCreamStartPoint = nullptr;
    GameObject* rashCreamEndPoint = nullptr;
    GameObject *rashCream1StartPoint = nullptr, *rashCream2StartPoint = nullptr, *rashCream3StartPoint = nullptr;
    GameObject *rashCream1EndPoint = nullptr, *rashCream2EndPoint = nullptr, *rashCream3EndPoint = nullptr;
    Image *rashgerm1 = nullptr, *rashgerm2 = nullptr, *rashgerm3 = nullptr;
    Image *rashgermcream1 = nullptr, *rashgermcream2 = nullptr, *rashgermcream3 = nullptr;

    // --- bandage --------------------------------------------------------------------
    GameObject* bandage = nullptr;
    GameObject* bandageStartPoint = nullptr;
    GameObject* bandageEndPoint = nullptr;
    GameObject* taleBandage = nullptr;
    GameObject* taleBandageOutPoint = nullptr;
    GameObject* swelled = nullptr;
    GameObject* bandageHand = nullptr;
    GameObject* bandageHandEndPoint = nullptr;

    // --- meat plate -----------------------------------------------------------------
    GameObject* meatPlate = nullptr;
    GameObject* meat = nullptr;
    GameObject* plateStartPoint = nullptr;
    GameObject* plateEndPoint = nullptr;
    GameObject* meatEatingPoint = nullptr;
    GameObject *meatEatingPoint1 = nullptr, *meatEatingPoint2 = nullptr, *meatEatingPoint3 = nullptr;

    // --- counters (only grow; each reaches its bound once) --------------------------
    int leafCount = 0;    // leaves in the trash; done above 7
    int TrayCounter = 0;  // thorn deliveries into the tray; done at exactly 5
    int rashCounter = 0;  // rashes rubbed away; done at 4
    int tubeCounter = 0;  // sore patches painted; done at 3

    // --- the entrance ---------------------------------------------------------------
    void bottomTablePositioning();
    void catPositioning();
    void sideTablePositioning();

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
    /// The entrance's last act: schedule the first tool.
    virtual void pickFirstTool() = 0;
    /// After the trap stops shaking (the career cat logs its first stretch here).
    virtual void afterTrapStopped() {}
    /// The rat trap has gone: log and, in career, end level 0.
    virtual void ratTrapStretchDone() {}
    /// The eighth leaf is in the trash (the career cat logs its second stretch here).
    virtual void lastLeafIn() {}
    /// The trash has gone with the leaves: log and, in career, end level 1.
    virtual void leafStretchDone() {}
    /// The fifth thorn is in the tray: in career, end level 2.
    virtual void thornStretchDone() {}

    /// Resting face: the first expression with the eyelids closed.
    void restingFace();
    /// Alert face: the second expression, eyes open.
    void alertFace();
    /// Shows the meat plate and lets the meat be dragged next.
    void bringMeatPlate();
    /// One bite of a food tool: empty a fifth of it and move it a little.
    void bite(GameObject* food, GameObject* point, bool withSound);
    /// Moves an eaten food tool to the mouth and schedules `next`.
    void startEating(GameObject* food, const std::string& next);

    static void show(GameObject* o, bool on = true);
    static void enableImage(Image* image, bool on);
    static void enableCollider(GameObject* o, bool on);
    static void setSprite(GameObject* o, const std::string& sprite);
    static bool careerMode();
    static int levelPlayID();

private:
    bool thornHeld_ = false;  // a thorn was picked up in the tweezers' current drag

    Routine leafGoesInn(GameObject* leaf);
    void pickedThorn(int n);
    GameObject* leafNamed(const std::string& name) const;
    Image* rashNamed(const std::string& name, int& index) const;
    void openCreamSpot(GameObject* spot, Image* stroke);
};

}  // namespace paw::game
