// SPDX-License-Identifier: MIT
#include "tests/support/shell_probe.h"

namespace paw::test {

// Gives the shared treatment shell a fixed set of values and registers the class through the base
// screen's own table, so the shell can run on a screen that adds no behaviour.
ShellProbe::ShellProbe() {
    shell_.currentSceneName = "ProbeView";
    shell_.T1 = 0.4f;
    shell_.T2 = 0.3f;
    shell_.T3 = 1.5f;
    shell_.T4 = 2.0f;
    shell_.animalPlayedRule = std::make_pair(0, 1);
    shell_.awardsWriteAnimalKey = true;
}

const ClassInfo& ShellProbe::staticClassInfo() {
    static ClassInfo::Builder<ShellProbe> b = ClassInfo::of<ShellProbe>("ShellProbe").base<game::TreatmentScreen>();
    static const ClassInfo info = TreatmentScreen::shellTable(b, "probeFace", "Probe");
    return info;
}

PAW_REGISTER_CLASS(ShellProbe)

}  // namespace paw::test
