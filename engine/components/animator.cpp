#include "engine/components/animator.h"

#include "engine/core/game_object.h"
#include "engine/core/trace.h"

namespace paw {

const ClassInfo& Animator::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Animator>("Animator").base<Component>();
    return info;
}

void Animator::setBool(const std::string& name, bool value) {
    bools_[name] = value;
    Trace::get().event("animator", {{"object", gameObject()->name()}, {"bool", name}, {"value", value}});
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

PAW_REGISTER_CLASS(Animator)

}  // namespace paw
