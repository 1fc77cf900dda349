// SPDX-License-Identifier: MIT
#pragma once
// Every sound the game's code plays goes through here. One-shots are mixed over
// whatever plays (they never cut one another, a loop or the music) through the
// audio source on the manager's own object; six loop sources are switched on and
// off; the background music plays by itself and code only sets its volume and
// pitch. The manager holds references configured in the game scene, no state.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace paw::game {

class SoundManager : public Component, public Singleton<SoundManager> {
    PAW_CLASS(SoundManager)
public:
    // Loop sources: child objects of the manager in the game scene.
    AudioSource* backgroundLoop = nullptr;
    AudioSource* dryer = nullptr;
    AudioSource* rubbingLoop = nullptr;
    AudioSource* scanningLoop = nullptr;
    AudioSource* showerLoop = nullptr;
    AudioSource* brushingLoop = nullptr;
    AudioSource* soapLoop = nullptr;

    // One-shot clips by name; empty: not assigned, the method plays nothing.
    std::string shuffleSound, buttonClick, catSound, catCryingSound, toolComesSound, jumpSound, toolGoesSound,
        popupOpenSound, popupCloseSound, trashSound, sparkleSound, scannerSound, collisionSound, biteSound, eatSound;
    std::vector<std::string> girlsSound;  // one is picked at random per call
    std::string dogSound, beepSound, warningSound, injectionSound, medicineSound, stampSound, cameraSound,
        levelCompletedSound, dropSound, insectKillingSound, shampooSound, germLaugh, HitHurdle, GetSetGo, sideBtn, playbtn,
        titleDrop;
    // The game's own cheers beyond the design's clips: a level ending well, a press on something shut.
    std::string celebrationSound, lockedSound;

    // One-shots (callers and hook lists use these exact names).
    void PlayButtonClickSound();
    void PlaySideBtnSound();    // these three only while "ComingFromSplash" reads 1
    void PlayPlayBtnSound();
    void PlayTitleDropSound();
    void PlayHitHurdleSound();
    void PlayGetSetGoSound();
    void PlayShuffleSound();
    void PlayCatSound();
    void PlayGermSound();
    void PlayCatCryingSound();
    void PlayToolComesSound();
    void PlayJumpSound();
    void PlayToolGoesSound();
    void PlayPopupOpenGoesSound();
    void PlayPopupCloseSound();
    void PlayTrashSound();      // half volume
    void PlaySparkleSound();
    void PlayScannerSound();
    void PlayCollisionSound();
    void PlayBiteSound();       // half volume
    void PlayEatSound();
    void PlayGirlSound();
    void PlayDogSound();
    void PlayBeepSound();
    void playWarningSound();
    void playInjectionSound();
    void playmedicineSound();
    void playstampSound();
    void playcameraSound();
    void playLevelCompletedSound();
    void playDropSound();
    void PlayInsectKillingSound();
    void PlayShampooSound();
    void PlayCelebrationSound();
    void PlayLockedSound();

    // Loop switches: on starts the source unless it already plays; off stops it.
    void PlayDryerLoop(bool enable);
    void PlayRubbingLoop(bool enable);
    void PlayscanningLoop(bool enable);
    void PlayBrushingLoop(bool enable);
    void PlayShowerLoop(bool enable);
    void PlaySoapLoop(bool enable);

    void SetBackgroundMusicVolume(float value);
    void SetBackgroundMusicPitch(float value);

    /// Switches off the loops switched on since the last call and still playing,
    /// and forgets them; navigation calls it when it replaces a screen, so a tool's
    /// loop does not go on in the next screen. Loops on before that are left alone.
    void StopLoopsOfScreen();

    void awake() override;

private:
    // The loops switched on while the running screen was shown, in order.
    std::vector<AudioSource*> screenLoops_;

    void playClip(const std::string& clip, float volumeScale = 1.0f);
    void playFromSplash(const std::string& clip);
    void switchLoop(AudioSource* source, bool enable);
};

}  // namespace paw::game
