// SPDX-License-Identifier: MIT
#include "bench/support/cat_treatment_script.h"

#include <algorithm>
#include <string>
#include <utility>

namespace paw::bench {

std::vector<ScriptAction> wholeCatTreatment() {
    static const std::pair<const char*, double> parts[] = {{"cat_rattrap", 3.0}, {"cat_leaves", 9.0},
                                                           {"cat_thorns", 18.0}, {"cat_rash", 33.0},
                                                           {"cat_food", 57.5},   {"cat_card", 60.0}};
    std::vector<ScriptAction> all;
    for (auto& [name, offset] : parts) {
        // Each action is copied so its time can be moved from script time to treatment time: one
        // at 1.5 in cat_leaves ends up at 10.5.
        for (ScriptAction a : loadScript(std::string(PAW_SOURCE_DIR) + "/tests/e2e/scripts/" + name + ".jsonl")) {
            a.at += offset;
            all.push_back(a);
        }
    }
    // Stretches may overlap, so the merged list is sorted by time. The stable sort keeps actions
    // with equal times in their script order.
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.at < b.at; });
    return all;
}

}  // namespace paw::bench
