// SPDX-License-Identifier: MIT
#include "tests/support/hook_recorder.h"

#include <algorithm>

namespace paw::test {

// Registers the recorder under its class name with a handler called hit, so hook lists can reach
// it, and counts the recorded strings exactly equal to a given one.
const ClassInfo& HookRecorder::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<HookRecorder>("HookRecorder").base<Component>().handler("hit", &HookRecorder::hit);
    return info;
}

int HookRecorder::count(const std::string& what) const {
    return static_cast<int>(std::count(hits.begin(), hits.end(), what));
}

PAW_REGISTER_CLASS(HookRecorder)

}  // namespace paw::test
