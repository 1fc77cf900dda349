// SPDX-License-Identifier: MIT
#pragma once
// The ad front's shared enumerations: the placement label of an interstitial
// request, the banner size and switch, and the ad format named in revenue reports.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_traits.h"

namespace paw::game {

enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4, Ingame = 5 };
enum class BannerType { Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };
enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4 };

const char* adsprefName(Adspref p);
const char* adFormatName(AdFormat f);

}  // namespace paw::game

namespace paw {
template <>
struct EnumNames<game::Adspref> {
    static const std::vector<std::pair<std::string, game::Adspref>>* table();
};
template <>
struct EnumNames<game::BannerType> {
    static const std::vector<std::pair<std::string, game::BannerType>>* table();
};
template <>
struct EnumNames<game::ShowBannerEnum> {
    static const std::vector<std::pair<std::string, game::ShowBannerEnum>>* table();
};
template <>
struct EnumNames<game::AdFormat> {
    static const std::vector<std::pair<std::string, game::AdFormat>>* table();
};
}  // namespace paw
