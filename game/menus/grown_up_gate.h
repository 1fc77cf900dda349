// SPDX-License-Identifier: MIT
#pragma once
// The grown-up's gate: the panel that stands in front of every action that leaves the
// play (an outbound page, a shop package, wiping progress). It asks for a number
// written in words ("seven, two, nine, four") to be typed on a keypad of the ten
// digits, with a cancel button in the corner.
//
// Why this task: it needs reading (a child who cannot read number words cannot solve
// it), it is a row of plain taps (the same with a finger or a mouse, nothing to hold or
// drag), and random tapping does not get through. A try is four digits; a wrong digit
// ends it, and the keypad then rests before it shows a new number, longer after each
// miss: 2 s, 4 s, 8 s, ... doubling up to 10 minutes. The misses and the rest belong to
// the whole run (a world service), not to one gate: a new number, cancelling, closing and
// opening the gate, or a new screen with its own gate neither shorten the rest nor reset
// the count; only a pass does.
//
// What random tapping can expect. Taps off the keys do nothing, so a try is four key
// presses, each right with probability 1/10 whatever keys the taps favour (the asked
// digits are uniform): p = 10^-4 a try. The rest before try k+1 is
// r_k = min(600, 2 * 2^(k-1)) s: 2 + 4 + ... + 512 = 1022 s for the first nine misses,
// then 600 s each. The expected time to a pass is at least the rests it sits through:
//     E[T] >= sum_k (1-p)^k r_k >= 600 s * sum_{k>=10} (1-p)^k = 600 s * (1-p)^10 / p
//          ~= 600 s * 9,999 ~= 6.0e6 s ~= 69 days
// of non-stop tapping, however fast the taps come (more than a day by far). A reading
// grown-up types the asked number in one go; one who slips waits 2 s, then 4 s.
//
// Passing runs the waiting action exactly as it was asked for; cancelling, or the gate
// leaving the screen (the screen replaced, the gate hidden or destroyed), drops it. The
// switch in content/config/grown_up_gate.json ("enabled": false) lets every action run
// at once, as if there were no gate.
#include <functional>
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "game/menus/grown_up_actions.h"

namespace paw::game {

class GrownUpGate : public Component {
    PAW_CLASS(GrownUpGate)
public:
    static constexpr int kDigits = 4;
    static constexpr float kFirstRest = 2.0f, kLongestRest = 600.0f;

    GameObject* panel = nullptr;        // shown while a grown-up is asked
    Text* reasonText = nullptr;         // what passing will do
    Text* questionText = nullptr;       // the number in words, or "Not quite" while resting
    Text* entryText = nullptr;          // the digits typed so far

    /// Bound to the keypad: one digit, 0 to 9.
    void pressDigit(int digit);
    /// Bound to the cancel button: closes the gate, runs nothing.
    void Cancel();

    /// Closes the open gate of the current screen, if any (the back key); true if one was open.
    static bool cancelOpenGate();
    /// Whether the switch in content/config/grown_up_gate.json leaves the gate on (default on).
    static bool enabledByConfig();

    /// The check every grown-up action goes through (installed once for the program):
    /// runs `proceed` at once when the switch is off, else asks the current screen's gate.
    static void check(GrownUpAction action, std::function<void()> proceed);

    bool isOpen() const { return static_cast<bool>(pending_); }
    bool isResting() const;
    /// The rest that follows the next miss, in seconds.
    float nextRest() const;

    void awake() override;
    /// While open, the digit keys type as the keypad's keys do.
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::function<void()> pending_;
    std::vector<int> asked_, typed_;

    static GrownUpGate* current();

    void open(GrownUpAction action, std::function<void()> proceed);
    void close();
    void askNewNumber();
    void showEntry();
    void NewNumberAfterRest();
    void restFor(double seconds);
};

/// "seven" for 7: the words the gate writes its numbers in.
const char* digitWord(int digit);

}  // namespace paw::game
