// SPDX-License-Identifier: MIT
#pragma once
// A treatment screen with no tools of its own, for testing the shared shell.
#include "game/treatment/treatment_screen.h"

namespace paw::test {

class ShellProbe : public game::TreatmentScreen {
    PAW_CLASS(ShellProbe)
public:
    ShellProbe();
    game::ShellValues& values() { return shell_; }
    void endLevel(int levelId, int position) { levelCompletePanel(levelId, position); }
};

}  // namespace paw::test
