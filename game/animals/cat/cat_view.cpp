#include "game/animals/cat/cat_view.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/settings.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"

namespace paw::game {

namespace {
SoundManager* sound() { return SoundManager::instance(); }
}  // namespace

const ClassInfo& CatView::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<CatView>("CatView").base<CatCare>();
        ToolStretch::declare(b, &CatView::itemPlate, "itemPlate", "itemStartPoint", "itemEndPoint");
        return static_cast<ClassInfo>(b.require("sideTableStartPoint", &CatView::sideTableStartPoint)
                                      .require("catMouthEndPoint", &CatView::catMouthEndPoint)
                                      .field("mouse", &CatView::mouse)
                                      .field("eatingHand", &CatView::eatingHand)
                                      .field("eatingHandEndPoint", &CatView::eatingHandEndPoint)
                                      .field("eatingItemsParent", &CatView::eatingItemsParent)
                                      .field("eatingPlate", &CatView::eatingPlate)
                                      .field("eatingItem", &CatView::eatingItem)
                                      .step("eatingItemsComesInn", &CatView::eatingItemsComesInn)
                                      .step("eatingItemHand", &CatView::eatingItemHand)
                                      .step("eatingItemGoesBack", &CatView::eatingItemGoesBack)
                                      .step("eatingPlateComesInn", &CatView::eatingPlateComesInn)
                                      .step("pizzaEating1", &CatView::pizzaEating1)
                                      .step("pizzaEating2", &CatView::pizzaEating2)
                                      .step("pizzaEating3", &CatView::pizzaEating3)
                                      .step("pizzaPlateGoesout", &CatView::pizzaPlateGoesout)
                                      .handler("OnCollisionWithEatingItems", &CatView::OnCollisionWithEatingItems)
                                      .handler("OnEndTouchWithEatingItems", &CatView::OnEndTouchWithEatingItems)
                                      .handler("OnCollisionWithPizza", &CatView::OnCollisionWithPizza));
    }();
    return info;
}

CatView::CatView() {
    shell_.lastLevelId = 4;
    shell_.lastLevelLine = "Level5 Done";
    shell_.hasPetCarePanel = true;
    shell_.animalPlayedRule = std::make_pair(0, 1);
    shell_.awards = true;
    shell_.awardsWriteAnimalKey = true;
}

// --- entry -------------------------------------------------------------------------------

void CatView::onFirstFrame() {
    const int level = levelPlayID();
    Log::debug(std::to_string(level));
    if (careerMode()) preClear(level);
}

void CatView::preClear(int level) {
    if (level >= 1) show(mouse, false);
    if (level >= 2) {
        for (GameObject* leaf : {leaf1, leaf2, leaf3, leaf4, leaf5, leaf6, leaf7, leaf8}) show(leaf, false);
    }
    if (level >= 3) {
        for (Image* mark : {thornRash1, thornRash2, thornRash3, thornRash4, thornRash5}) enableImage(mark, false);
        for (GameObject* thorn : WoodWounds) show(thorn, false);
    }
    if (level >= 4) {
        for (Image* img : {rash1, rash2, rash3, rash4, rashgerm1, rashgerm2, rashgerm3}) enableImage(img, false);
        if (taleBandage) enableImage(taleBandage->getComponent<Image>(), true);  // the tail is bandaged
    }
}

void CatView::sideTableGoesBack() { MoveAction(sideTable, sideTableStartPoint, 0.5f, Ease::easeInBounce, LoopType::none); }

void CatView::pickFirstTool() {
    if (!careerMode()) {
        invoke(&CatCare::ratTrapComesInn, 0.7f);
        return;
    }
    switch (levelPlayID()) {
        case 0:
            invoke(&CatCare::ratTrapComesInn, 0.7f);
            break;
        case 1:
            sideTableGoesBack();
            invoke(&CatCare::trashComesInn, 0.7f);
            break;
        case 2:
            invoke(&CatCare::tweekerComesInn, 0.7f);
            break;
        case 3:
            invoke(&CatCare::rashRemoverComesInn, 0.7f);
            break;
        case 4:
            sideTableGoesBack();
            invoke(&CatView::eatingItemsComesInn, 0.7f);
            break;
        default:
            break;  // a level of another screen: the screen waits at its entrance
    }
}

// --- career level ends ----------------------------------------------------------------------

void CatView::ratTrapStretchDone() {
    Log::debug("Level1 Done");
    endCareerLevel(0);
}

void CatView::leafStretchDone() {
    Log::debug("Level2 Done");
    endCareerLevel(1);
}

void CatView::thornStretchDone() {
    endCareerLevel(2);
}

void CatView::onCollisionWithBandage() {
    show(bandageHand, false);
    sideTableGoesBack();
    invoke(&CatView::eatingItemsComesInn, 0.5f);
    Log::debug("Level4 Done");
    endCareerLevel(3);
}

// --- stretch 4: the eating items -------------------------------------------------------------

void CatView::eatingItemsComesInn() {
    // The plate stands ready in the template: it is not shown, only moved.
    toolComesIn(itemPlate, {.time = 0.5f, .ease = Ease::linear, .next = "eatingItemHand", .after = 0.7f, .show = false});
}

void CatView::eatingItemHand() {
    show(eatingHand);
    MoveAction(eatingHand, eatingHandEndPoint, 1.0f, Ease::linear, LoopType::loop);
}

void CatView::OnCollisionWithEatingItems(GameObject* item) {
    // The mouth's collider is now off: exactly one item is eaten.
    if (auto* sm = sound()) sm->PlayBiteSound();
    MoveAction(item, catMouthEndPoint, 0.5f, Ease::linear, LoopType::none);
    ScaleAction(item, 0, 2.0f, Ease::linear, LoopType::none);
    show(eatingHand, false);
    invoke(&CatView::eatingItemGoesBack, 2.0f);
    invoke(&TreatmentScreen::toolsCompleted, 2.0f);
}

void CatView::OnEndTouchWithEatingItems() { Log::debug("I am Touch End"); }

void CatView::eatingItemGoesBack() { toolGoesOut(itemPlate, 0.5f, Ease::linear); }

// --- the meat and pizza routes ---------------------------------------------------------------

void CatView::eatingPlateComesInn() { bringMeatPlate(); }

CatCare::EatingRoute CatView::pizzaRoute() const {
    return {eatingPlate, eatingItem, {"pizzaEating1", "pizzaEating2", "pizzaEating3"}, "pizzaPlateGoesout"};
}

void CatView::OnCollisionWithPizza() { startEating(pizzaRoute()); }
void CatView::pizzaEating1() { eatingBite(pizzaRoute(), 0); }
void CatView::pizzaEating2() { eatingBite(pizzaRoute(), 1); }
void CatView::pizzaEating3() { eatingBite(pizzaRoute(), 2); }
void CatView::pizzaPlateGoesout() { plateGoesOut(pizzaRoute()); }

PAW_REGISTER_CLASS(CatView)

}  // namespace paw::game
