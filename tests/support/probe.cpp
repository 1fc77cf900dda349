// SPDX-License-Identifier: MIT
#include "tests/support/probe.h"

#include <stdexcept>

#include "engine/core/game_object.h"

namespace paw::test {

// Lets engine tests see what the engine does to a component. The class info is built once and
// binds fields, steps and handlers by name, with target bound through require instead of field.
// Steps and handlers write to the instance's own calls, while the lifecycle overrides write to one
// log shared between probes, which shows the order across objects and outlives them.
const ClassInfo& Probe::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Probe>("Probe")
                                      .base<Component>()
                                      .field("count", &Probe::count)
                                      .field("speed", &Probe::speed)
                                      .field("label", &Probe::label)
                                      .require("target", &Probe::target)
                                      .field("image", &Probe::image)
                                      .field("spots", &Probe::spots)
                                      .field("effect", &Probe::effect)
                                      .field("onDone", &Probe::onDone)
                                      .step("stepA", &Probe::stepA)
                                      .step("stepB", &Probe::stepB)
                                      .step("fail", &Probe::fail)
                                      .handler("takeInt", &Probe::takeInt)
                                      .handler("takeString", &Probe::takeString)
                                      .handler("takeFill", &Probe::takeFill)
                                      .handler("takeObject", &Probe::takeObject);
    return info;
}

// The log lasts as long as the process and comes back by reference, so a test can clear entries
// left by earlier ones.
std::vector<std::string>& Probe::lifecycle() {
    static std::vector<std::string> log;
    return log;
}

// std::out_of_range is a std::logic_error, so a catch of std::runtime_error alone does not stop
// it.
void Probe::fail() {
    calls.push_back("fail");
    throw std::out_of_range("boom");
}

// A null argument is valid and is recorded as "obj:null".
void Probe::takeObject(GameObject* o) { calls.push_back("obj:" + (o ? o->name() : std::string("null"))); }
void Probe::awake() { lifecycle().push_back(gameObject()->name() + ".awake"); }
void Probe::onEnable() { lifecycle().push_back(gameObject()->name() + ".onEnable"); }
void Probe::start() { lifecycle().push_back(gameObject()->name() + ".start"); }
void Probe::onDisable() { lifecycle().push_back(gameObject()->name() + ".onDisable"); }
// Reads the object's name, so the game object must still be reachable at this point.
void Probe::onDestroy() { lifecycle().push_back(gameObject()->name() + ".onDestroy"); }

PAW_REGISTER_CLASS(Probe)

}  // namespace paw::test
