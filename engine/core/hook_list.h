// SPDX-License-Identifier: MIT
#pragma once
// Hook lists: ordered callbacks configured in a template, each naming a target
// object, a component class on it, a method of that class and an optional
// argument. A target is a path inside the template ("" is its root) or, with a
// leading "/", the name of any live object found when the hook runs (the
// persistent managers). Validated at load: the class, the method and the
// argument type must match; a local target must exist and carry the class.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/reflection.h"

namespace paw {

class HookList {
public:
    struct Hook {
        std::string targetPath;
        bool global = false;
        GameObject* target = nullptr;  // resolved at bind time for local targets
        std::uint64_t targetId = 0;    // checked before `target` is touched: it may be gone
        const ClassInfo* cls = nullptr;
        const MethodInfo* method = nullptr;
        HookArg arg;
        std::string argPath;  // object argument, resolved at bind time
    };

    /// Calls every hook in order. A missing target or component skips that hook.
    void invoke() const;
    bool empty() const { return hooks_.empty(); }
    std::size_t size() const { return hooks_.size(); }
    const std::vector<Hook>& hooks() const { return hooks_; }
    /// Adds a hook from code (tests, programmatic wiring).
    void add(GameObject* target, const ClassInfo& cls, const std::string& method, HookArg arg = {});

    static std::string validate(const nlohmann::json& v, const ValidateContext& ctx);
    static void bind(HookList& out, const nlohmann::json& v, BindContext& ctx);

private:
    std::vector<Hook> hooks_;
};

template <>
struct FieldTraits<HookList> {
    static std::string expected() {
        return "an array of hooks {\"target\": path, \"component\": class, \"method\": name, \"arg\": value}";
    }
    static std::string validate(const nlohmann::json& v, const ValidateContext& ctx) { return HookList::validate(v, ctx); }
    static void bind(HookList& out, const nlohmann::json& v, BindContext& ctx) { HookList::bind(out, v, ctx); }
};

}  // namespace paw
