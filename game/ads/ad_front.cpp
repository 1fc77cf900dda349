// SPDX-License-Identifier: MIT
#include "game/ads/ad_front.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/config_check.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/services/service_host.h"
#include "engine/services/toast.h"
#include "engine/store/settings.h"
#include "game/shell/pref_keys.h"

namespace paw::game {
namespace {

// Config values are plain values: no object paths, no templates.
class NoObjects : public ValidateContext, public BindContext {
public:
    // Every lookup answers "none", so a field that needs a live object, component or template
    // finds nothing to bind to here. One context serves both roles: checkAdsConfig validates with
    // it, and applyAdsConfig validates and then writes with it.
    bool hasObject(const std::string&) const override { return false; }
    bool hasComponent(const std::string&, const ClassInfo&) const override { return false; }
    std::string checkTemplate(const std::string&) const override { return "no templates in configuration"; }
    GameObject* resolve(const std::string&) override { return nullptr; }
    Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
    std::shared_ptr<const Template> templateNamed(const std::string&) override { return nullptr; }
};

// Each section named after a class holds that class's fields, checked as the
// component checks them when it wakes; "clickSound" names a live object and method.
void checkAdsConfig(const nlohmann::json& j, std::vector<std::string>& problems) {
    // Stops at once, because the walk below needs named sections. Later problems are collected
    // instead, so one pass reports every bad section and key.
    if (!j.is_object()) {
        problems.push_back("/: expected an object of sections");
        return;
    }
    NoObjects ctx;
    for (auto& [section, body] : j.items()) {
        // Handled before the registry lookup, since "clickSound" is not looked up as a class and
        // would otherwise be reported as an unknown one.
        if (section == "clickSound") {
            checkConfigObject(body, "/clickSound", {{"object", JsonKind::string}, {"method", JsonKind::string}}, problems);
            continue;
        }
        const ClassInfo* cls = ClassRegistry::get().find(section);
        if (!cls) {
            problems.push_back("/" + section + ": no component class of that name (a section names the class it configures)");
            continue;
        }
        if (!body.is_object()) {
            problems.push_back("/" + section + ": expected an object of " + section + " fields");
            continue;
        }
        for (auto& [key, value] : body.items()) {
            const FieldInfo* f = cls->findField(key);
            if (!f) problems.push_back("/" + section + "/" + key + ": class " + section + " has no field \"" + key + "\"");
            else if (auto e = f->validate(value, ctx); !e.empty()) problems.push_back("/" + section + "/" + key + ": expected " + f->expected + "; " + e);
        }
    }
}

// Returns a reference to one shared object, whose contents are replaced when the content folder
// changes; fetch it anew for each use.
const nlohmann::json& adsConfig() {
    // Read once per content folder.
    static std::string loadedFrom;
    static nlohmann::json config = nlohmann::json::object();
    const std::string file = ServiceQueue::configFile("ads.json");
    if (file != loadedFrom) {
        // Noted before reading, so a broken file is warned about once and not parsed again on
        // every call. The config is emptied first, so after a failed read no values of the
        // previous folder remain.
        loadedFrom = file;
        config = nlohmann::json::object();
        std::ifstream in(file);
        if (!file.empty() && in) {
            try {
                config = nlohmann::json::parse(in);
            } catch (const std::exception& e) {
                Log::warning(file + ": " + e.what());
            }
        }
    }
    return config;
}

}  // namespace

PAW_CONFIG_CHECK(ads, "ads.json", checkAdsConfig)

bool sendMessage(GameObject* target, const std::string& message) {
    World* w = World::current();
    // The alive test comes before the first use of the target: even the trace line reads its name.
    if (!target || !w || !w->isAlive(target)) return false;
    Trace::get().event("ad", {{"op", "message"}, {"message", message}, {"object", target->name()}});
    bool answered = false;
    // Index loop over a copy of the pointers: a handler may add or remove components.
    std::vector<Component*> comps;
    for (auto& c : target->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!w->isAlive(c->id())) continue;
        const MethodInfo* m = c->classInfo().findMethod(message);
        // A method that takes an argument is passed over and does not count as an answer, so the
        // caller can still get false.
        if (!m || m->arg != ArgKind::None) continue;
        m->call(*c, HookArg{});
        answered = true;
    }
    return answered;
}

bool adsRemoved() { return Settings::get().getInt(keys::kRemoveAds) != 0; }

void applyAdsConfig(Component& component) {
    const nlohmann::json& config = adsConfig();
    const std::string& cls = component.classInfo().name();
    // Without a section for its class the component keeps the field values it already has.
    auto section = config.find(cls);
    if (section == config.end() || !section->is_object()) return;
    NoObjects ctx;
    for (auto& [key, value] : section->items()) {
        const FieldInfo* f = component.classInfo().findField(key);
        if (!f) {
            Log::warning("ads.json: " + cls + ": no field \"" + key + "\"");
            continue;
        }
        // Checked before the write, so a bad value leaves its field untouched while the other keys
        // of the section are still applied.
        if (auto e = f->validate(value, ctx); !e.empty()) {
            Log::warning("ads.json: " + cls + "." + key + ": " + e + " (expected " + f->expected + ")");
            continue;
        }
        f->write(component, value, ctx);
    }
}

// Unlike sendMessage, which calls every matching component, this stops at the first one. Returning
// right after the call also means the loop never goes on over a component list that the called
// method may have changed.
void playClickSound() {
    const nlohmann::json& config = adsConfig();
    auto it = config.find("clickSound");
    if (it == config.end() || !it->is_object()) return;
    World* w = World::current();
    if (!w) return;
    GameObject* o = w->find(it->value("object", ""));
    if (!o) return;
    const std::string method = it->value("method", "");
    for (auto& c : o->components()) {
        if (const MethodInfo* m = c->classInfo().findMethod(method); m && m->arg == ArgKind::None) {
            m->call(*c, HookArg{});
            return;
        }
    }
}

// The text is the lookup key in the "toast" context, so pass the untranslated constants marked
// with PAW_N_("toast", ...) and not an already translated string.
void showLongToast(const std::string& text) { Toast::show(tr("toast", text), ToastLength::Long); }

}  // namespace paw::game
