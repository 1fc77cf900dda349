// SPDX-License-Identifier: MIT
#include "engine/services/ads_sdk.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/config_check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/network.h"
#include "engine/services/service_host.h"
#include "engine/services/test_ad_views.h"

namespace paw::ads {

namespace detail {

// Simulates an ad SDK inside the game: banner, interstitial and rewarded ads load, show, pay and
// close after delays taken from a JSON config. An Ad handle and the callbacks posted to
// ServiceQueue share one AdCore, and delayed work checks that the ad is still usable before it
// acts. loadAd() leads to loadFinished(), which puts a banner on screen by itself, while a
// full-screen ad waits for showFullScreen() and ends in closeFullScreen(). One SdkState holds the
// config and the single full-screen slot; reset() replaces it and makes earlier ads unusable.
enum class Format { Banner, Interstitial, Rewarded };

// State of one ad, shared by its handle, the delayed callbacks and, while on screen, the SDK. It
// can outlive the handle, so cleanup that must wait for the close is recorded here and not in Ad.
struct AdCore {
    Format format = Format::Banner;
    std::string unitId;
    // Value of gGeneration when the ad was made; once a reset has moved the global on, the two
    // differ and the ad is unusable.
    unsigned generation = 0;
    bool loading = false, loaded = false, destroyed = false, showing = false, rewarded = false;
    bool destroyAfterClose = false;  // destroyed while on screen: goes once closed
    // Number of the latest load. If loadAd() is called twice, the first completion carries 1,
    // finds 2 here and is dropped, so one result is reported.
    unsigned loadToken = 0;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool hidden = false;
    GameObject* view = nullptr;
    // The world may destroy the view on its own, so viewAlive() asks about this id before anyone
    // follows the pointer.
    std::uint64_t viewId = 0;
    AdEvents events;
};

}  // namespace detail

namespace {

using detail::AdCore;
using detail::Format;

// How one ad unit acts. These initial values apply to keys that neither the config's "default"
// object nor the unit's own entry sets.
struct UnitBehaviour {
    bool fills = true;
    float loadDelay = 0.5f;
    long long paidMicros = 1500;
    std::string currency = "USD";
};

struct SdkConfig {
    float initDelay = 0.3f;
    float eventDelay = 0.05f;
    std::map<AdUnitKind, std::string> testIds;
    nlohmann::json defaults = nlohmann::json::object();
    nlohmann::json units = nlohmann::json::object();
    float interstitialAutoClose = 0;
    float rewardedCountdown = 3;
    float rewardedAutoClose = 0;
};

struct SdkState {
    bool configLoaded = false;
    SdkConfig config;
    bool initialized = false;
    bool initialising = false;
    RequestConfiguration request;
    // The full-screen ad on screen, kept alive until it closes even if its handle goes.
    std::shared_ptr<AdCore> fullScreen;
    // Weak, so the list keeps no ad alive; reset() walks it to reach the ads that still exist.
    std::vector<std::weak_ptr<AdCore>> ads;
};

unsigned gGeneration = 1;  // bumped by every reset, so stale ads deliver nothing

// Never destroyed: ad handles in static storage may go after it at exit.
SdkState& sdk() {
    static SdkState* s = new SdkState;
    return *s;
}

// Overlays `j` on `c`: a key that is absent keeps its present value. A value of the wrong type
// throws, and the keys handled before it stay applied.
void applyConfig(SdkConfig& c, const nlohmann::json& j) {
    c.initDelay = j.value("initDelay", c.initDelay);
    c.eventDelay = j.value("eventDelay", c.eventDelay);
    if (auto it = j.find("testUnitIds"); it != j.end() && it->is_object()) {
        const std::pair<const char*, AdUnitKind> names[] = {{"banner", AdUnitKind::Banner},
                                                            {"interstitial", AdUnitKind::Interstitial},
                                                            {"rewarded", AdUnitKind::Rewarded},
                                                            {"appOpen", AdUnitKind::AppOpen},
                                                            {"bigBanner", AdUnitKind::BigBanner}};
        for (auto& [name, kind] : names) {
            if (it->contains(name)) c.testIds[kind] = (*it)[name].get<std::string>();
        }
    }
    // "default" and "units" replace the earlier object as a whole; merging the two happens per
    // unit in behaviourOf().
    if (auto it = j.find("default"); it != j.end() && it->is_object()) c.defaults = *it;
    if (auto it = j.find("units"); it != j.end() && it->is_object()) c.units = *it;
    c.interstitialAutoClose = j.value("interstitialAutoClose", c.interstitialAutoClose);
    c.rewardedCountdown = j.value("rewardedCountdown", c.rewardedCountdown);
    c.rewardedAutoClose = j.value("rewardedAutoClose", c.rewardedAutoClose);
}

void checkUnitBehaviour(const nlohmann::json& j, const std::string& where, std::vector<std::string>& problems) {
    checkConfigObject(j, where,
                      {{"fills", JsonKind::boolean}, {"loadDelay", JsonKind::number, 0}, {"paidMicros", JsonKind::integer, 0},
                       {"currency", JsonKind::string}},
                      problems);
}

void checkSdkConfig(const nlohmann::json& j, std::vector<std::string>& problems) {
    checkConfigObject(j, "",
                      {{"initDelay", JsonKind::number, 0}, {"eventDelay", JsonKind::number, 0}, {"testUnitIds", JsonKind::object},
                       {"default", JsonKind::object}, {"units", JsonKind::object}, {"interstitialAutoClose", JsonKind::number, 0},
                       {"rewardedCountdown", JsonKind::number, 0}, {"rewardedAutoClose", JsonKind::number, 0}},
                      problems);
    if (!j.is_object()) return;
    if (auto it = j.find("testUnitIds"); it != j.end()) {
        checkConfigObject(*it, "/testUnitIds",
                          {{"banner", JsonKind::string}, {"interstitial", JsonKind::string}, {"rewarded", JsonKind::string},
                           {"appOpen", JsonKind::string}, {"bigBanner", JsonKind::string}},
                          problems);
    }
    if (auto it = j.find("default"); it != j.end()) checkUnitBehaviour(*it, "/default", problems);
    if (auto it = j.find("units"); it != j.end() && it->is_object()) {
        // The unit id becomes part of the path, so a problem in unit "a" is reported under
        // "/units/a".
        for (auto& [unit, behaviour] : it->items()) checkUnitBehaviour(behaviour, "/units/" + unit, problems);
    }
}

// Loads the file on first use. MobileAds::configure() sets the same flag, so a config given in
// code keeps the file from being read.
SdkConfig& config() {
    SdkState& s = sdk();
    if (!s.configLoaded) {
        // Set before reading, so a missing or broken file is tried once and not on every call;
        // what was not applied keeps its defaults.
        s.configLoaded = true;
        const std::string file = ServiceQueue::configFile("ads_sdk.json");
        std::ifstream in(file);
        if (!file.empty() && in) {
            try {
                applyConfig(s.config, nlohmann::json::parse(in));
            } catch (const std::exception& e) {
                Log::warning(file + ": " + e.what());
            }
        }
    }
    return s.config;
}

// Three layers, the later one winning: the struct's initial values, "default", then the unit's
// entry. With default {"fills": false, "loadDelay": 1} and a unit entry {"loadDelay": 2}, the
// result has fills false, loadDelay 2 and paidMicros 1500.
UnitBehaviour behaviourOf(const std::string& unitId) {
    const SdkConfig& c = config();
    nlohmann::json merged = c.defaults;
    if (auto it = c.units.find(unitId); it != c.units.end() && it->is_object()) merged.update(*it);
    UnitBehaviour b;
    b.fills = merged.value("fills", b.fills);
    b.loadDelay = merged.value("loadDelay", b.loadDelay);
    b.paidMicros = merged.value("paidMicros", b.paidMicros);
    b.currency = merged.value("currency", b.currency);
    return b;
}

const char* formatName(Format f) {
    switch (f) {
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
    }
    return "";
}

void trace(const AdCore& c, const std::string& op, nlohmann::json extra = nlohmann::json::object()) {
    extra["op"] = op;
    extra["format"] = formatName(c.format);
    extra["unit"] = c.unitId;
    Trace::get().event("ad", std::move(extra));
}

// The gate for nearly all work on an ad. An ad marked destroyAfterClose still passes, which is
// what lets its close be reported.
bool usable(const AdCore& c) { return !c.destroyed && c.generation == gGeneration; }

// A world being torn down counts as none, so no view is built in it or destroyed through it.
World* liveWorld() {
    World* w = World::current();
    return w && !w->tearingDown() ? w : nullptr;
}

bool viewAlive(const AdCore& c) {
    World* w = liveWorld();
    return c.view && w && w->isAlive(c.viewId);
}

// Clears the fields even when the world has already destroyed the object, so calling it again is
// harmless.
void removeView(AdCore& c) {
    if (viewAlive(c)) World::current()->destroy(c.view);
    c.view = nullptr;
    c.viewId = 0;
}

void setView(AdCore& c, GameObject* v) {
    c.view = v;
    c.viewId = v ? v->id() : 0;
}

/// Runs `fn` on the ad after `delay` seconds of real time, unless it is gone by then.
void later(const std::shared_ptr<AdCore>& core, float delay, std::function<void(AdCore&)> fn) {
    // A weak reference keeps a waiting timer from extending the ad's life; the lock in the
    // callback then holds the ad while `fn` runs.
    std::weak_ptr<AdCore> weak = core;
    ServiceQueue::post(delay, [weak, fn = std::move(fn)] {
        auto c = weak.lock();
        if (c && usable(*c)) fn(*c);
    });
}

// Handlers are copied before they run: a handler may destroy its own ad.
void fire(const std::function<void()>& h) {
    if (auto copy = h) copy();
}
template <class A>
void fire(const std::function<void(const A&)>& h, const A& arg) {
    if (auto copy = h) copy(arg);
}

void paid(AdCore& c) {
    const UnitBehaviour b = behaviourOf(c.unitId);
    AdValue v{b.paidMicros, b.currency, 3};
    trace(c, "paid", {{"micros", v.valueMicros}, {"currency", v.currencyCode}});
    fire(c.events.onPaid, v);
}

// Takes the pointer by value: the SDK's own reference is dropped below, and this copy keeps `c`
// valid until the end.
void closeFullScreen(std::shared_ptr<AdCore> core) {
    AdCore& c = *core;
    // The player, an auto-close timer and closeFullScreenAd() can all ask for a close; the first
    // one clears `showing` and the rest stop here.
    if (!c.showing) return;
    c.showing = false;
    removeView(c);
    // The slot is free at once, so another full-screen ad may show before this one's closed event
    // has been delivered.
    if (sdk().fullScreen == core) sdk().fullScreen.reset();
    // Holds the ad: its handle may already be gone (destroyed while on screen).
    ServiceQueue::post(config().eventDelay, [core] {
        if (!usable(*core)) return;
        trace(*core, "closed", {{"rewarded", core->rewarded}});
        fire(core->events.onClosed);
        // Marked destroyed after onClosed has run, since the usable() test above would otherwise
        // swallow the event.
        if (core->destroyAfterClose) core->destroyed = true;
    });
}

// Calls itself once a second through later(). Starting at 3 it shows "Reward in 3 s", then 2, then
// 1, and grants the reward when called with 0. A step that finds the ad no longer showing does
// nothing, so an early close earns no reward.
void countdown(const std::shared_ptr<AdCore>& core, int secondsLeft) {
    AdCore& c = *core;
    if (!c.showing) return;
    if (secondsLeft > 0) {
        detail::setFullScreenStatus(c.view, "Reward in " + std::to_string(secondsLeft) + " s", "Skip");
        // later() passes a plain AdCore&, but the next step needs the shared pointer; capturing it
        // weakly keeps the timer from holding the ad.
        later(core, 1.0f, [weak = std::weak_ptr<AdCore>(core), secondsLeft](AdCore&) {
            if (auto c2 = weak.lock()) countdown(c2, secondsLeft - 1);
        });
        return;
    }
    // Set before the handler runs, so a close made from inside onRewardEarned already traces the
    // ad as rewarded.
    c.rewarded = true;
    detail::setFullScreenStatus(c.view, "Reward earned", "Close");
    Reward r{"reward", 1};
    trace(c, "reward", {{"type", r.type}, {"amount", r.amount}});
    fire(c.events.onRewardEarned, r);
    // Tested again because the reward handler may have closed the ad.
    if (c.showing && config().rewardedAutoClose > 0) {
        later(core, config().rewardedAutoClose, [weak = std::weak_ptr<AdCore>(core)](AdCore&) {
            if (auto c2 = weak.lock()) closeFullScreen(c2);
        });
    }
}

// Puts a loaded ad in the SDK's single full-screen slot. A refused call leaves the ad as it was
// and fires no event; the trace's "ready": false is its one sign.
void showFullScreen(const std::shared_ptr<AdCore>& core) {
    AdCore& c = *core;
    World* w = liveWorld();
    if (!usable(c) || !c.loaded || c.showing || c.destroyAfterClose || sdk().fullScreen || !w) {
        trace(c, "show", {{"ready", false}});
        return;
    }
    c.loaded = false;  // a full-screen ad shows once
    c.showing = true;
    sdk().fullScreen = core;
    std::weak_ptr<AdCore> weak = core;
    // The view's close button holds the ad weakly, and a press that comes after a reset is
    // ignored.
    auto onClose = [weak] {
        if (auto c2 = weak.lock(); c2 && usable(*c2)) closeFullScreen(c2);
    };
    const bool rewardedAd = c.format == Format::Rewarded;
    setView(c, detail::buildFullScreenView(*w, rewardedAd ? "Rewarded" : "Interstitial", c.unitId, onClose));
    trace(c, "show", {{"ready", true}});
    later(core, config().eventDelay, [](AdCore& ad) {
        trace(ad, "opened");
        fire(ad.events.onOpened);
        // The onOpened handler may have reset the SDK, which stops the payment. Calling destroy()
        // there is only deferred while the ad shows, so the payment still follows.
        if (usable(ad)) paid(ad);
    });
    if (rewardedAd) {
        // Rounded up to whole seconds: 2.5 counts down from 3. With 0 the reward is granted inside
        // this call, ahead of the delayed opened event.
        countdown(core, static_cast<int>(std::ceil(config().rewardedCountdown)));
    } else if (config().interstitialAutoClose > 0) {
        later(core, config().interstitialAutoClose, [weak](AdCore&) {
            if (auto c2 = weak.lock()) closeFullScreen(c2);
        });
    }
}

// Ends a load that is still the ad's latest one. Failure is decided first, so a failed reload of a
// banner leaves its previous view in place.
void loadFinished(const std::shared_ptr<AdCore>& core, const UnitBehaviour& b) {
    AdCore& c = *core;
    c.loading = false;
    if (!b.fills || !Network::reachable()) {
        // A unit set not to fill reports "No fill" even when offline; the network error is for
        // units that would have filled.
        AdError e = b.fills ? AdError{2, "Network error"} : AdError{3, "No fill"};
        trace(c, "load_failed", {{"code", e.code}, {"message", e.message}});
        fire(c.events.onLoadFailed, e);
        return;
    }
    c.loaded = true;
    trace(c, "loaded");
    if (c.format == Format::Banner) {
        // Without a live world the banner still counts as loaded and fires onLoaded, but it has no
        // view.
        World* w = liveWorld();
        if (w) {
            // The old view goes just before the new one is built, so a reload does not stack two
            // banners.
            removeView(c);
            std::weak_ptr<AdCore> weak = core;
            setView(c, detail::buildBannerView(*w, c.unitId, c.size, c.position, [weak] {
                        auto c2 = weak.lock();
                        if (!c2 || !usable(*c2)) return;
                        trace(*c2, "click");
                        // A banner click reports opened and closed in the same callback, with a
                        // usable() test between them because the first handler may destroy the ad.
                        later(c2, config().eventDelay, [](AdCore& ad) {
                            trace(ad, "opened");
                            fire(ad.events.onOpened);
                            if (!usable(ad)) return;
                            trace(ad, "closed");
                            fire(ad.events.onClosed);
                        });
                    }));
            // hide() may have been called before there was a view; the flag carries that wish over
            // to the new one.
            if (c.hidden) c.view->setActive(false);
        }
        fire(c.events.onLoaded);
        // A loaded banner on screen is an impression.
        if (usable(c) && !c.hidden) later(core, config().eventDelay, [](AdCore& ad) { paid(ad); });
        return;
    }
    fire(c.events.onLoaded);
}

// Joins the extras for the trace as "a=1,b=2"; no extras give an empty string.
std::string extrasText(const AdRequest& r) {
    std::string s;
    for (auto& [k, v] : r.extras()) s += (s.empty() ? "" : ",") + k + "=" + v;
    return s;
}

}  // namespace

// --- sizes -------------------------------------------------------------------------

AdSize AdSize::banner() { return {Kind::Standard, 320, 50}; }
// Banner height depends on the screen: 32 up to a screen height of 400 dp, 50 above that.
AdSize AdSize::smartBanner() { return {Kind::Smart, kScreenWidthDp, kScreenHeightDp <= 400 ? 32 : 50}; }
AdSize AdSize::anchoredAdaptive(int width) {
    // About 15% of the screen height, within the banner heights of 50..90 dp.
    const int h = std::clamp(static_cast<int>(kScreenHeightDp * 0.15f), 50, 90);
    // The clamp decides at both ends: a screen height of 800 would give 120, cut to 90, and 300
    // would give 45, raised to 50.
    return {Kind::AnchoredAdaptive, width, h};
}

// --- the SDK ---------------------------------------------------------------------

void MobileAds::initialize(std::function<void(const InitializationStatus&)> done) {
    SdkState& s = sdk();
    Trace::get().event("ad", {{"op", "initialize"}});
    // Captured so that a reset during the delay cancels the completion: `done` is then not called
    // and the fresh state stays uninitialised.
    const unsigned gen = gGeneration;
    s.initialising = true;
    ServiceQueue::post(config().initDelay, [gen, done = std::move(done)] {
        if (gen != gGeneration) return;
        sdk().initialized = true;
        sdk().initialising = false;
        Trace::get().event("ad", {{"op", "initialized"}});
        if (done) done(InitializationStatus{});
    });
}

bool MobileAds::initialized() { return sdk().initialized; }
void MobileAds::setRequestConfiguration(const RequestConfiguration& c) { sdk().request = c; }
RequestConfiguration MobileAds::requestConfiguration() { return sdk().request; }

// Returns an empty string for a kind the config gives no id for.
std::string MobileAds::testUnitId(AdUnitKind kind) {
    auto& ids = config().testIds;
    auto it = ids.find(kind);
    return it == ids.end() ? "" : it->second;
}

// Starts again from the defaults, so nothing from an earlier config or the file carries over. Call
// it after reset(), which discards it. A load already under way keeps the behaviour it was started
// with.
void MobileAds::configure(const nlohmann::json& j) {
    SdkState& s = sdk();
    s.configLoaded = true;
    s.config = SdkConfig{};
    applyConfig(s.config, j);
}

void MobileAds::closeFullScreenAd() {
    // The local copy holds the ad while closeFullScreen() empties the slot it came from.
    if (auto c = sdk().fullScreen; c && usable(*c)) closeFullScreen(c);
}

bool MobileAds::fullScreenAdShowing() {
    auto& c = sdk().fullScreen;
    return c && usable(*c) && c->showing;
}

// Returns the SDK to its starting state: views are removed, ads are marked destroyed, and the
// config will be read again on next use. No closed events are delivered for ads that were showing.
void MobileAds::reset() {
    SdkState& s = sdk();
    for (auto& weak : s.ads) {
        if (auto c = weak.lock()) {
            removeView(*c);
            c->destroyed = true;
        }
    }
    s = SdkState{};
    // Makes callbacks queued before the reset, including a pending initialize(), find a different
    // number and stop.
    ++gGeneration;
}

// --- ads -------------------------------------------------------------------------

Ad::Ad(int kind, std::string unitId) : core_(std::make_shared<AdCore>()) {
    // `kind` must be the integer value of a Format; the three subclasses pass theirs through the
    // matching cast.
    core_->format = static_cast<Format>(kind);
    core_->unitId = std::move(unitId);
    core_->generation = gGeneration;
    auto& list = sdk().ads;
    // Each new ad clears out entries whose ads are gone, so the list does not grow with every ad
    // ever made.
    std::erase_if(list, [](const std::weak_ptr<AdCore>& w) { return w.expired(); });
    list.push_back(core_);
}

// No trace here: handles in static storage go at exit, after the trace.
Ad::~Ad() {
    AdCore& c = *core_;
    // destroy() or reset() has already taken the view away.
    if (c.destroyed) return;
    if (c.showing) {
        c.destroyAfterClose = true;  // the SDK holds it until it closes
        return;
    }
    c.destroyed = true;
    removeView(c);
}

// Starts a load, and a newer call supersedes the one in flight. The result arrives later through
// loadFinished(), never from inside this call.
void Ad::loadAd(const AdRequest& request) {
    AdCore& c = *core_;
    if (!usable(c) || c.destroyAfterClose) return;
    const auto tag = sdk().request.tagForUnderAgeOfConsent;
    trace(c, "load", {{"extras", extrasText(request)}, {"underAgeOfConsent", tag == TagForUnderAgeOfConsent::True}});
    if (c.format != Format::Banner && c.showing) return;  // a showing ad cannot reload
    c.loading = true;
    // Cleared at once, so a full-screen ad that is being reloaded cannot be shown until the new
    // load succeeds.
    c.loaded = false;
    const unsigned token = ++c.loadToken;
    // Read when the load is requested and captured by value, so a config change during the delay
    // does not alter this load.
    const UnitBehaviour b = behaviourOf(c.unitId);
    std::weak_ptr<AdCore> weak = core_;
    ServiceQueue::post(b.loadDelay, [weak, token, b] {
        auto c2 = weak.lock();
        if (c2 && usable(*c2) && c2->loadToken == token) loadFinished(c2, b);
    });
}

// Ends the ad at once, or after its close if it is on screen. In the deferred case it stays
// usable, but loadAd(), show() and a second destroy() have no further effect on it.
void Ad::destroy() {
    AdCore& c = *core_;
    if (!usable(c) || c.destroyAfterClose) return;
    c.loading = false;
    c.loaded = false;
    if (c.showing) {
        // A full-screen ad stays until the player closes it; its close is still reported.
        trace(c, "destroy", {{"deferred", true}});
        c.destroyAfterClose = true;
        return;
    }
    trace(c, "destroy");
    c.destroyed = true;
    removeView(c);
}

const std::string& Ad::unitId() const { return core_->unitId; }
// Also false once a full-screen ad has been shown, since showing uses up the load.
bool Ad::isLoaded() const { return usable(*core_) && core_->loaded; }
bool Ad::isLoading() const { return usable(*core_) && core_->loading; }
// True after a reset as well; a destroy deferred until the close does not count yet.
bool Ad::isDestroyed() const { return !usable(*core_); }
AdEvents& Ad::events() { return core_->events; }

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : Ad(static_cast<int>(Format::Banner), std::move(unitId)) {
    // Read when loadFinished() builds the view, so both must be in place before the first load
    // completes.
    core_->size = size;
    core_->position = position;
}

// Undoes hide(). A banner appears on loading without this call because `hidden` starts false;
// before a view exists, just the flag changes.
void BannerView::show() {
    AdCore& c = *core_;
    if (!usable(c)) return;
    trace(c, "show");
    c.hidden = false;
    if (viewAlive(c)) c.view->setActive(true);
}

void BannerView::hide() {
    AdCore& c = *core_;
    if (!usable(c)) return;
    trace(c, "hide");
    c.hidden = true;
    if (viewAlive(c)) c.view->setActive(false);
}

// False until a load has built the view, and again once the world has destroyed it.
bool BannerView::isVisible() const { return usable(*core_) && viewAlive(*core_) && !core_->hidden; }
AdSize BannerView::size() const { return core_->size; }
GameObject* BannerView::view() const { return viewAlive(*core_) ? core_->view : nullptr; }

// Presses the button inside the view, so the same click callback runs as for a tap by the player.
// Without a live view nothing happens.
void BannerView::click() {
    if (GameObject* v = view()) {
        if (auto* b = v->findChild("Strip")->getComponent<Button>()) b->click();
    }
}

InterstitialAd::InterstitialAd(std::string unitId) : Ad(static_cast<int>(Format::Interstitial), std::move(unitId)) {}
void InterstitialAd::show() { showFullScreen(core_); }

RewardedAd::RewardedAd(std::string unitId) : Ad(static_cast<int>(Format::Rewarded), std::move(unitId)) {}
void RewardedAd::show() { showFullScreen(core_); }

PAW_CONFIG_CHECK(adsSdk, "ads_sdk.json", checkSdkConfig)

}  // namespace paw::ads

namespace paw {
const std::vector<std::pair<std::string, ads::AdPosition>>* EnumNames<ads::AdPosition>::table() {
    using P = ads::AdPosition;
    // Static, so the returned pointer stays valid for the callers. A new AdPosition needs an entry
    // here to have a name.
    static const std::vector<std::pair<std::string, P>> t = {
        {"Top", P::Top},           {"Bottom", P::Bottom},         {"TopLeft", P::TopLeft},
        {"TopRight", P::TopRight}, {"BottomLeft", P::BottomLeft}, {"BottomRight", P::BottomRight},
        {"Center", P::Center}};
    return &t;
}
}  // namespace paw
