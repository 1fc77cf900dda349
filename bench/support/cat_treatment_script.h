// SPDX-License-Identifier: MIT
#pragma once
// The whole cat treatment as one player script: the end-to-end stretch scripts
// (tests/e2e/scripts/cat_*.jsonl) at the offsets the end-to-end test of the whole
// treatment plays them.
#include <vector>

#include "engine/runtime/script.h"

namespace paw::bench {

/// Game seconds by which the last next button has been pressed.
inline constexpr double kCatTreatmentEnd = 73.0;

std::vector<ScriptAction> wholeCatTreatment();

}  // namespace paw::bench
