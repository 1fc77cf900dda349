// SPDX-License-Identifier: MIT
#pragma once
// A food tool that stays locked (padlock shown, not draggable) until its key in
// the settings store is set: the item's name followed by its id ("CatItem2").
#include <string>

#include "engine/core/component.h"

namespace paw::game {

class ItemController : public Component {
    PAW_CLASS(ItemController)
public:
    std::string name;  // "CatItem", "DogItem", "BunnyItem" or "PandaItem"
    int id = 1;
    GameObject* LockImage = nullptr;
    bool isLocked = false;
    GameObject* currentItem = nullptr;

    std::string key() const;
    /// The unlock trigger (a watch-ad button's success list); the argument is the item.
    void BuyItems(GameObject* clickedItem);

    void start() override;

private:
    void unLockedOnStart();
    void openHere();
};

}  // namespace paw::game
