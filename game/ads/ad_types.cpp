// SPDX-License-Identifier: MIT
#include "game/ads/ad_types.h"

namespace paw::game {

// Turns the ad enumerations into text through switch functions, and pairs spellings with values in
// tables. The two functions return string literals: the placement name goes into the trace of
// interstitial requests, the format name into the revenue report. The EnumNames tables repeat
// those spellings as data, so a new Adspref or AdFormat value needs an entry in both its switch
// and its table.
const char* adsprefName(Adspref p) {
    switch (p) {
        case Adspref::Menu:
            return "Menu";
        case Adspref::Selection:
            return "Selection";
        case Adspref::GameEnd:
            return "GameEnd";
        case Adspref::GamePause:
            return "GamePause";
        case Adspref::JustStatic:
            return "JustStatic";
        case Adspref::Ingame:
            return "Ingame";
    }
    // Reached by a value outside the enumerators, such as a number cast to Adspref; the caller
    // gets an empty string, not null.
    return "";
}

const char* adFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MREC:
            return "MREC";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "AppOpen";
    }
    // With this fallback the revenue report's ad_format would be just "Admob_".
    return "";
}

}  // namespace paw::game

namespace paw {
using namespace game;

const std::vector<std::pair<std::string, Adspref>>* EnumNames<Adspref>::table() {
    // Built on the first call and kept for the rest of the run, so callers may hold the pointer
    // but must not delete it.
    static const std::vector<std::pair<std::string, Adspref>> t = {
        {"Menu", Adspref::Menu},           {"Selection", Adspref::Selection},   {"GameEnd", Adspref::GameEnd},
        {"GamePause", Adspref::GamePause}, {"JustStatic", Adspref::JustStatic}, {"Ingame", Adspref::Ingame}};
    return &t;
}

// BannerType counts from 1, so a zero value matches no entry here.
const std::vector<std::pair<std::string, BannerType>>* EnumNames<BannerType>::table() {
    static const std::vector<std::pair<std::string, BannerType>> t = {{"Simple_Banner", BannerType::Simple_Banner},
                                                                      {"Smart_Banner", BannerType::Smart_Banner},
                                                                      {"Adaptive_Banner", BannerType::Adaptive_Banner}};
    return &t;
}

const std::vector<std::pair<std::string, ShowBannerEnum>>* EnumNames<ShowBannerEnum>::table() {
    static const std::vector<std::pair<std::string, ShowBannerEnum>> t = {{"hideBanner", ShowBannerEnum::hideBanner},
                                                                          {"showBanner", ShowBannerEnum::showBanner}};
    return &t;
}

const std::vector<std::pair<std::string, AdFormat>>* EnumNames<AdFormat>::table() {
    static const std::vector<std::pair<std::string, AdFormat>> t = {{"Banner", AdFormat::Banner},
                                                                    {"MREC", AdFormat::MREC},
                                                                    {"Interstitial", AdFormat::Interstitial},
                                                                    {"Rewarded", AdFormat::Rewarded},
                                                                    {"AppOpen", AdFormat::AppOpen}};
    return &t;
}

}  // namespace paw
