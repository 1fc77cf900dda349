// SPDX-License-Identifier: MIT
#include "engine/tween/tween_service.h"

#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "engine/core/call_guard.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace paw {
namespace {

constexpr std::size_t kKindCount = static_cast<std::size_t>(TweenKind::punchPosition) + 1;
static_assert(kKindCount <= 8, "a kind per bit of Entry::running");
// Slack on the finishing test, so a duration that is a whole number of frames
// finishes on its last frame despite rounding in the summed frame times.
constexpr double kFinishSlack = 1e-6;
// Oscillations of a punch before it settles.
constexpr float kPunchWaves = 3.0f;

/// The turn from `from` to `to` in (-180, 180].
float shortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

/// Offset of a punch at progress t: a knock towards the amount that springs back in
/// decaying waves and is exactly zero at both ends.
float punchWave(float t) {
    const float decay = (1.0f - t) * (1.0f - t);
    return std::sin(t * 2.0f * std::numbers::pi_v<float> * kPunchWaves) * decay;
}

}  // namespace

struct TweenService::Impl {
    struct Tween {
        bool active = false;
        bool paused = false;
        bool started = false;  // `from` and `to` are read from the object on the first run
        Vec3 requested;        // the request's own value, to recognise an identical repeat
        // Interpolation ends; rotations and the flip use x (the flip keeps the width it
        // started from in y), shake and punch keep the amount in `to`.
        Vec3 from, to;
        float time = 0;
        double elapsed = 0;
        Ease ease = kDefaultEase;
        LoopType loop = LoopType::none;
        TweenCompletion done;
        const MethodInfo* method = nullptr;
        std::uint64_t targetId = 0;
    };

    /// Every tween of one object; a slot per kind, since a kind runs at most once per object.
    struct Entry {
        GameObject* object = nullptr;
        std::uint64_t id = 0;
        std::array<Tween, kKindCount> tweens;
        /// Bit k set while tweens[k] is active, so a frame visits only the kinds running.
        std::uint8_t running = 0;
        // Shakes and punches ride on top of the position: the offset they added last frame,
        // the local position before it (restored exactly), and the local position after it,
        // to tell whether anything else has moved the object since.
        bool displaced = false;
        Vec3 offset;
        Vec3 restLocal;
        Vec3 writtenLocal;

        bool empty() const { return running == 0; }
    };

    struct Due {
        TweenCompletion done;
        const MethodInfo* method = nullptr;
        std::uint64_t targetId = 0;
    };

    struct Progress {
        float t = 0;  // linear progress of the current run, 0..1
        bool finished = false;
        bool turned = false;  // a run ended this frame (loop restart or ping-pong turn)
    };

    World& world;
    std::vector<Entry> entries;  // in order of first request, which is the stepping order
    std::vector<Due> due;        // completions collected during a frame's pass
    std::vector<Due> firing;     // the batch being called; swapped with `due`, both reused

    explicit Impl(World& w) : world(w) {}

    Entry* find(std::uint64_t id) {
        for (Entry& e : entries) {
            if (e.id == id) return &e;
        }
        return nullptr;
    }
    const Entry* find(std::uint64_t id) const { return const_cast<Impl*>(this)->find(id); }

    Entry& findOrAdd(GameObject& o) {
        if (Entry* e = find(o.id())) return *e;
        Entry& e = entries.emplace_back();
        e.object = &o;
        e.id = o.id();
        return e;
    }

    /// Takes the shake and punch offset back off the object, unless something else has
    /// placed it since (then where it was put is the position to keep).
    static void removeOffset(Entry& e) {
        if (!e.displaced) return;
        GameObject& o = *e.object;
        if (o.localPosition() == e.writtenLocal) o.setLocalPosition(e.restLocal);
        e.displaced = false;
        e.offset = {};
    }

    void request(GameObject& o, TweenKind kind, Vec3 value, float time, Ease ease, LoopType loop, TweenCompletion done) {
        const MethodInfo* method = nullptr;
        if (!done.method.empty()) {
            if (!done.target) throw std::logic_error("tween completion \"" + done.method + "\" has no target component");
            method = done.target->classInfo().findMethod(done.method);
            if (!method) {
                throw std::logic_error("tween completion: class " + done.target->classInfo().name() + " has no method \"" +
                                       done.method + "\"");
            }
        }

        Entry& e = findOrAdd(o);
        Tween& tw = e.tweens[static_cast<std::size_t>(kind)];
        // A repeat of the running request leaves it undisturbed; a paused one does not
        // block the new request.
        if (tw.active && !tw.paused && tw.requested == value && tw.time == time && tw.ease == ease && tw.loop == loop) {
            return;
        }

        if (kind == TweenKind::flipY) restoreWidth(o, tw);
        tw.active = true;
        e.running |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
        tw.paused = false;
        tw.started = false;
        tw.requested = value;
        tw.time = time;
        tw.elapsed = 0;
        tw.ease = ease;
        tw.loop = loop;
        tw.method = method;
        tw.targetId = done.target ? done.target->id() : 0;
        tw.done = std::move(done);

    }

    /// Reads the tween's start from the object, on its first run. The object's offset
    /// from shakes and punches is already off, so a move starts from the true position.
    static void begin(GameObject& o, TweenKind kind, Tween& tw) {
        tw.started = true;
        const Vec3 value = tw.requested;
        switch (kind) {
            case TweenKind::move: {
                const Vec3 p = o.position();
                tw.from = {p.x, p.y, 0};
                tw.to = {value.x, value.y, 0};
                break;
            }
            case TweenKind::scale:
                tw.from = o.localScale();
                tw.to = value;
                break;
            case TweenKind::rotate: {
                const float start = o.rotation();
                tw.from = {start, 0, 0};
                tw.to = {start + shortestTurn(start, value.x), 0, 0};
                break;
            }
            case TweenKind::rotateBy: {
                const float start = o.rotation();
                tw.from = {start, 0, 0};
                tw.to = {start + value.x, 0, 0};
                break;
            }
            case TweenKind::flipY:
                tw.from = {0, o.localScale().x, 0};
                tw.to = {value.x, 0, 0};
                break;
            case TweenKind::shakePosition:
            case TweenKind::punchPosition:
                tw.from = {};
                tw.to = value;
                break;
        }
    }

    /// A flip that has run gives the object back the width it started from.
    static void restoreWidth(GameObject& o, const Tween& tw) {
        if (!tw.active || !tw.started) return;
        Vec3 s = o.localScale();
        s.x = tw.from.y;
        o.setLocalScale(s);
    }

    static void restoreWidth(Entry& e) { restoreWidth(*e.object, e.tweens[static_cast<std::size_t>(TweenKind::flipY)]); }

    static Progress advanceClock(Tween& tw, float dt) {
        Progress p;
        if (tw.time <= 0) {
            p.t = 1;
            p.finished = true;
            return p;
        }
        const double time = tw.time;
        const double before = tw.elapsed;
        tw.elapsed += dt;
        switch (tw.loop) {
            case LoopType::none:
                if (tw.elapsed + kFinishSlack >= time) {
                    p.t = 1;
                    p.finished = true;
                } else {
                    p.t = static_cast<float>(tw.elapsed / time);
                }
                break;
            case LoopType::loop:
                if (tw.elapsed + kFinishSlack >= time) {
                    tw.elapsed = std::fmod(tw.elapsed, time);
                    if (tw.elapsed + kFinishSlack >= time) tw.elapsed = 0;
                    p.turned = true;
                }
                p.t = static_cast<float>(tw.elapsed / time);
                break;
            case LoopType::pingPong: {
                // One there-and-back is 2 * time; a turn is crossing either end of a leg.
                const double legBefore = std::floor((before + kFinishSlack) / time);
                const double legAfter = std::floor((tw.elapsed + kFinishSlack) / time);
                p.turned = legAfter != legBefore;
                tw.elapsed = std::fmod(tw.elapsed, 2.0 * time);
                const double phase = tw.elapsed / time;
                p.t = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
                break;
            }
        }
        return p;
    }

    /// One frame of one object: take last frame's offset off, let the absolute tweens
    /// write, then add this frame's offset, so a shake rides on top of a move.
    void step(Entry& e, float dt) {
        GameObject& o = *e.object;
        removeOffset(e);
        Vec3 offset;
        for (unsigned kinds = e.running; kinds != 0; kinds &= kinds - 1) {  // lowest kind first, as declared
            const auto k = static_cast<std::size_t>(std::countr_zero(kinds));
            Tween& tw = e.tweens[k];
            if (tw.paused) continue;
            if (!tw.started) begin(o, static_cast<TweenKind>(k), tw);
            const Progress p = advanceClock(tw, dt);
            const float eased = evaluateEase(tw.ease, p.t);
            switch (static_cast<TweenKind>(k)) {
                case TweenKind::move: {
                    const Vec3 at = p.finished ? tw.to : lerp(tw.from, tw.to, eased);
                    o.setPosition({at.x, at.y, o.position().z});
                    break;
                }
                case TweenKind::scale:
                    o.setLocalScale(p.finished ? tw.to : lerp(tw.from, tw.to, eased));
                    break;
                case TweenKind::rotate:
                    // Lands on the requested angle itself rather than an equal turn of it.
                    o.setRotation(p.finished ? tw.requested.x : lerp(tw.from.x, tw.to.x, eased));
                    break;
                case TweenKind::rotateBy:
                    o.setRotation(p.finished ? tw.to.x : lerp(tw.from.x, tw.to.x, eased));
                    break;
                case TweenKind::flipY: {
                    const float degrees = p.finished ? tw.to.x : lerp(tw.from.x, tw.to.x, eased);
                    Vec3 s = o.localScale();
                    s.x = tw.from.y * std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
                    o.setLocalScale(s);
                    break;
                }
                case TweenKind::shakePosition: {
                    // No jitter on the frame a run ends: the object rests where it was.
                    if (p.finished || p.turned) break;
                    Random& r = world.random();
                    const float fade = 1.0f - eased;
                    const Vec3 jitter{r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)};
                    offset = offset + Vec3{jitter.x * tw.to.x, jitter.y * tw.to.y, jitter.z * tw.to.z} * fade;
                    break;
                }
                case TweenKind::punchPosition:
                    if (!p.finished) offset = offset + tw.to * punchWave(eased);
                    break;
            }
            if (p.finished) {
                finish(tw);
                e.running &= static_cast<std::uint8_t>(~(1u << k));
            }
        }
        if (offset != Vec3{}) {
            e.restLocal = o.localPosition();
            o.setPosition(o.position() + offset);
            e.displaced = true;
            e.offset = offset;
            e.writtenLocal = o.localPosition();
        }
    }

    void finish(Tween& tw) {
        tw.active = false;
        tw.paused = false;
        if (tw.loop == LoopType::none && (tw.method || tw.done.function)) {
            Due& d = due.emplace_back();
            d.done = std::move(tw.done);
            d.method = tw.method;
            d.targetId = tw.targetId;
        }
        tw.done = {};
        tw.method = nullptr;
    }

    void fire() {
        firing.clear();
        std::swap(firing, due);
        // Completions may request, pause or stop tweens (their own kind and object
        // included); they only touch `entries`, never this batch.
        for (Due& d : firing) {
            if (d.method && world.isAlive(d.targetId)) d.method->call(*d.done.target, HookArg{});
            if (d.done.function) {
                // The same rule as completions by name: a fault is logged once and dropped.
                try {
                    d.done.function();
                } catch (const ContentError&) {
                    throw;
                } catch (...) {
                    reportCallFailure("tween completion");
                }
            }
        }
        firing.clear();
    }

    void erase(std::uint64_t id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
};

TweenService::TweenService(World& world) : impl_(std::make_unique<Impl>(world)) {}
TweenService::~TweenService() = default;

void TweenService::moveTo(GameObject& o, Vec2 target, float time, Ease ease, LoopType loop, TweenCompletion done) {
    impl_->request(o, TweenKind::move, {target.x, target.y, 0}, time, ease, loop, std::move(done));
}

void TweenService::scaleTo(GameObject& o, Vec3 scale, float time, Ease ease, LoopType loop, TweenCompletion done) {
    impl_->request(o, TweenKind::scale, scale, time, ease, loop, std::move(done));
}

void TweenService::rotateTo(GameObject& o, float degrees, float time, Ease ease, LoopType loop, TweenCompletion done) {
    impl_->request(o, TweenKind::rotate, {degrees, 0, 0}, time, ease, loop, std::move(done));
}

void TweenService::rotateBy(GameObject& o, float degrees, float time, Ease ease, LoopType loop, TweenCompletion done) {
    impl_->request(o, TweenKind::rotateBy, {degrees, 0, 0}, time, ease, loop, std::move(done));
}

void TweenService::shakePosition(GameObject& o, Vec3 amount, float time, Ease ease, LoopType loop, TweenCompletion done) {
    impl_->request(o, TweenKind::shakePosition, amount, time, ease, loop, std::move(done));
}

void TweenService::flipY(GameObject& o, float degrees, float time, Ease ease, LoopType loop, TweenCompletion done) {
    impl_->request(o, TweenKind::flipY, {degrees, 0, 0}, time, ease, loop, std::move(done));
}

void TweenService::punchPosition(GameObject& o, Vec3 amount, float time, Ease ease, LoopType loop, TweenCompletion done) {
    impl_->request(o, TweenKind::punchPosition, amount, time, ease, loop, std::move(done));
}

void TweenService::pause(GameObject& o) {
    Impl::Entry* e = impl_->find(o.id());
    if (!e) return;
    for (Impl::Tween& tw : e->tweens) {
        if (tw.active) tw.paused = true;
    }
    // A paused shake leaves the object at rest where it would be without it.
    Impl::removeOffset(*e);
}

void TweenService::resume(GameObject& o) {
    Impl::Entry* e = impl_->find(o.id());
    if (!e) return;
    for (Impl::Tween& tw : e->tweens) tw.paused = false;
}

void TweenService::stop(GameObject& o) {
    Impl::Entry* e = impl_->find(o.id());
    if (!e) return;
    Impl::removeOffset(*e);
    Impl::restoreWidth(*e);
    impl_->erase(o.id());
}

void TweenService::stopAll() {
    for (Impl::Entry& e : impl_->entries) {
        Impl::removeOffset(e);
        Impl::restoreWidth(e);
    }
    impl_->entries.clear();
}

bool TweenService::isRunning(const GameObject& o, TweenKind kind) const {
    const Impl::Entry* e = impl_->find(o.id());
    return e && e->tweens[static_cast<std::size_t>(kind)].active;
}

bool TweenService::isPaused(const GameObject& o) const {
    const Impl::Entry* e = impl_->find(o.id());
    if (!e) return false;
    for (const Impl::Tween& tw : e->tweens) {
        if (tw.active && tw.paused) return true;
    }
    return false;
}

std::size_t TweenService::count() const {
    std::size_t n = 0;
    for (const Impl::Entry& e : impl_->entries) {
        for (const Impl::Tween& tw : e.tweens) n += tw.active ? 1 : 0;
    }
    return n;
}

void TweenService::advance(float dt) {
    // Nothing a frame's pass calls can reach back into the service, so the entries are
    // stable here; completions run after the pass.
    for (Impl::Entry& e : impl_->entries) impl_->step(e, dt);
    std::erase_if(impl_->entries, [](const Impl::Entry& e) { return e.empty(); });
    impl_->fire();
}

void TweenService::onObjectDestroyed(GameObject& o) { impl_->erase(o.id()); }

}  // namespace paw
