// SPDX-License-Identifier: MIT
#include "engine/services/service_host.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/services/ads_sdk.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/network.h"
#include "engine/services/remote_config.h"
#include "engine/services/toast.h"
#include "engine/store/settings.h"

namespace paw {
namespace {

struct Entry {
    ServiceQueue::Id id;
    double due;
    std::uint64_t frame;  // frame that posted it: never run within it
    std::function<void()> fn;
};

struct QueueState {
    std::vector<Entry> entries;
    ServiceQueue::Id nextId = 1;
    // The host of the current world.
    World* hostWorld = nullptr;
    GameObject* host = nullptr;
    std::uint64_t hostId = 0;
    struct Overlay {
        GameObject* object;
        std::uint64_t id;
    };
    std::vector<Overlay> overlays;
};

QueueState& state() {
    static QueueState s;
    return s;
}

bool hostAlive(World& w) {
    QueueState& s = state();
    return s.host && s.hostWorld == &w && w.isAlive(s.hostId) && !s.host->destroyRequested();
}

void ensureHost() {
    World* w = World::current();
    if (!w || w->tearingDown() || hostAlive(*w)) return;
    QueueState& s = state();
    GameObject* o = w->createObject("PlatformServices");
    o->addComponent<ServiceHost>();
    w->dontDestroyOnLoad(o);
    w->awakeTree(*o);
    s.host = o;
    s.hostId = o->id();
    s.hostWorld = w;
}

}  // namespace

const ClassInfo& ServiceHost::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<ServiceHost>("ServiceHost").base<Component>();
    return info;
}

void ServiceHost::update() { ServiceQueue::pump(world().time().unscaledTime()); }

void ServiceHost::lateUpdate() {
    QueueState& s = state();
    // Overlays are canvases without a camera: drawn in screen space, they stay put
    // however the camera moves.
    std::erase_if(s.overlays, [&](const QueueState::Overlay& o) { return !world().isAlive(o.id); });
}

void ServiceHost::onDestroy() {
    QueueState& s = state();
    if (s.host != gameObject()) return;
    s.host = nullptr;
    s.hostWorld = nullptr;
    s.hostId = 0;
    ServiceQueue::resetServices();
}

ServiceQueue::Id ServiceQueue::post(float delaySeconds, std::function<void()> fn) {
    ensureHost();
    QueueState& s = state();
    World* w = World::current();
    const Id id = s.nextId++;
    s.entries.push_back({id, now() + std::max(0.0f, delaySeconds), w ? w->frame() : 0, std::move(fn)});
    return id;
}

void ServiceQueue::cancel(Id id) {
    std::erase_if(state().entries, [id](const Entry& e) { return e.id == id; });
}

std::size_t ServiceQueue::pending() { return state().entries.size(); }

void ServiceQueue::pump(double nowTime) {
    QueueState& s = state();
    World* w = World::current();
    const std::uint64_t frame = w ? w->frame() : 0;
    // Take the due entries out first: a callback may post, cancel or reset.
    std::vector<Entry> due;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        if (it->due <= nowTime + 1e-9 && it->frame != frame) {
            due.push_back(std::move(*it));
            it = s.entries.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
    for (Entry& e : due) {
        // A reset inside an earlier callback drops the rest of this batch too.
        if (!w || !hostAlive(*w)) return;
        e.fn();
    }
}

double ServiceQueue::now() {
    World* w = World::current();
    return w ? w->time().unscaledTime() : 0.0;
}

std::string ServiceQueue::configFile(const std::string& name) {
    World* w = World::current();
    if (!w || !w->content()) return "";
    return w->content()->root() + "/config/" + name;
}

std::string ServiceQueue::besideSettingsStore(const std::string& suffix) {
    const std::string& p = Settings::get().path();
    if (p.empty() || p == ":memory:") return "";
    std::filesystem::path path(p);
    // Only beside a store that is a file in a folder: a store path such as /dev/full or one
    // under a file must not scatter side files there (the store itself says why it cannot save).
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const auto st = std::filesystem::status(path, ec);
    if (!std::filesystem::is_directory(folder, ec) || (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))) return "";
    path.replace_extension(suffix);
    return path.string();
}

void ServiceQueue::addOverlay(GameObject* root) {
    if (!root) return;
    state().overlays.push_back({root, root->id()});
}

void ServiceQueue::resetServices() {
    QueueState& s = state();
    s.entries.clear();
    s.overlays.clear();
    ads::MobileAds::reset();
    RemoteConfigService::get().reset();
    Analytics::reset();
    SecondAnalytics::reset();
    Network::reset();
    Device::reset();
    Toast::reset();
}

}  // namespace paw
