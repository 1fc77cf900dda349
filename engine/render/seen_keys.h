// SPDX-License-Identifier: MIT
#pragma once
// How often keys (hashes of a draw's texture key) have been wanted lately, in a table of
// fixed slots: noting one allocates nothing, so a tween passing through a new size every
// frame costs no heap. A key not wanted for `memoryFrames` starts afresh. Two keys sharing
// a slot push each other out, which at worst takes a size that comes back for one met once.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace paw {

class SeenKeys {
public:
    /// `slots` a power of two.
    SeenKeys(std::size_t slots, std::uint64_t memoryFrames) : slots_(slots), memory_(memoryFrames) {}

    struct Wanted {
        int frames = 0;  // frames it has been wanted in lately, this one included
        int run = 0;     // of them, the last ones in a row (a frame or none between)
    };
    /// Notes that `key` is wanted in `frame` (frames counted from 1, any number of times a
    /// frame) and tells how often it has been.
    Wanted want(std::uint64_t key, std::uint64_t frame) {
        Slot& slot = slots_[std::size_t(key ^ key >> 29) & (slots_.size() - 1)];
        if (slot.key != key || slot.last == 0 || slot.last + memory_ < frame) slot = {key, 0, {}};
        if (slot.last != frame) {
            ++slot.wanted.frames;
            slot.wanted.run = slot.last != 0 && slot.last + 2 >= frame ? slot.wanted.run + 1 : 1;
        }
        slot.last = frame;
        return slot.wanted;
    }

private:
    struct Slot {
        std::uint64_t key = 0, last = 0;
        Wanted wanted;
    };
    std::vector<Slot> slots_;
    std::uint64_t memory_;
};

}  // namespace paw
