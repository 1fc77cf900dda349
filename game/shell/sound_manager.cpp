// SPDX-License-Identifier: MIT
#include "game/shell/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Registers the sound fields and handlers, then plays two kinds of sound. One-shots go through
// playClip to the audio source on this object, a few only after playFromSplash has checked a
// settings flag, and are not tracked afterwards. Loops have audio sources of their own, switched
// by switchLoop, which notes each one it starts in screenLoops_. NavigationManager calls
// StopLoopsOfScreen when it destroys a running screen, and that list says which loops to silence.
// The background music is never entered there, so a screen change leaves it alone.
const ClassInfo& SoundManager::staticClassInfo() {
    using S = SoundManager;
    // Loop sources are bound with field, one-shot clips with clip (girlsSound, a list, included)
    // and methods with handler. A new sound needs its entry here besides its member and its
    // method. The strings copy the members' spelling, uneven capitals included, as in playbtn,
    // HitHurdle and playmedicineSound.
    static const ClassInfo info = ClassInfo::of<S>("SoundManager")
                                      .base<Component>()
                                      .field("backgroundLoop", &S::backgroundLoop)
                                      .field("dryer", &S::dryer)
                                      .field("rubbingLoop", &S::rubbingLoop)
                                      .field("scanningLoop", &S::scanningLoop)
                                      .field("showerLoop", &S::showerLoop)
                                      .field("brushingLoop", &S::brushingLoop)
                                      .field("soapLoop", &S::soapLoop)
                                      .clip("shuffleSound", &S::shuffleSound)
                                      .clip("buttonClick", &S::buttonClick)
                                      .clip("catSound", &S::catSound)
                                      .clip("catCryingSound", &S::catCryingSound)
                                      .clip("toolComesSound", &S::toolComesSound)
                                      .clip("jumpSound", &S::jumpSound)
                                      .clip("toolGoesSound", &S::toolGoesSound)
                                      .clip("popupOpenSound", &S::popupOpenSound)
                                      .clip("popupCloseSound", &S::popupCloseSound)
                                      .clip("trashSound", &S::trashSound)
                                      .clip("sparkleSound", &S::sparkleSound)
                                      .clip("scannerSound", &S::scannerSound)
                                      .clip("collisionSound", &S::collisionSound)
                                      .clip("biteSound", &S::biteSound)
                                      .clip("eatSound", &S::eatSound)
                                      .clip("girlsSound", &S::girlsSound)
                                      .clip("dogSound", &S::dogSound)
                                      .clip("beepSound", &S::beepSound)
                                      .clip("warningSound", &S::warningSound)
                                      .clip("injectionSound", &S::injectionSound)
                                      .clip("medicineSound", &S::medicineSound)
                                      .clip("stampSound", &S::stampSound)
                                      .clip("cameraSound", &S::cameraSound)
                                      .clip("levelCompletedSound", &S::levelCompletedSound)
                                      .clip("dropSound", &S::dropSound)
                                      .clip("insectKillingSound", &S::insectKillingSound)
                                      .clip("shampooSound", &S::shampooSound)
                                      .clip("germLaugh", &S::germLaugh)
                                      .clip("HitHurdle", &S::HitHurdle)
                                      .clip("GetSetGo", &S::GetSetGo)
                                      .clip("sideBtn", &S::sideBtn)
                                      .clip("playbtn", &S::playbtn)
                                      .clip("titleDrop", &S::titleDrop)
                                      .clip("celebrationSound", &S::celebrationSound)
                                      .clip("lockedSound", &S::lockedSound)
                                      .handler("PlayButtonClickSound", &S::PlayButtonClickSound)
                                      .handler("PlaySideBtnSound", &S::PlaySideBtnSound)
                                      .handler("PlayPlayBtnSound", &S::PlayPlayBtnSound)
                                      .handler("PlayTitleDropSound", &S::PlayTitleDropSound)
                                      .handler("PlayHitHurdleSound", &S::PlayHitHurdleSound)
                                      .handler("PlayGetSetGoSound", &S::PlayGetSetGoSound)
                                      .handler("PlayShuffleSound", &S::PlayShuffleSound)
                                      .handler("PlayCatSound", &S::PlayCatSound)
                                      .handler("PlayGermSound", &S::PlayGermSound)
                                      .handler("PlayCatCryingSound", &S::PlayCatCryingSound)
                                      .handler("PlayToolComesSound", &S::PlayToolComesSound)
                                      .handler("PlayJumpSound", &S::PlayJumpSound)
                                      .handler("PlayToolGoesSound", &S::PlayToolGoesSound)
                                      .handler("PlayPopupOpenGoesSound", &S::PlayPopupOpenGoesSound)
                                      .handler("PlayPopupCloseSound", &S::PlayPopupCloseSound)
                                      .handler("PlayTrashSound", &S::PlayTrashSound)
                                      .handler("PlaySparkleSound", &S::PlaySparkleSound)
                                      .handler("PlayScannerSound", &S::PlayScannerSound)
                                      .handler("PlayCollisionSound", &S::PlayCollisionSound)
                                      .handler("PlayBiteSound", &S::PlayBiteSound)
                                      .handler("PlayEatSound", &S::PlayEatSound)
                                      .handler("PlayGirlSound", &S::PlayGirlSound)
                                      .handler("PlayDogSound", &S::PlayDogSound)
                                      .handler("PlayBeepSound", &S::PlayBeepSound)
                                      .handler("playWarningSound", &S::playWarningSound)
                                      .handler("playInjectionSound", &S::playInjectionSound)
                                      .handler("playmedicineSound", &S::playmedicineSound)
                                      .handler("playstampSound", &S::playstampSound)
                                      .handler("playcameraSound", &S::playcameraSound)
                                      .handler("playLevelCompletedSound", &S::playLevelCompletedSound)
                                      .handler("playDropSound", &S::playDropSound)
                                      .handler("PlayInsectKillingSound", &S::PlayInsectKillingSound)
                                      .handler("PlayShampooSound", &S::PlayShampooSound)
                                      .handler("PlayCelebrationSound", &S::PlayCelebrationSound)
                                      .handler("PlayLockedSound", &S::PlayLockedSound)
                                      .handler("PlayDryerLoop", &S::PlayDryerLoop)
                                      .handler("PlayRubbingLoop", &S::PlayRubbingLoop)
                                      .handler("PlayscanningLoop", &S::PlayscanningLoop)
                                      .handler("PlayBrushingLoop", &S::PlayBrushingLoop)
                                      .handler("PlayShowerLoop", &S::PlayShowerLoop)
                                      .handler("PlaySoapLoop", &S::PlaySoapLoop)
                                      .handler("SetBackgroundMusicVolume", &S::SetBackgroundMusicVolume)
                                      .handler("SetBackgroundMusicPitch", &S::SetBackgroundMusicPitch);
    return info;
}

// The first instance to wake keeps the place that instance() hands out. A later one is switched
// off as a whole object, not just as a component, because its audio sources have to fall silent
// with it.
void SoundManager::awake() {
    // A later duplicate (the game scene loaded again) goes at once, before its own
    // music source could start.
    if (!claimInstance(this)) gameObject()->setActive(false);
}

// The common end of the one-shots. An empty clip name or an object without an AudioSource makes
// the call do nothing, so callers need no checks of their own. volumeScale goes to the player with
// this one clip and does not alter the source's own volume setting here.
void SoundManager::playClip(const std::string& clip, float volumeScale) {
    if (clip.empty()) return;
    // Looked up at each call: the one-shot player is whatever source the object carries now.
    if (auto* player = gameObject()->getComponent<AudioSource>()) player->playOneShot(clip, volumeScale);
}

// The flag is read from the settings at each call, so a change counts from the next sound on. Only
// the value 1 lets the clip through; an absent key reads 0 and keeps the entrance silent.
void SoundManager::playFromSplash(const std::string& clip) {
    // The menu's entrance sounds only when it is reached from the splash screen.
    if (Settings::get().getInt(keys::kComingFromSplash) == 1) playClip(clip);
}

// From here on each one-shot method names its clip and leaves the checks to playClip. None of them
// enters screenLoops_, so StopLoopsOfScreen does not look at them.
void SoundManager::PlayButtonClickSound() { playClip(buttonClick); }
// This one and the next two belong to the menu's entrance and go through playFromSplash; called at
// any other time they are silent, even with their clips set.
void SoundManager::PlaySideBtnSound() { playFromSplash(sideBtn); }
void SoundManager::PlayPlayBtnSound() { playFromSplash(playbtn); }
void SoundManager::PlayTitleDropSound() { playFromSplash(titleDrop); }
void SoundManager::PlayHitHurdleSound() { playClip(HitHurdle); }
void SoundManager::PlayGetSetGoSound() { playClip(GetSetGo); }
void SoundManager::PlayShuffleSound() { playClip(shuffleSound); }
void SoundManager::PlayCatSound() { playClip(catSound); }
// The clip behind this one is germLaugh, so a search for a member named after the method finds
// nothing.
void SoundManager::PlayGermSound() { playClip(germLaugh); }
void SoundManager::PlayCatCryingSound() { playClip(catCryingSound); }
void SoundManager::PlayToolComesSound() { playClip(toolComesSound); }
void SoundManager::PlayJumpSound() { playClip(jumpSound); }
void SoundManager::PlayToolGoesSound() { playClip(toolGoesSound); }
// Plays popupOpenSound; the counterpart for closing is PlayPopupCloseSound with a clip of its own.
void SoundManager::PlayPopupOpenGoesSound() { playClip(popupOpenSound); }
void SoundManager::PlayPopupCloseSound() { playClip(popupCloseSound); }
// Passes a volume scale of 0.5, as the bite sound does; the other one-shots use the default scale.
void SoundManager::PlayTrashSound() { playClip(trashSound, 0.5f); }
// ParticleManger calls this for its star and pointing effects, so a caller of those should not add
// the sparkle itself or it is asked for twice.
void SoundManager::PlaySparkleSound() { playClip(sparkleSound); }
void SoundManager::PlayScannerSound() { playClip(scannerSound); }
void SoundManager::PlayCollisionSound() { playClip(collisionSound); }
void SoundManager::PlayBiteSound() { playClip(biteSound, 0.5f); }
void SoundManager::PlayEatSound() { playClip(eatSound); }
void SoundManager::PlayDogSound() { playClip(dogSound); }
void SoundManager::PlayBeepSound() { playClip(beepSound); }
void SoundManager::playWarningSound() { playClip(warningSound); }
void SoundManager::playInjectionSound() { playClip(injectionSound); }
void SoundManager::playmedicineSound() { playClip(medicineSound); }
void SoundManager::playstampSound() { playClip(stampSound); }
void SoundManager::playcameraSound() { playClip(cameraSound); }
void SoundManager::playLevelCompletedSound() { playClip(levelCompletedSound); }
void SoundManager::PlayCelebrationSound() { playClip(celebrationSound); }
void SoundManager::PlayLockedSound() { playClip(lockedSound); }
void SoundManager::playDropSound() { playClip(dropSound); }
void SoundManager::PlayInsectKillingSound() { playClip(insectKillingSound); }
void SoundManager::PlayShampooSound() { playClip(shampooSound); }

void SoundManager::PlayGirlSound() {
    // With no clips there is no valid index, so this has to come before the draw below.
    if (girlsSound.empty()) return;
    // Draws one clip at random on each call, so the same one may come twice running. The size is
    // passed as the upper bound, which relies on range leaving that bound out: with 3 clips the
    // call is range(0, 3) and the valid indices are 0, 1 and 2.
    playClip(girlsSound[static_cast<std::size_t>(world().random().range(0, static_cast<int>(girlsSound.size())))]);
}

// Starts or stops one loop and keeps screenLoops_ in step with it. Calling it again with the same
// flag is harmless, so a tool may repeat its request as long as it is in use. A source that was
// never assigned is skipped. The list only borrows its pointers: the sources must stay alive while
// they are in it.
void SoundManager::switchLoop(AudioSource* source, bool enable) {
    if (!source) return;
    if (enable) {
        // Returning here also keeps a running loop from being listed a second time. A source that
        // something else started is not listed either, and StopLoopsOfScreen will then leave it
        // playing.
        if (source->isPlaying()) return;  // already on: keep its place
        source->play();
        // Listed only after a start made here, which is what makes the loop the running screen's
        // to lose.
        screenLoops_.push_back(source);
    } else {
        source->stop();
        // Removes every entry equal to the source, not just the first. A source that ended by
        // itself and was then started again is listed twice, and one switch-off clears both
        // entries.
        std::erase(screenLoops_, source);
    }
}

// Silences what the departing screen left on, whichever tool started it. With nothing listed it
// does nothing. The sources themselves stay in place, so the next screen can start the same loops
// again.
void SoundManager::StopLoopsOfScreen() {
    // Stops the sources directly instead of through switchLoop(source, false), whose erase would
    // change the vector while this loop is walking it.
    for (AudioSource* source : screenLoops_) {
        if (source->isPlaying()) source->stop();
    }
    // Emptied in one go after the walk, so the next screen starts with no loops to its name.
    screenLoops_.clear();
}

// Each of these toggles ties one source to switchLoop: true starts the loop or lets it run on,
// false stops it. They are independent, so starting one does not stop another, and several can
// sound together.
void SoundManager::PlayDryerLoop(bool enable) { switchLoop(dryer, enable); }
void SoundManager::PlayRubbingLoop(bool enable) { switchLoop(rubbingLoop, enable); }
void SoundManager::PlayscanningLoop(bool enable) { switchLoop(scanningLoop, enable); }
void SoundManager::PlayBrushingLoop(bool enable) { switchLoop(brushingLoop, enable); }
void SoundManager::PlayShowerLoop(bool enable) { switchLoop(showerLoop, enable); }
void SoundManager::PlaySoapLoop(bool enable) { switchLoop(soapLoop, enable); }

// Acts on the music source directly and leaves screenLoops_ alone. The value is passed on as
// given, with no clamping here, and without a music source the call does nothing.
void SoundManager::SetBackgroundMusicVolume(float value) {
    if (backgroundLoop) backgroundLoop->setVolume(value);
}

// Works like the volume setter, and the pitch stays as set across screen changes, since nothing in
// the loop handling resets it. A screen that alters it has to set it back.
void SoundManager::SetBackgroundMusicPitch(float value) {
    if (backgroundLoop) backgroundLoop->setPitch(value);
}

PAW_REGISTER_CLASS(SoundManager)

}  // namespace paw::game
