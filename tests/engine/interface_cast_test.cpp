// SPDX-License-Identifier: MIT
// A component's part of an interface, memoised per class: the same answer as
// dynamic_cast for every shape of class, asked many times in any order.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/interface_cast.h"

namespace paw {
namespace {

struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Other {
    virtual ~Other() = default;
    double filler[3] = {};
};

struct Plain : Component {};
struct ListenerFirst : Listener, Component {};
struct ListenerAfterAnother : Component, Other, Listener {};  // a non-zero offset
struct DerivedFromAListener : ListenerAfterAnother {
    int more = 0;
};
struct SharedListener : virtual Listener {};
struct VirtualListener : Component, Other, SharedListener {};  // its offset is the most derived class's
struct TwoListeners : Component, SharedListener, virtual Listener {};  // one Listener, shared
template <int N>
struct Numbered : Component, Other, Listener {  // classes enough for the notes to grow
    char pad[N + 1] = {};
};

template <int... N>
void addNumbered(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Numbered<N>>()), ...);
}

TEST(InterfaceCast, AgreesWithDynamicCastForEveryShapeOfClass) {
    std::vector<std::unique_ptr<Component>> made;
    made.push_back(std::make_unique<Plain>());
    made.push_back(std::make_unique<ListenerFirst>());
    made.push_back(std::make_unique<ListenerAfterAnother>());
    made.push_back(std::make_unique<DerivedFromAListener>());
    made.push_back(std::make_unique<VirtualListener>());
    made.push_back(std::make_unique<TwoListeners>());
    for (int i = 0; i < 40; ++i) made.push_back(std::make_unique<ListenerAfterAnother>());  // one class, many objects
    addNumbered(made, std::make_integer_sequence<int, 40>{});
    InterfaceCast<Listener> listenerOf;
    InterfaceCast<Other> otherOf;
    // Three rounds: the first asks dynamic_cast and notes; the later ones use the notes.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            Component& c = *made[i];
            Listener* expected = dynamic_cast<Listener*>(&c);
            EXPECT_EQ(listenerOf(c), expected);
            EXPECT_EQ(otherOf(c), dynamic_cast<Other*>(&c));
            if (expected) ++listenerOf(c)->heard;  // the part itself, usable
        }
    }
    EXPECT_EQ(dynamic_cast<Listener*>(made[2].get())->heard, 3);
}

}  // namespace
}  // namespace paw
