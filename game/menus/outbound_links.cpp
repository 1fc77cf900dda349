// SPDX-License-Identifier: MIT
#include "game/menus/outbound_links.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/config_check.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/service_host.h"
#include "game/menus/grown_up_actions.h"

namespace paw::game {

namespace {

// Turns links.json into the addresses the menus open, and lets a link without one do nothing.
// outboundAddresses loads the file on first use and keeps the result until the config path
// changes; storeDetailsPage joins a prefix and an app id from it, and openOutbound passes a
// finished address on. While loading, a missing or mistyped value becomes an empty string plus a
// warning, and openOutbound drops empty strings. checkLinksConfig is a separate, stricter pass
// over the same keys that collects problems instead of substituting blanks.
std::string readString(const nlohmann::json& j, const std::string& file, const char* key) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) return it->get<std::string>();
    Log::warning(file + ": /" + key + ": expected an address (text)");
    return "";
}

// An entry that is not text becomes "" instead of being skipped, so the ones after it keep their
// index: ["a", 5, "b"] reads as "a", "", "b".
std::vector<std::string> readList(const nlohmann::json& j, const std::string& file, const char* key, std::size_t count) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it != j.end() && it->is_array()) {
        for (auto& e : *it) out.push_back(e.is_string() ? e.get<std::string>() : "");
    }
    if (out.size() != count || std::find(out.begin(), out.end(), "") != out.end())
        Log::warning(file + ": /" + key + ": expected " + std::to_string(count) + " addresses (text)");
    // Pads with "" or cuts the tail, so callers can rely on exactly count entries whatever the
    // file held.
    out.resize(count);
    return out;
}

OutboundAddresses load(const std::string& file) {
    OutboundAddresses a;
    // Both lists get their full size before the early returns below. MainView calls
    // siblingGames.at(1), which would throw on an empty list when the file is absent.
    a.publisherPrivacy.resize(5);
    a.siblingGames.resize(2);
    std::ifstream in(file);
    // An empty path gives blank addresses silently; a path that cannot be opened also warns.
    if (file.empty() || !in) {
        if (!file.empty()) Log::warning(file + ": not found; outbound links open nothing");
        return a;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        Log::warning(file + ": " + e.what() + "; outbound links open nothing");
        return a;
    }
    if (!j.is_object()) {
        Log::warning(file + ": expected an object; outbound links open nothing");
        return a;
    }
    a.storeDetailsPrefix = readString(j, file, "storeDetailsPrefix");
    a.storeDeepLinkPrefix = readString(j, file, "storeDeepLinkPrefix");
    a.developerPage = readString(j, file, "developerPage");
    a.privacyPolicy = readString(j, file, "privacyPolicy");
    a.publisherPrivacy = readList(j, file, "publisherPrivacy", 5);
    a.siblingGames = readList(j, file, "siblingGames", 2);
    a.applicationIdentifier = readString(j, file, "applicationIdentifier");
    return a;
}

// What --validate holds links.json to: every key present, the lists of the right
// length, and each full address one the platform would open.
void checkLinksConfig(const nlohmann::json& config, std::vector<std::string>& problems) {
    checkConfigObject(config, "",
                      {{"storeDetailsPrefix", JsonKind::string},
                       {"storeDeepLinkPrefix", JsonKind::string},
                       {"developerPage", JsonKind::string},
                       {"privacyPolicy", JsonKind::string},
                       {"publisherPrivacy", JsonKind::stringList},
                       {"siblingGames", JsonKind::stringList},
                       {"applicationIdentifier", JsonKind::string}},
                      problems);
    // Stops here because the loops below would report each key of a non-object as missing.
    if (!config.is_object()) return;
    const auto address = [&](const std::string& where, const nlohmann::json& v) {
        if (v.is_string() && !Device::isOpenableAddress(v.get<std::string>()))
            problems.push_back(where + ": not an address with a scheme: " + v.dump());
    };
    for (const char* key : {"storeDetailsPrefix", "storeDeepLinkPrefix", "developerPage", "privacyPolicy", "applicationIdentifier"}) {
        // The application identifier is checked for presence but not as an address: it is an id
        // that gets appended to a prefix. The siblingGames entries are left out of the address
        // check for the same reason.
        if (!config.contains(key)) problems.push_back(std::string("/") + key + ": missing");
        else if (std::string(key) != "applicationIdentifier") address(std::string("/") + key, config[key]);
    }
    for (auto [key, count] : {std::pair<const char*, std::size_t>{"publisherPrivacy", 5}, {"siblingGames", 2}}) {
        auto it = config.find(key);
        if (it == config.end()) problems.push_back(std::string("/") + key + ": missing");
        else if (it->is_array() && it->size() != count)
            problems.push_back(std::string("/") + key + ": expected " + std::to_string(count) + " entries, found " + std::to_string(it->size()));
    }
    if (auto it = config.find("publisherPrivacy"); it != config.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) address("/publisherPrivacy/" + std::to_string(i), (*it)[i]);
    }
}

}  // namespace

PAW_CONFIG_CHECK(links, "links.json", checkLinksConfig)

const OutboundAddresses& outboundAddresses() {
    static std::string loadedFrom = "\n";  // no folder has this name: the first call loads
    static OutboundAddresses addresses;
    const std::string file = ServiceQueue::configFile("links.json");
    // Compares paths, not contents, so an edit to the same file is not picked up. A failed load is
    // remembered too, which keeps its warning from repeating on each click. A reload overwrites
    // the one static object that earlier callers hold by reference.
    if (file != loadedFrom) {
        loadedFrom = file;
        addresses = load(file);
    }
    return addresses;
}

std::string storeDetailsPage(const std::string& appId) {
    const std::string& prefix = outboundAddresses().storeDetailsPrefix;
    // Both parts are needed: a prefix alone would open a page that names no app.
    if (prefix.empty() || appId.empty()) return "";
    return prefix + appId;
}

void openOutbound(const std::string& address) {
    if (address.empty()) return;
    GrownUpActions::openLink(address);
}

}  // namespace paw::game
