// SPDX-License-Identifier: MIT
#pragma once
// Which labels are changing size: a label drawn at a new pixel size every frame (a card
// scaling in) would have its text rasterised anew each frame, so while its size keeps
// changing it is drawn from one rasterisation, scaled; once it has held one size for a
// while it is drawn at that size again.
#include <cstdint>
#include <unordered_map>

namespace paw {

class LabelSizes {
public:
    /// `settleFrames`: how long a label holds a size before it counts as at rest.
    explicit LabelSizes(std::uint64_t settleFrames) : settle_(settleFrames) {}

    /// Notes that `label` is drawn at `size` in drawn frame `frame` (any number of times a
    /// frame) and tells whether it was drawn at another size within the last frames. A
    /// label seen for the first time is at rest.
    bool changing(const void* label, int size, std::uint64_t frame);

    /// Forgets the labels not drawn for a while (their objects may be gone).
    void endFrame(std::uint64_t frame);

private:
    struct Seen {
        int size = 0;
        std::uint64_t changedAt = 0, seenAt = 0;
    };
    std::uint64_t settle_;
    std::unordered_map<const void*, Seen> labels_;
};

}  // namespace paw
