// SPDX-License-Identifier: MIT
#include "game/menus/item_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/settings.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/treatment/applicator_listener.h"

namespace paw::game {

// Keeps a tool locked or open according to one integer in the settings store, where 0 means locked
// and any other value open. At start it first writes the unlocks that every family begins with,
// then reads its own key and, if open, enables the tool's ApplicatorListener and hides the
// padlock. A purchase takes the same opening path and stores 1, so the next start finds the item
// open.
const ClassInfo& ItemController::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<ItemController>("ItemController")
                                      .base<Component>()
                                      .field("name", &ItemController::name)
                                      .field("id", &ItemController::id)
                                      .field("LockImage", &ItemController::LockImage)
                                      .handler("BuyItems", &ItemController::BuyItems);
    return info;
}

// Saved unlocks are found by this exact string, so changing an item's name or id leaves its
// earlier unlock behind under the old key.
std::string ItemController::key() const { return name + std::to_string(id); }

void ItemController::unLockedOnStart() {
    SettingsStore& s = Settings::get();
    for (const char* prefix : {keys::kCatItemPrefix, keys::kDogItemPrefix, keys::kBunnyItemPrefix, keys::kPandaItemPrefix})
        s.setInt(keys::familyKey(prefix, 1), 1);
}

void ItemController::openHere() {
    if (auto* applicator = gameObject()->getComponent<ApplicatorListener>()) applicator->setEnabled(true);
    if (LockImage) LockImage->setActive(false);
}

void ItemController::start() {
    // Comes before the read below, so a key granted here is already set when this item looks
    // itself up.
    unLockedOnStart();
    const int value = Settings::get().getInt(key());
    isLocked = value == 0;
    if (value != 0) openHere();
}

void ItemController::BuyItems(GameObject* clickedItem) {
    currentItem = clickedItem;
    ItemController* clicked = clickedItem ? clickedItem->getComponent<ItemController>() : nullptr;
    if (!clicked) return;
    Log::debug(std::to_string(clicked->id));
    if (!clicked->isLocked) return;
    if (auto* sm = SoundManager::instance()) sm->PlaySparkleSound();
    openHere();
    Settings::get().setInt(key(), 1);
}

PAW_REGISTER_CLASS(ItemController)

}  // namespace paw::game
