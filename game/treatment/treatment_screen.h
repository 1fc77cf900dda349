#pragma once
// The shell every animal treatment screen is built around: its entry, the career
// level end, the completion (level-complete panel, or the treatment card with its
// stamp and photo) and the leaving buttons that pay the reward. A screen class
// derives from TreatmentScreen, sets its shell values, registers the shell's
// fields under its own names (catFace, newCat, ...) and writes its tool chain.
#include <optional>
#include <string>
#include <utility>

#include "engine/components/ui.h"
#include "game/treatment/animation_family.h"
#include "game/treatment/tool_stretch.h"

namespace paw::game {

/// The values in which the screens' shells differ.
struct ShellValues {
    std::string currentSceneName;        // what SetViewContents writes to GameManager.currentScene
    std::string animal;                  // figure set of the level-end cheer; empty: from currentSceneName
    bool writesComingFromSplash = true;  // the career-cat screen leaves the flag alone
    int lastLevelId = -1;                // the level toolsCompleted ends in career mode (-1: none)
    std::string lastLevelLine = "Level5 Done";
    bool hasPetCarePanel = true;         // else pet care and random run the card sequence
    float T1 = 0.3f;                     // treatmentTextAppear -> treatMentStamp
    Ease stampEase = Ease::linear;       // E
    float T2 = 0.3f;                     // treatMentStamp -> treamentParticleAppear
    std::string stepG;                   // popUpClose's next step; empty: blackScreenActive
    float T3 = 1.5f;
    float T4 = 1.0f;                     // blackScreenActive -> new<Animal>Comes
    std::string newAnimalComesStep;      // "newCatComes", ...
    std::optional<std::pair<int, int>> animalPlayedRule;  // pet care "AnimalPlayed" a -> b
    enum class Progress { animalSelected, animalPlayed, none } lastNextWrite = Progress::none;  // W
    bool awards = true;                  // xpUpdate and TripleReward pay
    bool awardsWriteAnimalKey = false;   // xpUpdate opens the next pet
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

    void start() override;

protected:
    ShellValues shell_;

    /// First-frame work of the screen itself (pre-clear for the chosen career level).
    virtual void onFirstFrame() {}
    /// SetViewContents' own part: the face motion and the entrance.
    virtual void setUpContents() {}
    /// Extra work of onClickNextButton before the shared part (the unicorn's race key).
    virtual void beforeNextButton() {}

    /// "Tool comes in": the tool-comes sound, the tool shown, its move to the resting
    /// anchor, and the arrival's next step scheduled by name (as all steps are).
    void toolComesIn(const ToolStretch& s, const Arrival& a);
    /// "Tool goes out": the move back to its start anchor.
    void toolGoesOut(const ToolStretch& s, float time, Ease ease);

    void levelCompletePanel(int levelId, int levelPlayingID);
    /// In career mode, ends the level with this step id at its place in the career table.
    void endCareerLevel(int levelId);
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

    /// Registers the shell's steps, buttons and fields on a screen class table under
    /// the screen's own names.
    template <class T>
    static ClassInfo::Builder<T>& shellTable(ClassInfo::Builder<T>& b, const std::string& face, const std::string& animal);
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

}  // namespace paw::game
