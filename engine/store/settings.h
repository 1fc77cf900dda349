// SPDX-License-Identifier: MIT
#pragma once
// The process-wide settings store that game code reads and writes by key. The
// runner installs a file store; until then (and in tests that install nothing)
// an in-memory store answers.
#include <memory>

#include "engine/store/settings_store.h"

namespace paw {

class Settings {
public:
    static SettingsStore& get();
    /// Replaces the store (the previous one is closed); every set is traced as "store" and the
    /// store's problems go to the log.
    static void install(std::unique_ptr<SettingsStore> store);
};

}  // namespace paw
