// SPDX-License-Identifier: MIT
#pragma once
// The shell every animal treatment screen is built around: its entry, the career
// level end, the completion (level-complete panel, or the treatment card with its
// stamp and photo) and the leaving buttons that pay the reward. A screen class
// derives from TreatmentScreen, sets its shell values, registers the shell's
// fields under its own names (catFace, newCat, ...) and writes its tool chain.
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/ui.h"
#include "game/shell/game_scene.h"
#include "game/treatment/animation_family.h"
#include "game/treatment/tool_stretch.h"

namespace paw::game {

class SoundManager;
struct RuleSet;

/// A row of a screen's career entry, in the order of the screen's stretches: when
/// "LevelPlayID" names this level, the stretch that starts after the entrance, whether
/// the cart goes back out first, and what the stretch takes away (done before the
/// screen shows when a higher level id is played).
struct CareerEntry {
    int levelId;
    Step firstStep;
    bool cartLeaves = false;
    Step removes = nullptr;
};

/// The values in which the screens' shells differ.
struct ShellValues {
    GameScene scene = GameScene::MAINMENU;  // the screen's rows in the master career table
    std::string currentSceneName;        // what SetViewContents writes to GameManager.currentScene
    std::string animal;                  // figure set of the level-end cheer; empty: from currentSceneName
    bool writesComingFromSplash = true;  // the career-cat screen leaves the flag alone
    std::string lastLevelLine = "Level5 Done";
    bool hasPetCarePanel = true;         // else pet care and random run the card sequence
    float T1 = 0.3f;                     // treatmentTextAppear -> treatMentStamp
    Ease stampEase = Ease::linear;       // E
    float T2 = 0.3f;                     // treatMentStamp -> treamentParticleAppear
    Step stepG = nullptr;                // popUpClose's next step; null: blackScreenActive
    float T3 = 1.5f;
    float T4 = 1.0f;                     // blackScreenActive -> new<Animal>Comes
    std::optional<std::pair<int, int>> animalPlayedRule;  // pet care "AnimalPlayed" a -> b
    enum class Progress { animalSelected, animalPlayed, none } lastNextWrite = Progress::none;  // W
    bool awards = true;                  // xpUpdate and TripleReward pay
    bool awardsWriteAnimalKey = false;   // xpUpdate opens the next pet

    // The entrance: the animal's move in and its greeting.
    Ease animalEase = Ease::linear;
    void (SoundManager::*animalSound)() = nullptr;
    // The career entry: the first step of the whole treatment, and one row per career
    // level the screen plays (none: the whole treatment in every mode).
    Step firstStep = nullptr;
    std::span<const CareerEntry> careerEntries;
};

/// The resting and alert faces: two sprites for the face picture (the shell's face
/// object unless the template names another), and closed lids on the resting face.
struct Faces {
    GameObject* picture = nullptr;
    std::vector<std::string> sprites;  // 0 resting, 1 alert
    GameObject* closedEyes = nullptr;
};

/// The furniture and the animal that come in first, in this order.
struct Entrance {
    GameObject* bottomTable = nullptr;
    GameObject* bottomTableEndPoint = nullptr;
    GameObject* animal = nullptr;
    GameObject* animalEndPoint = nullptr;
};

/// The feeding stretch: a plate of eating items comes in, a hint hand shows the way to
/// the mouth, one item is eaten and the plate goes back.
struct Feeding {
    GameObject* hand = nullptr;
    GameObject* handEnd = nullptr;
    GameObject* mouth = nullptr;  // where the eaten item goes
};

class TreatmentScreen : public AnimatedScreen {
    PAW_CLASS(TreatmentScreen)
public:
    // Shell objects of the template (registered by each screen under its names).
    GameObject* faceObject = nullptr;
    GameObject* levelComplete = nullptr;
    Text* XPText = nullptr;
    GameObject* lastpopup = nullptr;
    GameObject* treamentText = nullptr;
    GameObject* treatmentTextEndPoint = nullptr;
    GameObject* nextButton = nullptr;
    Image* popupImage = nullptr;
    GameObject* originalPopup = nullptr;
    Image* blackScreen = nullptr;
    GameObject* newBg = nullptr;
    GameObject* newAnimal = nullptr;
    GameObject* newAnimalEndPoint = nullptr;
    GameObject* cameraButton = nullptr;
    GameObject* frame = nullptr;
    GameObject* levelEndParticles = nullptr;
    GameObject* lastNextButton = nullptr;

    Faces faces;
    Entrance entrance;
    ToolStretch sideTable;  // the cart; its start point only where it leaves again
    Feeding feeding;
    ToolStretch itemPlate;  // the feeding stretch's plate: itemPlate, itemStartPoint, itemEndPoint

    const ShellValues& shell() const { return shell_; }

    // Buttons.
    void onClickNextButton();
    void OnClickCameraButton();
    void OnClickLastNext();
    void homeBtn();
    void nextBtn();
    void TripleReward();

    // Steps of the shell.
    void SetViewContents();
    /// Virtual: a screen whose completion differs from the shell's (the career cat's)
    /// overrides it, and the step registered here runs the override.
    virtual void toolsCompleted();
    void popupActive();
    void treatmentTextAppear();
    void treatMentStamp();
    void treamentParticleAppear();
    void nextButtonActive();
    void popUpClose();
    void blackScreenActive();
    void newAnimalComes();
    void cameraButtonActive();
    void photoFrameComes();
    void lastNextButtonActive();

    // The entrance.
    void bottomTablePositioning();
    void animalPositioning();
    void sideTablePositioning();

    // The feeding stretch.
    void eatingItemsComesInn();
    void eatingItemHand();
    void OnCollisionWithEatingItems(GameObject* item);
    void eatingItemGoesBack();

    void start() override;

protected:
    ShellValues shell_;

    /// First-frame work of the screen itself, before the career level's pre-clear.
    virtual void onFirstFrame() {}
    /// SetViewContents' own part: the face motion and the entrance.
    virtual void setUpContents() {}
    /// What else starts as the cart comes in (the bunny's ear germ begins to pulse).
    virtual void onCartComes() {}
    /// Extra work of onClickNextButton before the shared part (the unicorn's race key).
    virtual void beforeNextButton() {}

    /// "Tool comes in": the tool-comes sound, the tool shown, its move to the resting
    /// anchor, and the arrival's next step scheduled by name (as all steps are).
    void toolComesIn(const ToolStretch& s, const Arrival& a);
    /// "Tool goes out": the move back to its start anchor.
    void toolGoesOut(const ToolStretch& s, float time, Ease ease);

    void levelCompletePanel(int levelId, int levelPlayingID);
    /// In career mode, ends the career level that the master career table ends at this
    /// step of this screen (nothing when no row does).
    template <class M>
    void careerLevelEnds(M step) {
        careerLevelEndsAt(asStep(step));
    }
    void careerLevelEndsAt(Step step);
    void petCareLevelCompletePanel();
    void xpUpdate();
    static bool flag(const char* key);

    // Small helpers every screen's steps use; each does nothing for a missing object.
    static void show(GameObject* o, bool on = true);
    static void enableImage(Image* image, bool on);
    static void enableCollider(GameObject* o, bool on);
    static void enableApplicator(GameObject* tool, bool on);
    /// The object keeps its rectangle; the art is fitted into it.
    static void setSprite(GameObject* o, const std::string& sprite);
    /// What the last matching contact recorded (GameManager.currentItem).
    static std::string currentItem();
    static bool careerMode();
    static int levelPlayID();
    static void addXP(int amount);
    void advanceAnimalPlayed();

    void restingFace();
    void alertFace();
    /// A hint hand shown and moving, again and again, from the tool (where the template
    /// puts the hand) to where the tool should go; each showing starts again from the
    /// tool. The handler of the tool's use hides it.
    void showHint(GameObject* hand, GameObject* end);
    static void hideHint(GameObject* hand) { show(hand, false); }
    /// The card's bandage-off step: each bandage moves to its anchor off the healed
    /// animal, then the black screen comes.
    void takeBandagesOff(std::initializer_list<std::pair<GameObject*, GameObject*>> bandages) {
        for (auto [bandage, out] : bandages) MoveAction(bandage, out, 0.5f, Ease::linear, LoopType::none);
        invoke(&TreatmentScreen::blackScreenActive, 1.5f);
    }
    /// A tool that has come in is ready: its hint shows the move and it can be dragged.
    void toolReady(GameObject* tool, GameObject* hand, GameObject* end) {
        showHint(hand, end);
        enableApplicator(tool, true);
    }

    /// The career entry row of the level "LevelPlayID" names, in career mode; null when
    /// the screen plays its whole treatment or the level is another screen's.
    const CareerEntry* careerEntry() const;

    /// Registers the shell's steps, buttons and fields on a screen class table under
    /// the screen's own names.
    template <class T>
    static ClassInfo::Builder<T>& shellTable(ClassInfo::Builder<T>& b, const std::string& face, const std::string& animal);
    /// Registers the entrance's fields and steps: `animal` is the template's name of the
    /// animal ("cat": fields cat, catEndPoint, step catPositioning).
    template <class T>
    static ClassInfo::Builder<T>& entranceTable(ClassInfo::Builder<T>& b, const std::string& animal);
    /// Registers the feeding stretch's fields and steps, the mouth anchor under `mouth`.
    template <class T>
    static ClassInfo::Builder<T>& feedingTable(ClassInfo::Builder<T>& b, const std::string& mouth);

private:
    std::map<const GameObject*, Vec3> hintStarts_;  // each hint hand's place at its first showing

    bool careerPlays() const;
    static void handRulesTo(GameObject* o, const RuleSet& rules);
};

template <class T>
ClassInfo::Builder<T>& TreatmentScreen::shellTable(ClassInfo::Builder<T>& b, const std::string& face, const std::string& animal) {
    return b.field(face, &TreatmentScreen::faceObject)
        .field("levelComplete", &TreatmentScreen::levelComplete)
        .field("XPText", &TreatmentScreen::XPText)
        .field("lastpopup", &TreatmentScreen::lastpopup)
        .field("treamentText", &TreatmentScreen::treamentText)
        .field("treatmentTextEndPoint", &TreatmentScreen::treatmentTextEndPoint)
        .field("nextButton", &TreatmentScreen::nextButton)
        .field("popupImage", &TreatmentScreen::popupImage)
        .field("originalPopup", &TreatmentScreen::originalPopup)
        .field("blackScreen", &TreatmentScreen::blackScreen)
        .field("newBg", &TreatmentScreen::newBg)
        .field("new" + animal, &TreatmentScreen::newAnimal)
        .field("new" + animal + "EndPoint", &TreatmentScreen::newAnimalEndPoint)
        .field("cameraButton", &TreatmentScreen::cameraButton)
        .field("frame", &TreatmentScreen::frame)
        .field("levelEndParticles", &TreatmentScreen::levelEndParticles)
        .field("lastNextButton", &TreatmentScreen::lastNextButton)
        .step("new" + animal + "Comes", &TreatmentScreen::newAnimalComes);
}

template <class T>
ClassInfo::Builder<T>& TreatmentScreen::entranceTable(ClassInfo::Builder<T>& b, const std::string& animal) {
    ToolStretch::declare(b, &TreatmentScreen::sideTable, "sideTable", nullptr, "sideTableEndPoint");
    return b.require("bottomTable", &TreatmentScreen::entrance, &Entrance::bottomTable)
        .require("bottomTableEndPoint", &TreatmentScreen::entrance, &Entrance::bottomTableEndPoint)
        .require(animal, &TreatmentScreen::entrance, &Entrance::animal)
        .require(animal + "EndPoint", &TreatmentScreen::entrance, &Entrance::animalEndPoint)
        .step("bottomTablePositioning", &TreatmentScreen::bottomTablePositioning)
        .step(animal + "Positioning", &TreatmentScreen::animalPositioning)
        .step("sideTablePositioning", &TreatmentScreen::sideTablePositioning);
}

template <class T>
ClassInfo::Builder<T>& TreatmentScreen::feedingTable(ClassInfo::Builder<T>& b, const std::string& mouth) {
    ToolStretch::declare(b, &TreatmentScreen::itemPlate, "itemPlate", "itemStartPoint", "itemEndPoint");
    return b.require("eatingHand", &TreatmentScreen::feeding, &Feeding::hand)
        .require("eatingHandEndPoint", &TreatmentScreen::feeding, &Feeding::handEnd)
        .require(mouth, &TreatmentScreen::feeding, &Feeding::mouth)
        .step("eatingItemsComesInn", &TreatmentScreen::eatingItemsComesInn)
        .step("eatingItemHand", &TreatmentScreen::eatingItemHand)
        .step("eatingItemGoesBack", &TreatmentScreen::eatingItemGoesBack)
        .handler("OnCollisionWithEatingItems", &TreatmentScreen::OnCollisionWithEatingItems);
}

}  // namespace paw::game
