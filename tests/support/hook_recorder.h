// SPDX-License-Identifier: MIT
#pragma once
// A component whose handler records what hook lists called it with, in order.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace paw::test {

class HookRecorder : public Component {
    PAW_CLASS(HookRecorder)
public:
    std::vector<std::string> hits;
    void hit(std::string what) { hits.push_back(std::move(what)); }
    int count(const std::string& what) const;
};

}  // namespace paw::test
