// SPDX-License-Identifier: MIT
#include "game/treatment/celebration.h"

#include <cctype>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_service.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/treatment/treatment_screen.h"

namespace paw::game {

namespace {
// Where the happy face hops while the level-complete panel (900 units wide, centred) is up.
constexpr Vec2 kBesidePanel{-700, 40};
}  // namespace

const ClassInfo& Celebration::staticClassInfo() {
    using C = Celebration;
    static const ClassInfo info = ClassInfo::of<C>("Celebration")
                                      .base<Component>()
                                      .field("face", &C::face)
                                      .field("coins", &C::coins)
                                      .field("counter", &C::counter)
                                      .field("counterText", &C::counterText)
                                      .field("confetti", &C::confetti);
    return info;
}

// Strips the "View" ending and lowers the rest: "CatView" gives "cat". The match is case-sensitive
// and something must precede the ending, so "Catview" and "View" both give an empty string.
std::string figureAnimalOf(const std::string& currentSceneName) {
    const std::string suffix = "View";
    if (currentSceneName.size() <= suffix.size() ||
        currentSceneName.compare(currentSceneName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    std::string animal = currentSceneName.substr(0, currentSceneName.size() - suffix.size());
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative; hence the cast.
    for (char& c : animal) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return animal;
}

void Celebration::play(Component& caller, const Stage& stage) {
    World& world = caller.world();
    Content* content = world.content();
    if (!content || !content->hasTemplate(kTemplate)) {
        // The flag is static, so a missing template is logged once per run of the program and not
        // at each level end.
        static bool warned = false;
        if (!warned) Log::warning(std::string("no \"") + kTemplate + "\" template: level ends are not celebrated");
        warned = true;
        return;
    }
    GameObject* copy = world.instantiate(*content->templateNamed(kTemplate), {0, 0, 0}, 0);
    // The stage must be in place before start() runs, because start() and the routine it launches
    // read everything from it.
    if (auto* c = copy->getComponent<Celebration>()) c->stage_ = stage;
    // The copy is scheduled for removal as soon as it is made, so neither the routines nor the
    // caller has to clean it up.
    world.destroy(copy, kLifetime);
}

void Celebration::start() {
    screen_ = stage_.screen;
    startRoutine(run());
}

void Celebration::update() {
    // Leaving the screen mid-cheer takes the cheer along: nothing hops over the next screen.
    if (stage_.screen && !screen_) world().destroy(gameObject());
}

Routine Celebration::run() {
    TweenService& tweens = world().service<TweenService>();
    const std::string sprite = "animals/" + stage_.animal + "/face_happy";
    Trace::get().event("particle", {{"effect", "confetti"}});
    Trace::get().event("celebration", {{"animal", stage_.animal}, {"face", sprite}});
    if (auto* sm = SoundManager::instance()) sm->PlayCelebrationSound();

    // The coins fly to the stage's target if there is one; the celebration's own counter is then
    // hidden, so only one counter is on show.
    target_ = stage_.target ? stage_.target : counter;
    if (counter) counter->setActive(stage_.target == nullptr);
    if (counterText) counterText->text = std::to_string(Settings::get().getInt(keys::kPlayerXP));
    // Without a face there is nothing to wait for, and the coins fly at once.
    if (!face) {
        startRoutine(flyCoins());
        co_return;
    }
    if (auto* image = face->getComponent<Image>()) image->sprite = sprite;
    // The hop is 18% of the face's size: beside the panel, with size 380 and ground y 40, the face
    // rises 68.4 units to y 108.4.
    const Vec2 ground = stage_.faceAt, up{ground.x, ground.y + stage_.faceSize * 0.18f};
    face->setPosition({ground.x, ground.y, 0});
    face->setSize({stage_.faceSize, stage_.faceSize});
    // Pops up, hops twice with a wiggle while the coins fly, and is gone before the
    // treatment card comes (2 s after the treatment ends).
    face->setLocalScale({0.2f, 0.2f, 1});
    tweens.scaleTo(*face, {1, 1, 1}, 0.3f, Ease::easeOutBack);
    tweens.rotateTo(*face, 8, 0.2f, Ease::easeInOutSine, LoopType::pingPong);
    co_await wait(0.3f);
    // Started and not awaited, so the coins fly while the hops below go on.
    startRoutine(flyCoins());
    for (int hop = 0; hop < 2; ++hop) {
        tweens.moveTo(*face, up, 0.18f, Ease::easeOutQuad);
        co_await wait(0.18f);
        tweens.moveTo(*face, ground, 0.18f, Ease::easeInQuad);
        co_await wait(0.2f);
    }
    // The waits add up to 0.3 + 2 * 0.38 + 0.5 = 1.56 s, and the shrink ends at about 1.81 s.
    // Longer steps here use up the little time left before the 2 s mark.
    co_await wait(0.5f);
    tweens.scaleTo(*face, {0, 0, 1}, 0.25f, Ease::easeInBack);
}

Routine Celebration::flyCoins() {
    if (!coins || !target_) co_return;
    TweenService& tweens = world().service<TweenService>();
    // The destination is read once, so all coins head for the same point even if the target moves
    // meanwhile.
    const Vec2 to = target_->position().xy();
    for (std::size_t i = 0; i < coins->childCount(); ++i) {
        GameObject* coin = coins->child(i);
        coin->setPosition({stage_.faceAt.x, stage_.faceAt.y, 0});
        coin->setActive(true);
        tweens.moveTo(*coin, to, 0.55f, Ease::easeInOutCubic, LoopType::none,
                      TweenCompletion{nullptr, {}, [coin] { coin->setActive(false); }});
        // Staggers the coins: each one sets off 0.08 s after the one before, while the earlier
        // ones are still in the air.
        co_await wait(0.08f);
    }
    // The last coin set off 0.08 s ago and flies for 0.55 s, so this wait ends about 0.03 s after
    // it lands. The target may have been destroyed in the meantime and is checked again after each
    // wait.
    co_await wait(0.5f);
    // The counter bumps as the coins land.
    if (!target_) co_return;
    tweens.scaleTo(*target_.get(), {1.15f, 1.15f, 1}, 0.12f, Ease::easeOutQuad);
    co_await wait(0.12f);
    if (target_) tweens.scaleTo(*target_.get(), {1, 1, 1}, 0.12f, Ease::easeInQuad);
}

void celebrateLevelEnd(TreatmentScreen& screen) {
    Celebration::Stage stage;
    stage.screen = screen.gameObject();
    stage.animal = screen.shell().animal.empty() ? figureAnimalOf(screen.shell().currentSceneName) : screen.shell().animal;
    // The face sprite's path is built from the animal's name, so without a name there is no
    // celebration.
    if (stage.animal.empty()) return;
    // An open level-complete panel decides the place: the face goes beside it and the coins fly to
    // its own counter. If that child is not found, the target is null and run() falls back to the
    // celebration's counter.
    if (screen.levelComplete && screen.levelComplete->activeSelf()) {
        stage.faceAt = kBesidePanel;
        stage.faceSize = 380;
        stage.target = screen.levelComplete->findChild("Panel/XPBadge/Coins");
    } else if (GameObject* f = screen.faceObject) {
        stage.faceAt = f->position().xy();
        // The height is multiplied by the accumulated scale to match the face as shown: 400 units
        // at a scale of 0.5 give 200.
        stage.faceSize = f->size().y * f->lossyScale().y;
    }
    Celebration::play(screen, stage);
}

PAW_REGISTER_CLASS(Celebration)

}  // namespace paw::game
