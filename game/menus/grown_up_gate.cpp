// SPDX-License-Identifier: MIT
#include "game/menus/grown_up_gate.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/config_check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/input/input_system.h"
#include "engine/services/service_host.h"
#include "game/shell/sound_manager.h"

namespace paw::game {

namespace {

// Stands a typed-number question in front of the grown-up actions. A global in this file installs
// check() during static initialization; check() runs the action at once when the config switch is
// off, and otherwise hands it to the active gate, whose open() keeps it in pending_. Pressed
// digits are compared one by one with asked_: a full match runs the pending action, a miss starts
// a rest. The rest lives in a world service that the gates share, so closing a gate or using
// another does not end it.
const char* const kConfigFile = "grown_up_gate.json";

// Gates in the order they woke, added by awake() and removed by onDestroy(). A local static, so it
// is built on first use.
std::vector<GrownUpGate*>& liveGates() {
    static std::vector<GrownUpGate*> gates;
    return gates;
}

const char* reasonFor(GrownUpAction action) {
    switch (action) {
        case GrownUpAction::openLink: return PAW_N_("gate.reason", "This opens a page outside the game.");
        case GrownUpAction::takePackage: return PAW_N_("gate.reason", "This takes the package and restarts the game.");
        case GrownUpAction::wipeProgress: return PAW_N_("gate.reason", "This erases all progress for good.");
    }
    return "";
}

const char* actionName(GrownUpAction action) {
    switch (action) {
        case GrownUpAction::openLink: return "link";
        case GrownUpAction::takePackage: return "package";
        case GrownUpAction::wipeProgress: return "restore";
    }
    return "";
}

// The file holds one switch; anything unreadable leaves the gate on, said once per file.
bool readSwitch(const std::string& file) {
    if (file.empty()) return true;
    std::ifstream in(file);
    if (!in) {
        Log::warning(file + ": not found; the grown-up's gate stays on");
        return true;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        // Only a real boolean counts: {"enabled": "false"} holds a string, so it warns and the
        // gate stays on.
        if (j.is_object() && j.contains("enabled") && j["enabled"].is_boolean()) return j["enabled"].get<bool>();
        Log::warning(file + ": /enabled: expected true or false; the grown-up's gate stays on");
    } catch (const std::exception& e) {
        Log::warning(file + ": " + e.what() + "; the grown-up's gate stays on");
    }
    return true;
}

// Unlike readSwitch(), which falls back to on, this reports a missing switch as a problem.
void checkGateConfig(const nlohmann::json& config, std::vector<std::string>& problems) {
    checkConfigObject(config, "", {{"enabled", JsonKind::boolean}}, problems);
    if (config.is_object() && !config.contains("enabled")) problems.push_back("/enabled: missing");
}

// The misses since the last pass and the end of the current rest, for the whole run: every
// gate of every screen reads and lengthens the same rest.
struct GateRests : WorldService {
    int misses = 0;
    double restUntil = -1;  // world time
};

// Every grown-up action of the program goes through the gate's check.
const bool installed = (GrownUpActions::setCheck(&GrownUpGate::check), true);

}  // namespace

PAW_CONFIG_CHECK(grownUpGate, "grown_up_gate.json", checkGateConfig)

const char* digitWord(int digit) {
    static const char* const words[10] = {PAW_N_("gate.digit", "zero"),  PAW_N_("gate.digit", "one"),  PAW_N_("gate.digit", "two"),
                                              PAW_N_("gate.digit", "three"), PAW_N_("gate.digit", "four"), PAW_N_("gate.digit", "five"),
                                              PAW_N_("gate.digit", "six"),   PAW_N_("gate.digit", "seven"), PAW_N_("gate.digit", "eight"),
                                              PAW_N_("gate.digit", "nine")};
    return digit >= 0 && digit <= 9 ? words[digit] : "";
}

const ClassInfo& GrownUpGate::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<GrownUpGate>("GrownUpGate")
                                      .base<Component>()
                                      .require("panel", &GrownUpGate::panel)
                                      .require("reasonText", &GrownUpGate::reasonText)
                                      .require("questionText", &GrownUpGate::questionText)
                                      .require("entryText", &GrownUpGate::entryText)
                                      .handler("pressDigit", &GrownUpGate::pressDigit)
                                      .handler("Cancel", &GrownUpGate::Cancel)
                                      .step("NewNumberAfterRest", &GrownUpGate::NewNumberAfterRest);
    return info;
}

bool GrownUpGate::enabledByConfig() {
    static std::string loadedFrom = "\n";  // no folder has this name: the first call reads
    static bool enabled = true;
    const std::string file = ServiceQueue::configFile(kConfigFile);
    // The file is read again only when its path changes; edits under the same path are not picked
    // up during the run.
    if (file != loadedFrom) {
        loadedFrom = file;
        enabled = readSwitch(file);
    }
    return enabled;
}

GrownUpGate* GrownUpGate::current() {
    auto& gates = liveGates();
    // Searched from the newest, so a gate that woke later wins over an older one that is active
    // too.
    for (auto it = gates.rbegin(); it != gates.rend(); ++it) {
        if ((*it)->gameObject() && (*it)->gameObject()->activeInHierarchy()) return *it;
    }
    return nullptr;
}

void GrownUpGate::check(GrownUpAction action, std::function<void()> proceed) {
    (void)installed;
    if (!enabledByConfig()) {
        proceed();
        return;
    }
    GrownUpGate* gate = current();
    if (!gate) {
        Log::warning(std::string("GrownUpGate: no gate on this screen; the ") + actionName(action) + " is not run");
        return;
    }
    gate->open(action, std::move(proceed));
}

// Returns true only if a question was open and has been cancelled, so the caller learns whether
// there was anything to cancel.
bool GrownUpGate::cancelOpenGate() {
    GrownUpGate* gate = current();
    if (!gate || !gate->isOpen()) return false;
    gate->Cancel();
    return true;
}

void GrownUpGate::awake() {
    liveGates().push_back(this);
    if (panel) panel->setActive(false);
}

// Keyboard digits go through pressDigit() like any other press, so the rest and range checks hold
// for them too.
void GrownUpGate::update() {
    if (!isOpen()) return;
    const InputSystem& input = world().service<InputSystem>();
    for (int digit = 0; digit <= 9; ++digit) {
        if (input.keyWentDown('0' + digit)) pressDigit(digit);
    }
}

// A gate that is switched off drops its pending action; switching it on again does not bring the
// question back.
void GrownUpGate::onDisable() { close(); }

void GrownUpGate::onDestroy() {
    close();
    auto& gates = liveGates();
    // current() walks raw pointers, so a destroyed gate must leave the list.
    gates.erase(std::remove(gates.begin(), gates.end(), this), gates.end());
}

void GrownUpGate::open(GrownUpAction action, std::function<void()> proceed) {
    if (isOpen()) {
        Log::warning(std::string("GrownUpGate: already asking; the ") + actionName(action) + " is not run");
        return;
    }
    pending_ = std::move(proceed);
    if (reasonText) reasonText->text = tr("gate.reason", reasonFor(action));
    if (panel) panel->setActive(true);
    // A rest begun by any gate of this run goes on here: no number until it is over.
    if (isResting()) restFor(world().service<GateRests>().restUntil - world().time().time());
    else askNewNumber();
}

// The 1e-6 s margin counts a time just short of the end as over, so rounding does not cause one
// more tiny wait.
bool GrownUpGate::isResting() const { return world().time().time() + 1e-6 < world().service<GateRests>().restUntil; }

float GrownUpGate::nextRest() const {
    const int misses = world().service<GateRests>().misses;
    // Doubles with each earlier miss: kFirstRest times 1, 2, 4, then 8 after three misses, until
    // kLongestRest caps it. The exponent stops at 16, which keeps the shifted value at 65536 and
    // inside an int.
    return std::min(kLongestRest, kFirstRest * static_cast<float>(1 << std::min(misses, 16)));
}

void GrownUpGate::restFor(double seconds) {
    if (questionText) questionText->text = tr("gate.rest", "Not quite. Wait for a new number.");
    // With asked_ empty, the old number cannot be answered in the moment between the end of the
    // rest and the step that asks a new one.
    asked_.clear();
    typed_.clear();
    showEntry();
    // Leaves one waiting step at most, even when a gate is closed and opened again within the same
    // rest.
    cancelInvoke(&GrownUpGate::NewNumberAfterRest);
    invoke(&GrownUpGate::NewNumberAfterRest, static_cast<float>(seconds));
}

// Forgets the action without running it. The shared rest is left alone, so cancelling and
// reopening does not shorten it.
void GrownUpGate::close() {
    pending_ = nullptr;
    typed_.clear();
    showEntry();
    if (panel) panel->setActive(false);
}

void GrownUpGate::Cancel() {
    if (SoundManager* s = SoundManager::instance()) s->PlayButtonClickSound();
    close();
}

void GrownUpGate::askNewNumber() {
    asked_.clear();
    std::string words, shown;  // the log keeps the English words; the panel shows the player's
    for (int i = 0; i < kDigits; ++i) {
        asked_.push_back(world().random().range(0, 10));
        words += (i ? ", " : "") + std::string(digitWord(asked_.back()));
        shown += (i ? ", " : "") + tr("gate.digit", digitWord(asked_.back()));
    }
    typed_.clear();
    if (questionText) questionText->text = withValues(tr("gate.question", "Type the number: {number}"), {{"number", shown}});
    Log::debug("GrownUpGate asks: " + words);  // for the trace: what a grown-up reads
    showEntry();
}

void GrownUpGate::showEntry() {
    if (!entryText) return;
    std::string shown;
    // Digits typed so far, then blanks: if kDigits were 3, typing 4 and 7 would show "4 7 _".
    for (int i = 0; i < kDigits; ++i) {
        if (i) shown += ' ';
        shown += i < static_cast<int>(typed_.size()) ? std::to_string(typed_[i]) : "_";
    }
    entryText->text = shown;
}

void GrownUpGate::pressDigit(int digit) {
    // The check for an empty asked_ also guards the index into it below.
    if (!isOpen() || isResting() || asked_.empty() || digit < 0 || digit > 9) return;
    if (SoundManager* s = SoundManager::instance()) s->PlayButtonClickSound();
    typed_.push_back(digit);
    showEntry();
    // Each digit is checked as it comes, so the digits before it are known to match. With 3, 5
    // asked first, typing 3 then 4 fails at the second press.
    if (typed_.back() != asked_[typed_.size() - 1]) {
        // A wrong digit ends the try; the keypad rests, longer after each miss.
        GateRests& rests = world().service<GateRests>();
        // Taken before the count goes up, so the first miss rests for kFirstRest times 1.
        const float rest = nextRest();
        ++rests.misses;
        rests.restUntil = world().time().time() + rest;
        restFor(rest);
        return;
    }
    if (static_cast<int>(typed_.size()) < kDigits) return;
    world().service<GateRests>().misses = 0;
    // Moved out first, because close() empties pending_.
    std::function<void()> action = std::move(pending_);
    close();
    action();  // last: it may restart the game and destroy this gate
}

void GrownUpGate::NewNumberAfterRest() {
    // Another gate's later miss may have lengthened the rest, and the step's delay is rounded:
    // wait out whatever is left.
    if (isResting()) restFor(world().service<GateRests>().restUntil - world().time().time());
    else askNewNumber();
}

PAW_REGISTER_CLASS(GrownUpGate)

}  // namespace paw::game
