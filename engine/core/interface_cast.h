// SPDX-License-Identifier: MIT
#pragma once
// A component's part of an interface class (CollisionHandler, DragHandler): what
// dynamic_cast gives, found once per component class. Where a class keeps a base is
// fixed for the class, so the answer is memoised by the class's type_info and a lookup
// is a hash probe instead of a walk of the class hierarchy with name compares, which
// matters to the per-step contact reports and the pointer's walks over the tree.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace paw {

namespace detail {

/// Offsets of one interface in the classes met so far: open addressing on the
/// type_info's address, grown to stay at most half full.
class InterfaceOffsets {
public:
    static constexpr std::ptrdiff_t kAbsent = PTRDIFF_MIN;

    /// The offset of the interface in `type`, or null when it is not known yet.
    const std::ptrdiff_t* find(const std::type_info* type) const {
        for (std::size_t i = slotOf(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type) return &slots_[i].offset;
            if (!slots_[i].type) return nullptr;
        }
    }

    void add(const std::type_info* type, std::ptrdiff_t offset) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        place(type, offset);
        ++used_;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(32);
    std::size_t used_ = 0;

    std::size_t slotOf(const std::type_info* type) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1);
    }
    void place(const std::type_info* type, std::ptrdiff_t offset) {
        std::size_t i = slotOf(type);
        while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {type, offset};
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.type) place(s.type, s.offset);
        }
    }
};

}  // namespace detail

/// `dynamic_cast<I*>(&c)`, memoised per class of `c`. Each user keeps its own (a
/// system's member), so no table is shared between threads or worlds.
template <class I>
class InterfaceCast {
public:
    I* operator()(Component& c) {
        const std::type_info* type = &typeid(c);
        if (const std::ptrdiff_t* offset = offsets_.find(type)) {
            if (*offset == detail::InterfaceOffsets::kAbsent) return nullptr;
            return reinterpret_cast<I*>(reinterpret_cast<char*>(&c) + *offset);
        }
        I* part = dynamic_cast<I*>(&c);
        offsets_.add(type, part ? reinterpret_cast<char*>(part) - reinterpret_cast<char*>(&c) : detail::InterfaceOffsets::kAbsent);
        return part;
    }

private:
    detail::InterfaceOffsets offsets_;
};

}  // namespace paw
