// SPDX-License-Identifier: MIT
#include "engine/store/settings.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace paw {
namespace {
std::unique_ptr<SettingsStore>& slot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Every set is traced; one that did not reach the file says so ("saved": false). Problems go
// to the log, which reaches stderr and the trace.
void wire(SettingsStore& s) {
    s.setWriteObserver([](const std::string& key, const std::string& value, bool isString, bool saved) {
        nlohmann::json fields;
        if (key == "*") {
            fields = {{"key", "*"}, {"deleted", true}};
        } else if (isString) {
            fields = {{"key", key}, {"value", value}};
        } else {
            fields = {{"key", key}, {"value", std::stoll(value)}};
        }
        if (!saved) fields["saved"] = false;
        Trace::get().event("store", std::move(fields));
    });
    s.setReporter([](const std::string& line) { Log::warning("settings store: " + line); });
}
}  // namespace

SettingsStore& Settings::get() {
    auto& s = slot();
    if (!s) {
        s = std::make_unique<SettingsStore>(":memory:");
        wire(*s);
    }
    return *s;
}

void Settings::install(std::unique_ptr<SettingsStore> store) {
    slot() = std::move(store);
    if (slot()) wire(*slot());
}

}  // namespace paw
