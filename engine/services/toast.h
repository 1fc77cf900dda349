// SPDX-License-Identifier: MIT
#pragma once
// System toasts: a short text in a strip near the bottom of the screen that goes
// away by itself. Each toast is traced as "toast" {text, duration}. A new toast
// replaces the one on screen. The strip is a root object "Toast" drawn over every
// screen (canvas sorting order 1100); it never takes the pointer.
#include <string>

namespace paw {

class GameObject;

enum class ToastLength { Short, Long };

class Toast {
public:
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;
    static constexpr int kSortingOrder = 1100;

    static void show(const std::string& text, ToastLength length = ToastLength::Long);
    /// The text on screen, "" when no toast shows.
    static std::string current();
    static GameObject* object();
    static void reset();
};

}  // namespace paw
