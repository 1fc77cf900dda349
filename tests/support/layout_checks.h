// SPDX-License-Identifier: MIT
#pragma once
// Layout checks shared by the screens' tests: a text measured as the renderer lays it out (its
// own wrapping, the real font) at 1920x1080 and at 1280x720.
#include <string>
#include <vector>

namespace paw {
class GameObject;
}

namespace paw::test {

/// Texts under `root` (shown or not, at the size they open to) that run outside what they are
/// drawn on (a card, a button, a ribbon's band; the screen under a full-screen dim), and texts
/// on the same backing that run into each other. One line per fault, sorted.
std::vector<std::string> textFaults(const GameObject& root);

}  // namespace paw::test
