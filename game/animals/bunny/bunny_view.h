// SPDX-License-Identifier: MIT
#pragma once
// The bunny's treatment screen (BUNNYVIEW): five stretches, always in this order —
// eye drops into the right and then the left eye, the injection (the syringe turns and
// its plunger is pushed), the mirror and the germ popup where five insects wander and
// are tapped, the swab brush on four pimples, and one eating item from the plate. In
// career mode it plays the one stretch chosen by "LevelPlayID" (10..14); in pet care
// and random mode all five, ending on the level-complete panel; with no mode set it
// ends on the treatment card.
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/routine.h"
#include "game/treatment/tool_stretch.h"
#include "game/treatment/treatment_screen.h"

namespace paw::game {

class BunnyView : public TreatmentScreen {
    PAW_CLASS(BunnyView)
public:
    // The table, the bunny and the cart are the shell's entrance (fields bottomTable,
    // bunny, sideTable, ...); the face (expressions, faceImages, eyeClose) its faces; the
    // plate and the mouth its feeding stretch. The head (bunnyFace) is the face object.

    // --- the germ in the ear ----------------------------------------------------------
    GameObject* earGerm = nullptr;
    GameObject* earGermEndPoint = nullptr;
    GameObject* earGermStartPoint = nullptr;

    // --- eye drops ------------------------------------------------------------------
    ToolStretch eyeDropper;  // eyeDropper, eyeDropperStartPoint, eyeDropperEndPoint
    GameObject* rightEyePoint = nullptr;
    GameObject* leftEyePoint = nullptr;  // also the left eye's spot
    GameObject* rightEyeDrop = nullptr;
    GameObject* leftEyeDrop = nullptr;
    Image* redRightEyeImage = nullptr;
    Image* redLeftEyeImage = nullptr;
    GameObject* eyeHand = nullptr;
    GameObject* eyeHandEndPoint = nullptr;

    // --- injection ------------------------------------------------------------------
    ToolStretch injection;  // injection, injectionStartPoint, injectionEndPoint
    GameObject* injectionHitPoint = nullptr;
    GameObject* injectionUsed = nullptr;  // the turned syringe
    GameObject* injectionHandle = nullptr;  // its plunger
    GameObject* injectionHandleEndPoint = nullptr;
    Image* surringeImage = nullptr;  // the liquid
    GameObject* injectionHand = nullptr;  // hint for the syringe and the mirror
    GameObject* injectionHandEndPoint = nullptr;

    // --- mirror and germs -------------------------------------------------------------
    GameObject* mirror = nullptr;
    GameObject* mirrorEndPoint = nullptr;
    GameObject* mirrorHitPoint = nullptr;
    GameObject* germsPopup = nullptr;
    std::vector<GameObject*> insects;          // five, insect k at k - 1
    std::vector<GameObject*> insectPositions;  // at least nine anchors in the popup

    // --- swab -----------------------------------------------------------------------
    ToolStretch swabBottle;  // swabBottle, swabBottleStartPoint, swabBottleEndPoint
    GameObject* brush = nullptr;
    GameObject* brushStartPoint = nullptr;
    Image *pimple1 = nullptr, *pimple2 = nullptr, *pimple3 = nullptr, *pimple4 = nullptr;
    GameObject *rashArrow1 = nullptr, *rashArrow2 = nullptr, *rashArrow3 = nullptr, *rashArrow4 = nullptr;

    // --- counters and flags -----------------------------------------------------------
    int myCounter = 1;      // the dropper's hint shows only while 1
    int eyecounter = 0;     // the eye being treated: 0 right, 1 left
    bool injectionFlag = false;  // the turned syringe waits for its plunger
    int counter = 0;        // phase of the insects' wander: 1, 2, 3, 1, ...
    int killingCounter = 0;
    int insect1 = 0, insect2 = 0, insect3 = 0, insect4 = 0, insect5 = 0;  // 1 once killed
    int pimpleCounter = 0;

    BunnyView();

    // --- the ear germ's pulse, from the cart's arrival on --------------------------------
    void earGermActive();
    void earGermInActive();

    // --- stretch 10: eye drops ----------------------------------------------------------
    void eyeDropperComesInn();
    void eyeDrooperListenerOn();
    void OnCollisionWithEyes();
    void eyeDropperRotation();
    void eyeDropActive();
    void rednessRemoved();
    void eyeDropperStraight();
    void eyeDropperGoesToStartPoint();

    // --- stretch 11: injection ----------------------------------------------------------
    void injectionComesInn();
    void makingInjectionListenerOn();
    void onCollisionWithInjection();
    void injectionRotate();
    void usedInjectionActive();
    void OnDragSurringe();
    void usedInjectionTablePoint();
    void injectionGoesout();

    // --- stretch 12: mirror and germs ---------------------------------------------------
    void mirrorComesInn();
    void mirrorListenerOn();
    void OnCollisionOfMirror();
    void openGermsPopUp();
    void germKillingDown(int tag);
    void closeGermsPopUp();

    // --- stretch 13: swab ---------------------------------------------------------------
    void BottleComesInn();
    void brushListenerOn();
    void SwabBrushBeginDrag();
    void SwabBrushEndDrag();
    void onCollisionWithSwabBrush();
    void brushPositioning();
    void bottleGoesOut();

    bool insectRoutineRunning() const { return wandering_; }

protected:
    void onFirstFrame() override;
    void setUpContents() override;
    void onCartComes() override;

private:
    bool rightEyeTreated_ = false;  // the left eye's spot opens when the dropper is handed back after it
    bool injectionDone_ = false;    // the injection's stretch ends once
    bool wandering_ = false;        // the insects' routine is running

    Routine insectPositioning();
    void showRashArrows(bool on);
    // What each stretch takes away, gone before a later career level starts.
    void rednessGone();
    void earGermGone();
    void pimplesGone();
    int* killedFlag(int n);
    std::vector<Image*> pimples() const { return {pimple1, pimple2, pimple3, pimple4}; }
};

}  // namespace paw::game
