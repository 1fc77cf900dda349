// SPDX-License-Identifier: MIT
#pragma once
// Animator with named booleans. What a boolean shows is up to the object's other
// components (they read it each frame); setting one is traced.
#include <map>
#include <string>
#include <vector>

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

/// What an animator's booleans show: the object's image takes the sprite of the
/// first boolean in `bools` that is true (`sprites` holds one per boolean), else
/// `idleSprite`. While the animator is disabled the pose stays as it is.
class AnimatorPoses : public Component {
    PAW_CLASS(AnimatorPoses)
public:
    std::string idleSprite;
    std::vector<std::string> bools;
    std::vector<std::string> sprites;

    /// The sprite the booleans ask for now.
    const std::string& poseSprite() const;
    void lateUpdate() override;
};

}  // namespace paw
