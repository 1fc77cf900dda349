// SPDX-License-Identifier: MIT
#pragma once
// A tool's stretch on a treatment screen: the tool (or the tray, plate or furniture
// carrying it), the anchor it waits at off screen and the anchor where it rests,
// ready to be used. The three are template fields declared together, under the
// screen's own names; the screen's steps bring the tool in and send it out with
// TreatmentScreen::toolComesIn and toolGoesOut.
#include "engine/core/reflection.h"
#include "engine/tween/easing.h"

namespace paw {
class Component;
class GameObject;
}  // namespace paw

namespace paw::game {

/// A step of a screen, as a member pointer: scheduled with `invoke`, which finds its
/// registered name, so a step that is not registered fails where it is scheduled.
using Step = void (Component::*)();
template <class M>
constexpr Step asStep(M method) {
    return static_cast<Step>(method);
}

struct ToolStretch {
    GameObject* tool = nullptr;
    GameObject* startPoint = nullptr;  // off screen: where it comes from and goes back to
    GameObject* endPoint = nullptr;    // where it rests while it is used

    /// Declares the three fields, all required; `start` may be null for a stretch that
    /// has no way out (the field is then not declared).
    template <class T, class B>
    static void declare(ClassInfo::Builder<T>& b, ToolStretch B::*s, const char* tool, const char* start, const char* end) {
        b.require(tool, s, &ToolStretch::tool);
        if (start) b.require(start, s, &ToolStretch::startPoint);
        b.require(end, s, &ToolStretch::endPoint);
    }
    /// The same fields, each optional (a route that only some templates wire).
    template <class T, class B>
    static void declareOptional(ClassInfo::Builder<T>& b, ToolStretch B::*s, const char* tool, const char* start, const char* end) {
        b.field(tool, s, &ToolStretch::tool);
        if (start) b.field(start, s, &ToolStretch::startPoint);
        b.field(end, s, &ToolStretch::endPoint);
    }
};

/// A stretch whose template names are the member's: `member`, `memberStartPoint` and
/// `memberEndPoint` (others are declared with ToolStretch::declare and their names).
#define PAW_STRETCH(builder, Class, member) \
    ::paw::game::ToolStretch::declare(builder, &Class::member, #member, #member "StartPoint", #member "EndPoint")

/// How a tool comes in: its move to the resting anchor, and the step that follows
/// (usually the one that switches its listener on) with its delay.
struct Arrival {
    float time = 0.5f;
    Ease ease = Ease::linear;
    Step next = nullptr;  // a step of the screen (asStep(&Screen::step)); null: none
    float after = 0.5f;
    bool sound = true;  // the tool-comes sound
    bool show = true;   // the tool is shown first
};

}  // namespace paw::game
