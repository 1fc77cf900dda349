// SPDX-License-Identifier: MIT
#pragma once
// A small component for engine tests: named steps that record their calls, hook
// handlers of each argument kind, and bound fields of each kind.
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/hook_list.h"

namespace paw::test {

class Probe : public Component {
    PAW_CLASS(Probe)
public:
    // bound fields
    int count = 0;
    float speed = 0;
    std::string label;
    GameObject* target = nullptr;
    Image* image = nullptr;
    std::vector<GameObject*> spots;
    TemplateRef effect;
    HookList onDone;

    // what happened, in order
    std::vector<std::string> calls;
    static std::vector<std::string>& lifecycle();

    void stepA() { calls.push_back("stepA"); }
    void stepB() { calls.push_back("stepB"); }
    /// A faulty step: records the call, then throws.
    void fail();
    void unregistered() {}
    void takeInt(int v) { calls.push_back("int:" + std::to_string(v)); }
    void takeString(std::string s) { calls.push_back("str:" + s); }
    void takeFill(FillMethod m) { calls.push_back("fill:" + std::to_string(static_cast<int>(m))); }
    void takeObject(GameObject* o);

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace paw::test
