// SPDX-License-Identifier: MIT
#pragma once
// The addresses the game opens outside itself, read from content/config/links.json:
// the store's details page and app deep-link prefixes (an app id is appended as the
// value of their "id" query key), the maker's developer page, the game's privacy
// policy, one privacy page per publisher, the two sibling games' store ids and this
// game's own store id. A missing file or value is reported once, naming the file and
// the key; a link without its address opens nothing.
#include <string>
#include <vector>

namespace paw::game {

struct OutboundAddresses {
    std::string storeDetailsPrefix;
    std::string storeDeepLinkPrefix;
    std::string developerPage;
    std::string privacyPolicy;
    std::vector<std::string> publisherPrivacy;  // by Publisher value
    std::vector<std::string> siblingGames;      // store ids of the two sibling games
    std::string applicationIdentifier;          // this game's store id
};

/// The addresses of the current world's content (read once per content folder).
const OutboundAddresses& outboundAddresses();

/// The store details page of the app `appId`; "" (opens nothing) when either is missing.
std::string storeDetailsPage(const std::string& appId);

/// Opens `address` through the grown-up entry point; an empty one opens nothing.
void openOutbound(const std::string& address);

}  // namespace paw::game
