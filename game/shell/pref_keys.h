// SPDX-License-Identifier: MIT
#pragma once
// Every key of the settings store, named once. Progress is written at the moment
// it changes, by these literal keys; an absent integer reads 0 everywhere (so only
// "CareerMode" 1 means career, on every screen). Key families append the
// decimal digits of a number to a prefix: levelKey(7) is "CarrerLevel7".
#include <string>

namespace paw::game::keys {

// Coins and progress
inline constexpr const char* kPlayerXP = "PlayerXP";
inline constexpr const char* kLevelPlayed = "LevelPlayed";
inline constexpr const char* kLevelPlayID = "LevelPlayID";
inline constexpr const char* kCarrerLevelPrefix = "CarrerLevel";
inline constexpr const char* kAnimalPlayed = "AnimalPlayed";
inline constexpr const char* kAnimalPrefix = "Animal";

// Selections
inline constexpr const char* kPetSelected = "PetSelected";
inline constexpr const char* kAnimalSelected = "AnimalSelected";
inline constexpr const char* kPetSelectedForRace = "PetSelectedForRace";
inline constexpr const char* kAnimalNumber = "animalNumber";

// Current mode (exactly one is 1 after any mode button)
inline constexpr const char* kCareerMode = "CareerMode";
inline constexpr const char* kPetCareMode = "PetCareMode";
inline constexpr const char* kRandomMode = "RandomMode";
inline constexpr const char* kRacingMode = "RacingMode";

// Mode gates
inline constexpr const char* kPetCareModeUnLock = "PetCareModeUnLock";
inline constexpr const char* kRandomModeUnLock = "RandomModeUnLock";
inline constexpr const char* kRacingModeUnLock = "RacingModeUnLock";
inline constexpr const char* kRaceModeModeAvailable = "RaceModeModeAvailable";
inline constexpr const char* kPetCareModeUnLockCount = "PetCareModeUnLockCount";
inline constexpr const char* kRandomModeUnLockCount = "RandomModeUnLockCount";
inline constexpr const char* kRacingModeUnLockCount = "RacingModeUnLockCount";

// Shop
inline constexpr const char* kSelectedPackage = "SelectedPackage";
inline constexpr const char* kPurchasedPackage1 = "PurchasedPackage1";
inline constexpr const char* kPurchasedPackage2 = "PurchasedPackage2";
inline constexpr const char* kPurchasedPackage3 = "PurchasedPackage3";
inline constexpr const char* kRemoveAds = "RemoveAds";  // tested non-zero
// Eating items: the item's name ("CatItem", "DogItem", "BunnyItem", "PandaItem") + its id 1..9.
inline constexpr const char* kCatItemPrefix = "CatItem";
inline constexpr const char* kDogItemPrefix = "DogItem";
inline constexpr const char* kBunnyItemPrefix = "BunnyItem";
inline constexpr const char* kPandaItemPrefix = "PandaItem";

// Presentation and consent
inline constexpr const char* kComingFromSplash = "ComingFromSplash";
inline constexpr const char* kButtonActive = "ButtonActive";
inline constexpr const char* kSecondLife = "SecondLife";
inline constexpr const char* kSelfCrossPromotion = "SelfCrossPromotion";
inline constexpr const char* kPolicyLink = "PolicyLink";  // tested zero
inline constexpr const char* kGDPR_Consent = "GDPR_Consent";
inline constexpr const char* kPrivacyPolicy = "PrivacyPolicy";

// Ads: remote unit ids (strings, read only when present) and id indices
inline constexpr const char* kRemoteBanner = "RemoteBanner";
inline constexpr const char* kRemoteInter = "RemoteInter";
inline constexpr const char* kRemoteBigBanner = "RemoteBigBanner";
inline constexpr const char* kRemoteRewarded = "RemoteRewarded";
inline constexpr const char* kBannerID = "BannerID";
inline constexpr const char* kInterstitialID = "InterstitialID";
inline constexpr const char* kRewardedAdID = "RewardedAdID";

/// A key of a family: the prefix followed by the number's decimal digits.
inline std::string familyKey(const char* prefix, int number) { return prefix + std::to_string(number); }
inline std::string levelKey(int levelId) { return familyKey(kCarrerLevelPrefix, levelId); }
inline std::string animalKey(int pet) { return familyKey(kAnimalPrefix, pet); }

}  // namespace paw::game::keys
