#pragma once
// Animator with named booleans. What a boolean shows is up to the object's other
// components (they read it each frame); setting one is traced.
#include <map>
#include <string>

#include "engine/core/component.h"

namespace paw {

class Animator : public Component {
    PAW_CLASS(Animator)
public:
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

private:
    std::map<std::string, bool> bools_;
};

}  // namespace paw
