// SPDX-License-Identifier: MIT
#include "engine/core/hook_list.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace paw {

// Checks, binds and runs lists of configured method calls. HookList::validate walks the JSON and
// returns the first problem as text, or an empty string when there is none. bind then turns the
// same JSON into Hook records without checking it again, so it needs JSON that validate has
// accepted; add builds such records from code. invoke goes through the records in order, settles
// each target at that moment and calls the method on its component. A record keeps a local target
// as a pointer plus an id, because the object may be destroyed between binding and invoking.
static std::string checkArg(const nlohmann::json& arg, const MethodInfo& m, const ValidateContext& ctx) {
    int number = 0;
    switch (m.arg) {
        case ArgKind::None: return arg.is_null() ? "" : "method takes no argument";
        case ArgKind::Bool: return arg.is_boolean() ? "" : "argument must be a boolean";
        case ArgKind::Int: return FieldTraits<int>::validate(arg, ctx).empty() ? "" : "argument must be an integer";
        case ArgKind::Float: return FieldTraits<float>::validate(arg, ctx).empty() ? "" : "argument must be a number";
        case ArgKind::String: return arg.is_string() ? "" : "argument must be a string";
        case ArgKind::Object:
            if (arg.is_null()) return "";
            if (!arg.is_string()) return "argument must be a path to an object";
            return ctx.hasObject(arg.get<std::string>()) ? "" : "no object at \"" + arg.get<std::string>() + "\"";
        case ArgKind::Enum: return m.enumArg(arg, number) ? "" : "argument must be " + m.argExpected;
    }
    return "";
}

// The checks go from shape to meaning because the later ones lean on the earlier: the class must
// be found before the method can be looked up in it or the target tested for it. Messages carry
// the zero-based index, so a problem in the second entry starts with "hook 1: ".
std::string HookList::validate(const nlohmann::json& v, const ValidateContext& ctx) {
    if (!v.is_array()) return "not an array of hooks";
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto& h = v[i];
        const std::string at = "hook " + std::to_string(i) + ": ";
        if (!h.is_object()) return at + "not an object";
        // Unknown keys are refused so that a misspelt optional key, say "args" for "arg", is
        // reported instead of being dropped unnoticed.
        for (auto& [key, _] : h.items()) {
            if (key != "target" && key != "component" && key != "method" && key != "arg") return at + "unknown key \"" + key + "\"";
        }
        if (!h.contains("component") || !h["component"].is_string()) return at + "\"component\" must name a class";
        if (!h.contains("method") || !h["method"].is_string()) return at + "\"method\" must name a method";
        const std::string clsName = h["component"].get<std::string>();
        const ClassInfo* cls = ClassRegistry::get().find(clsName);
        if (!cls) return at + "unknown class \"" + clsName + "\"";
        const std::string method = h["method"].get<std::string>();
        const MethodInfo* m = cls->findMethod(method);
        if (!m) return at + "class " + clsName + " has no method \"" + method + "\"";
        if (!h.contains("target") || !h["target"].is_string()) return at + "\"target\" must be a path";
        const std::string target = h["target"].get<std::string>();
        // A target such as "/Music" is looked up by name when the hook runs, so nothing about it
        // can be settled here. "" and "Panel/Button" are local and must already exist and carry
        // the class.
        if (target.empty() || target[0] != '/') {
            if (!ctx.hasObject(target)) return at + "no object at \"" + target + "\"";
            if (!ctx.hasComponent(target, *cls)) return at + "object \"" + target + "\" has no " + clsName;
        }
        // A missing "arg" is treated as an explicit null, which passes for a method taking nothing
        // or an object and is refused for a boolean or a string.
        const nlohmann::json arg = h.contains("arg") ? h["arg"] : nlohmann::json();
        if (auto e = checkArg(arg, *m, ctx); !e.empty()) return at + method + ": " + e;
    }
    return "";
}

void HookList::bind(HookList& out, const nlohmann::json& v, BindContext& ctx) {
    // Emptied first, so binding into a list that was already filled replaces its hooks rather than
    // adding to them.
    out.hooks_.clear();
    for (const auto& h : v) {
        Hook hook;
        hook.targetPath = h["target"].get<std::string>();
        hook.global = !hook.targetPath.empty() && hook.targetPath[0] == '/';
        if (!hook.global) {
            hook.target = ctx.resolve(hook.targetPath);
            // Id 0 goes with a null target. Whatever the world answers for that id, invoke ends up
            // with null and skips the hook.
            hook.targetId = hook.target ? hook.target->id() : 0;
        }
        // The class and method are looked up once here and kept as pointers, so invoke does no
        // search by name for them. Neither result is tested: validate has already refused unknown
        // names.
        hook.cls = ClassRegistry::get().find(h["component"].get<std::string>());
        hook.method = hook.cls->findMethod(h["method"].get<std::string>());
        hook.arg.kind = hook.method->arg;
        if (h.contains("arg") && !h["arg"].is_null()) {
            const auto& a = h["arg"];
            switch (hook.method->arg) {
                case ArgKind::Bool: hook.arg.b = a.get<bool>(); break;
                case ArgKind::Int: hook.arg.i = a.get<int>(); break;
                case ArgKind::Float: hook.arg.f = a.get<float>(); break;
                case ArgKind::String: hook.arg.s = a.get<std::string>(); break;
                case ArgKind::Object: hook.arg.object = ctx.resolve(a.get<std::string>()); break;
                // An enum value is stored as its number in the same field an integer argument
                // uses. The returned flag is not needed, since validate made the same conversion
                // and saw it succeed.
                case ArgKind::Enum: hook.method->enumArg(a, hook.arg.i); break;
                case ArgKind::None: break;
            }
        }
        out.hooks_.push_back(std::move(hook));
    }
}

void HookList::add(GameObject* target, const ClassInfo& cls, const std::string& method, HookArg arg) {
    const MethodInfo* m = cls.findMethod(method);
    // Hooks added from code do not pass through validate, so an unknown method is caught here,
    // before anything is appended.
    if (!m) throw std::logic_error("class " + cls.name() + " has no method \"" + method + "\"");
    Hook h;
    h.target = target;
    h.targetId = target ? target->id() : 0;
    h.targetPath = target ? target->name() : "";  // what a warning names
    h.cls = &cls;
    h.method = m;
    // The kind comes from the method, whatever the caller put there; the caller has to fill the
    // field that matches it.
    arg.kind = m->arg;
    h.arg = std::move(arg);
    hooks_.push_back(std::move(h));
}

void HookList::invoke() const {
    World* w = World::current();
    // Without a current world no target can be looked up, so the whole list is passed over and no
    // warning is given.
    if (!w) return;
    // Objects are destroyed at the end of the frame, so the list outlives this call
    // even when a hook replaces the screen that owns it; indexing survives a hook
    // that appends to the list.
    // A hook whose target is gone is skipped with one warning naming it; a hook
    // that throws is dropped under the call rule and the next one still runs.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        const Hook& h = hooks_[i];
        // A global path "/Music" is searched as "Music" on each call, so it finds whichever object
        // bears the name now. For a local target the id is asked about first, and the stored
        // pointer is used only if that id is still alive.
        GameObject* target = h.global ? w->find(h.targetPath.substr(1)) : w->isAlive(h.targetId) ? h.target : nullptr;
        // Looked up even for a live target: validate never checked a global one for the class. A
        // missing object and a missing component then share the branch below.
        Component* c = target ? target->getComponent(*h.cls) : nullptr;
        if (!c) {
            const std::string call = h.cls->name() + "." + h.method->name;
            const std::string path = h.targetPath.empty() ? "<root>" : h.targetPath;
            // The key joins path and call, so two methods on one object warn separately, while
            // equal hooks in different lists share one warning.
            if (w->firstTime("hook target:" + path + ":" + call)) {
                Log::warning("hook " + call + ": no live object \"" + path + "\" with " + h.cls->name() + "; skipped");
            }
            continue;
        }
        h.method->call(*c, h.arg);
    }
}

}  // namespace paw
