// SPDX-License-Identifier: MIT
#include "engine/render/label_sizes.h"

namespace paw {

bool LabelSizes::changing(const void* label, int size, std::uint64_t frame) {
    auto [it, added] = labels_.try_emplace(label, Seen{size, 0, frame});
    Seen& s = it->second;
    s.seenAt = frame;
    if (added) return false;
    if (s.size != size) s.size = size, s.changedAt = frame;
    return s.changedAt != 0 && s.changedAt + settle_ >= frame;
}

void LabelSizes::endFrame(std::uint64_t frame) {
    // A label's object may be gone and its address reused: one not drawn for twice the
    // settling time starts afresh.
    if (labels_.size() < 64 && frame % 64 != 0) return;
    std::erase_if(labels_, [&](const auto& entry) { return entry.second.seenAt + 2 * settle_ < frame; });
}

}  // namespace paw
