#include "engine/store/settings.h"

#include "engine/core/trace.h"

namespace paw {
namespace {
std::unique_ptr<SettingsStore>& slot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

void traceWrites(SettingsStore& s) {
    s.setWriteObserver([](const std::string& key, const std::string& value, bool isString) {
        if (key == "*") {
            Trace::get().event("store", {{"key", "*"}, {"deleted", true}});
        } else if (isString) {
            Trace::get().event("store", {{"key", key}, {"value", value}});
        } else {
            Trace::get().event("store", {{"key", key}, {"value", std::stoll(value)}});
        }
    });
}
}  // namespace

SettingsStore& Settings::get() {
    auto& s = slot();
    if (!s) {
        s = std::make_unique<SettingsStore>(":memory:");
        traceWrites(*s);
    }
    return *s;
}

void Settings::install(std::unique_ptr<SettingsStore> store) {
    slot() = std::move(store);
    if (slot()) traceWrites(*slot());
}

}  // namespace paw
