// SPDX-License-Identifier: MIT
#pragma once
// The drawn test ads of the local ads SDK (internal to engine/services).
#include <functional>
#include <string>

#include "engine/services/ads_sdk.h"

namespace paw {
class World;
class GameObject;
}  // namespace paw

namespace paw::ads::detail {

inline constexpr int kAdSortingOrder = 1000;
inline constexpr float kDesignUnitsPerDp = 3.0f;  // 1080 design units over 360 dp
/// Where a full-screen test ad's close button sits (design units), and its size.
inline constexpr float kFullScreenCloseX = 820, kFullScreenCloseY = 420, kFullScreenCloseW = 180, kFullScreenCloseH = 110;

/// A banner strip at its position; `onClick` runs when the strip is pressed.
GameObject* buildBannerView(World& w, const std::string& unitId, AdSize size, AdPosition position, std::function<void()> onClick);
/// A full-screen test ad card with a close button; `title` names the format.
GameObject* buildFullScreenView(World& w, const std::string& title, const std::string& unitId, std::function<void()> onClose);
/// Sets the line under the title (the rewarded countdown) and the close button's label.
void setFullScreenStatus(GameObject* view, const std::string& status, const std::string& closeLabel);

}  // namespace paw::ads::detail
