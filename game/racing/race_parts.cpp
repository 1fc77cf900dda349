// SPDX-License-Identifier: MIT
#include "game/racing/race_parts.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/racing/game_play_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"

namespace paw::game {

// Implements what happens during a race: contacts change the runner's score and life bar, spawners
// create objects on timers, and the camera and background scroll. PlayerScript sorts contacts by
// the other object's tag; an eaten item pays through SpikeController, and a hurdle that exhausts
// the bar calls back into the race controller to stop everything. Spawner holds the shared
// schedule and checks, and its subclasses supply templates, choice and delays. CameraMovment
// advances in fixed steps, and MoveBackground follows the camera's drawn position in lateUpdate,
// after the movement it has to measure.
void addPlayerXP(long long amount) {
    SettingsStore& s = Settings::get();
    // The sum is formed in long long because an int sum could overflow before the clamp:
    // 2147483000 + 1000 gives 2147484000, which is stored as 2147483647.
    const long long sum = static_cast<long long>(s.getInt(keys::kPlayerXP)) + amount;
    s.setInt(keys::kPlayerXP, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

namespace {
SoundManager* sounds() { return SoundManager::instance(); }
}  // namespace

// --- SpikeController -------------------------------------------------------------------------

const ClassInfo& SpikeController::staticClassInfo() {
    static const ClassInfo info =
        ClassInfo::of<SpikeController>("SpikeController").base<Component>().field("score", &SpikeController::score);
    return info;
}

// The flag is not reset, so an item pays once in its life. PlayerScript must ask here before it
// reads score.
bool SpikeController::consume() {
    if (consumed_) return false;
    consumed_ = true;
    return true;
}

// Trigger and solid contacts share one path, so the wall works with either kind of collider.
void SpikeController::onTriggerEnter2D(Collider2D& other) { touched(*other.gameObject()); }
void SpikeController::onCollisionEnter2D(const Collision2D& c) { touched(*c.gameObject); }

void SpikeController::touched(GameObject& other) {
    if (other.tag() == "Wall") world().destroy(gameObject());
}

// --- PlayerScript ------------------------------------------------------------------------------

const ClassInfo& PlayerScript::staticClassInfo() {
    using P = PlayerScript;
    static const ClassInfo info = ClassInfo::of<PlayerScript>("PlayerScript")
                                      .base<Component>()
                                      .field("JumpForce", &P::JumpForce)
                                      .field("isGrounded", &P::isGrounded)
                                      .field("isGameStart", &P::isGameStart)
                                      .require("EndGamePanel", &P::EndGamePanel)
                                      .require("SecondLifePanel", &P::SecondLifePanel)
                                      .require("GamePlayManager", &P::GamePlayManager)
                                      .require("score", &P::score)
                                      .require("FilledBar", &P::FilledBar)
                                      .step("EatAnimation", &P::EatAnimation);
    return info;
}

// Either component may be absent; the code that uses these pointers tests them first.
void PlayerScript::awake() {
    anim = gameObject()->getComponent<Animator>();
    RB = gameObject()->getComponent<Rigidbody2D>();
}

void PlayerScript::onCollisionEnter2D(const Collision2D& c) { contactBegan(*c.gameObject); }
void PlayerScript::onTriggerEnter2D(Collider2D& other) { contactBegan(*other.gameObject()); }

void PlayerScript::onCollisionStay2D(const Collision2D& c) {
    // A jump that never left the ground (its force spent against something) would
    // otherwise leave the runner ungrounded for good: standing on the ground and not
    // moving up grounds it again.
    if (isGrounded || c.gameObject->tag() != "Player") return;
    // Rising faster than 1 means the jump is under way: at 1.2 the runner stays ungrounded, at 0.4
    // it is grounded. Without this test the first contact after takeoff could cancel the jump
    // state.
    if (RB && RB->velocity().y > 1.0f) return;
    isGrounded = true;
    if (anim) anim->setBool("Jump", false);
}

// The label itself is the store of the score. std::stoi throws for text with no leading number and
// for a value outside int; both exceptions derive from std::exception and give 0, so the next
// points start from 0.
int PlayerScript::scoreValue() const {
    try {
        return score ? std::stoi(score->text) : 0;
    } catch (const std::exception&) {
        Log::warning("PlayerScript: the score label does not hold an integer: \"" + (score ? score->text : "") + "\"");
        return 0;
    }
}

// With the label at 10, 5 points make it 15 and add 15 to the XP; 5 more make it 20 and add 20, so
// two gains of 5 yield 35 XP.
void PlayerScript::addToScore(int points) {
    const long long sum = static_cast<long long>(scoreValue()) + points;
    const int value = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    if (score) score->text = std::to_string(value);
    addPlayerXP(value);  // the whole running score, as coins
}

// Entry point for new contacts of both kinds. "Player" is the tag of the ground here, not of the
// runner, and a tag not listed has no effect.
void PlayerScript::contactBegan(GameObject& other) {
    const std::string& tag = other.tag();
    if (tag == "Player") {
        if (isGrounded) return;
        isGrounded = true;
        if (anim) anim->setBool("Jump", false);
    } else if (tag == "eatingItem") {
        auto* item = other.getComponent<SpikeController>();
        // The destroy request is tested first, so consume, which changes the item, runs only on
        // one still in play. An item without a SpikeController is eaten for 0 points.
        if (other.destroyRequested() || (item && !item->consume())) return;
        if (SoundManager* s = sounds()) s->PlayEatSound();
        if (anim) anim->setBool("Eat", true);
        // Eat is a short pulse: set here and cleared by EatAnimation 0.01 s later.
        invoke(&PlayerScript::EatAnimation, 0.01f);
        addToScore(item ? item->score : 0);
        // Destruction comes last because the item's score is read just above.
        world().destroy(&other);
    } else if (tag == "CrossHurdle") {
        addToScore(5);
    } else if (tag == "Hurdle") {
        // A hurdle already marked for destruction may report another contact; without this test it
        // would cost the bar twice.
        if (other.destroyRequested()) return;
        if (SoundManager* s = sounds()) s->PlayHitHurdleSound();
        const float before = FilledBar ? FilledBar->fillAmount() : 0;
        if (FilledBar) FilledBar->setFillAmount(before - 0.2f);
        // Tests the fill before this hit. Hits at 1, 0.8 and 0.6 pass, and so does one at 0.4,
        // because the float nearest 0.4 is slightly larger than the double 0.4; a hit at 0.2 ends
        // the run. With no FilledBar, before is 0 and the first hurdle ends it.
        if (!(static_cast<double>(before) > 0.4)) {
            SettingsStore& store = Settings::get();
            if (store.getInt(keys::kSecondLife) == 1) {
                if (SecondLifePanel) SecondLifePanel->setActive(true);
                store.setInt(keys::kSecondLife, 0);
                // Refilled as the life is spent, not when the player resumes, so ResumeGamePlay
                // has no bar to restore.
                if (FilledBar) FilledBar->setFillAmount(1);
            } else if (EndGamePanel) {
                EndGamePanel->setActive(true);
            }
            // The member GamePlayManager, a GameObject pointer, hides the class of that name,
            // hence game::. Both outcomes above stop the race.
            if (auto* gm = GamePlayManager ? GamePlayManager->getComponent<game::GamePlayManager>() : nullptr) gm->StopGamePlay();
        }
        world().destroy(&other);
    }
}

void PlayerScript::EatAnimation() {
    if (anim) anim->setBool("Eat", false);
}

// --- spawners --------------------------------------------------------------------------------------

const ClassInfo& Spawner::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Spawner>("Spawner")
                                      .base<Component>()
                                      .field("isGameStoped", &Spawner::isGameStoped)
                                      .step("Spawn", &Spawner::Spawn);
    return info;
}

// A missing spawn point is logged but the timer still starts; Spawn then creates nothing on its
// turns.
void Spawner::start() {
    spawnPoint_ = world().find(spawnPointName());
    if (!spawnPoint_) Log::warning(std::string(classInfo().name()) + ": no spawn point named \"" + spawnPointName() + "\"");
    isGameStoped = true;
    invoke(&Spawner::Spawn, firstDelay());
}

void Spawner::Spawn() {
    invoke(&Spawner::Spawn, nextDelay());  // the schedule goes on whatever happens below
    // A turn that falls while the gate is closed is lost, not saved up, so resuming does not
    // release a burst of objects.
    if (gated() && !isGameStoped) return;
    const std::vector<TemplateRef>& list = templates();
    const int index = choose();
    // Covers a choice of -1, an index past the end and an empty template slot. Returning here also
    // skips created, so a subclass does not advance.
    if (!spawnPoint_ || index < 0 || index >= int(list.size()) || !list[index]) return;
    const Vec3 at = spawnPoint_->position();
    GameObject* o = world().instantiate(*list[index].tmpl, {at.x, at.y, 0}, 0);
    // The angle serves as a yes or no: any value but 0 flips the x scale, turning {1, 1, 1} into
    // {-1, 1, 1}.
    if (const float turn = rotationFor(index); turn != 0 && o) {
        // Turned about the vertical axis: the mirror image in the plane.
        Vec3 s = o->localScale();
        o->setLocalScale({-s.x, s.y, s.z});
    }
    created(index);
}

namespace {
/// A uniform index from 0 to the list's length minus 2 (the last is never drawn);
/// a list of one gives that one and an empty list none.
int randomButLast(World& w, std::size_t n) {
    if (n == 0) return -1;
    // Four templates give 0 to 2, and two give 0 every time. The max keeps the range from being
    // empty for a list of one.
    return w.random().range(0, std::max(1, int(n) - 1));
}
}  // namespace

const ClassInfo& SpikeGenrator::staticClassInfo() {
    static const ClassInfo info =
        ClassInfo::of<SpikeGenrator>("SpikeGenrator").base<Spawner>().field("spike", &SpikeGenrator::spike);
    return info;
}
float SpikeGenrator::nextDelay() { return world().random().range(2.0f, 4.0f); }
int SpikeGenrator::choose() { return randomButLast(world(), spike.size()); }

const ClassInfo& AnimalGenrator::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<AnimalGenrator>("AnimalGenrator")
                                      .base<Spawner>()
                                      .field("spike", &AnimalGenrator::spike)
                                      .field("petNumber", &AnimalGenrator::petNumber);
    return info;
}
float AnimalGenrator::nextDelay() { return world().random().range(10.0f, 12.0f); }
// The remainder keeps a petNumber beyond the list usable: 7 with five templates picks index 2.
int AnimalGenrator::choose() { return spike.empty() ? -1 : petNumber % int(spike.size()); }
// Advances after a creation rather than in choose, so turns lost to the gate do not skip an
// animal. With five templates, 3 becomes 4 and 4 becomes 0.
void AnimalGenrator::created(int) { petNumber = petNumber + 1 >= int(spike.size()) ? 0 : petNumber + 1; }

const ClassInfo& HurdleGenrator::staticClassInfo() {
    static const ClassInfo info =
        ClassInfo::of<HurdleGenrator>("HurdleGenrator").base<Spawner>().field("hurdle", &HurdleGenrator::hurdle);
    return info;
}
int HurdleGenrator::choose() { return randomButLast(world(), hurdle.size()); }

// --- camera and background ----------------------------------------------------------------------------

const ClassInfo& CameraMovment::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<CameraMovment>("CameraMovment")
                                      .base<Component>()
                                      .field("movespeed", &CameraMovment::movespeed)
                                      .handler("mainMenu", &CameraMovment::mainMenu);
    return info;
}

// The x axis is turned by the object's rotation, so an unrotated camera moves along world x. At
// movespeed 5 and a step of 0.02 s it advances 0.1; z is kept.
void CameraMovment::fixedUpdate() {
    GameObject& o = *gameObject();
    const Vec2 axis = rotate({1, 0}, o.rotation());
    const float d = movespeed * Time::fixedDeltaTime;
    const Vec3 p = o.position();
    o.setPosition({p.x + axis.x * d, p.y + axis.y * d, p.z});
}

void CameraMovment::mainMenu() { world().loadScene(1); }

const ClassInfo& MoveBackground::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<MoveBackground>("MoveBackground")
                                      .base<Component>()
                                      .field("parallaxEffectMultiplier", &MoveBackground::parallaxEffectMultiplier);
    return info;
}

namespace {
/// The camera position the layers follow: where it is drawn, so that layers and
/// the world scroll together between fixed steps.
Vec3 followed(const GameObject& camera) {
    const auto* cam = camera.getComponent<Camera>();
    const Vec2 p = cam ? cam->drawnPosition() : camera.position().xy();
    return {p.x, p.y, camera.position().z};
}
}  // namespace

void MoveBackground::start() {
    if (Camera* cam = Camera::mainOf(world())) {
        camera_ = cam->gameObject();
        // The id is kept beside the pointer because a pointer cannot tell whether its object still
        // exists.
        cameraId_ = camera_->id();
        lastCameraPosition_ = followed(*camera_);
    }
    // The width in world units: size 10 at scale 2 gives 20. The absolute value keeps a mirrored
    // layer, whose scale is negative, from giving a negative width.
    textureUnitSizeX_ = std::abs(gameObject()->size().x * gameObject()->lossyScale().x);
}

void MoveBackground::lateUpdate() {
    // The id is checked before camera_ is dereferenced; a layer without a living camera stays
    // where it is.
    if (!camera_ || !world().isAlive(cameraId_)) return;
    GameObject& layer = *gameObject();
    const Vec3 cam = followed(*camera_);
    const Vec3 d{cam.x - lastCameraPosition_.x, cam.y - lastCameraPosition_.y, 0};
    Vec3 p = layer.position();
    // A multiplier of 1 moves the layer exactly with the camera, 0 leaves it fixed in the world,
    // and 0.5 gives half the camera's shift.
    p = {p.x + d.x * parallaxEffectMultiplier.x, p.y + d.y * parallaxEffectMultiplier.y, p.z};
    lastCameraPosition_ = cam;
    // A width of 0 must not reach fmod, which would return NaN and put it into the layer's
    // position.
    if (textureUnitSizeX_ > 0 && std::abs(cam.x - p.x) >= textureUnitSizeX_) {
        const float offset = std::fmod(cam.x - p.x, textureUnitSizeX_);  // takes the sign of cam.x - p.x
        p = {cam.x + offset, p.y, 0};
    }
    layer.setPosition(p);
}

PAW_REGISTER_CLASS(SpikeController)
PAW_REGISTER_CLASS(PlayerScript)
PAW_REGISTER_CLASS(SpikeGenrator)
PAW_REGISTER_CLASS(AnimalGenrator)
PAW_REGISTER_CLASS(HurdleGenrator)
PAW_REGISTER_CLASS(CameraMovment)
PAW_REGISTER_CLASS(MoveBackground)

}  // namespace paw::game
