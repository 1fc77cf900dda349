// SPDX-License-Identifier: MIT
#include "engine/core/reflection.h"

#include "engine/core/call_guard.h"
#include "engine/core/component.h"
#include "engine/core/template.h"

#include <stdexcept>

namespace paw {

// Looks up and runs what the class tables hold, and checks template values for number arrays and
// colours. A lookup starts at the class itself and follows base_ upwards, so the nearest
// declaration wins. Tables are filled through addField and addMethod, which throw on a bad entry,
// and the registry then maps class names to them by pointer. A method found this way runs through
// MethodInfo::call, which contains its failures.
const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Bool: return "a boolean";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "a path to an object";
        case ArgKind::Enum: return "a value of an enumeration";
    }
    return "?";
}

bool MethodInfo::call(Component& target, const HookArg& arg) const {
    try {
        body(target, arg);
        return true;
    } catch (const ContentError&) {
        throw;  // broken content ends the run with its own line (call_guard.h)
    } catch (...) {
        // Names the target's actual class, which may derive from the one that declared the method.
        reportCallFailure(target.classInfo().name() + "." + name);
        return false;
    }
}

// Compares addresses, not names, so each class must have exactly one table; a class counts as its
// own kind.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        if (c == &other) return true;
    }
    return false;
}

// The factory is empty for abstract or non-default-constructible classes, which gives null.
std::unique_ptr<Component> ClassInfo::create() const { return factory_ ? factory_() : nullptr; }

const FieldInfo* ClassInfo::findField(const std::string& name) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        for (auto& f : c->fields_) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(const std::string& name) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        for (auto& m : c->methods_) {
            if (m.name == name) return &m;
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::findStep(void (Component::*method)()) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        for (auto& m : c->methods_) {
            // Methods that take an argument have a null noArg; testing it first keeps a null
            // `method` from matching them.
            if (m.noArg && m.noArg == method) return &m;
        }
    }
    return nullptr;
}

// Nothing is filtered: a name declared in both a class and its base appears twice, the derived
// entry first.
std::vector<const FieldInfo*> ClassInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    for (const ClassInfo* c = this; c; c = c->base_) {
        for (auto& f : c->fields_) out.push_back(&f);
    }
    return out;
}

// A class table with two entries of one name would make lookups depend on order:
// reject it while the table is being built.
void ClassInfo::addField(FieldInfo f) {
    if (f.name.empty()) throw std::logic_error("class " + name_ + ": field with an empty name");
    // Only this class's own list is checked, so a derived class may reuse a base's name and hide
    // it in lookups.
    for (auto& e : fields_) {
        if (e.name == f.name) throw std::logic_error("class " + name_ + ": field \"" + f.name + "\" declared twice");
    }
    fields_.push_back(std::move(f));
}

void ClassInfo::addMethod(MethodInfo m) {
    if (m.name.empty()) throw std::logic_error("class " + name_ + ": method with an empty name");
    for (auto& e : methods_) {
        if (e.name == m.name) throw std::logic_error("class " + name_ + ": method \"" + m.name + "\" declared twice");
    }
    methods_.push_back(std::move(m));
}

// Built on first use, so registrations run by static initialisers in other .cpp files find it
// ready in whatever order they run.
ClassRegistry& ClassRegistry::get() {
    static ClassRegistry registry;
    return registry;
}

// Keeps a pointer, so the table must outlive its use here. Adding the same table again is
// harmless.
void ClassRegistry::add(const ClassInfo& info) {
    auto [it, inserted] = classes_.emplace(info.name(), &info);
    if (!inserted && it->second != &info) throw std::logic_error("two classes named " + info.name());
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : classes_) out.push_back(n);
    return out;
}

// Returns an empty string when valid; limits 2 and 3 give "not an array of 2-3 numbers", equal
// limits a single count.
std::string validateNumberArray(const nlohmann::json& v, std::size_t minSize, std::size_t maxSize) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return "not an array of " + std::to_string(minSize) + (minSize == maxSize ? "" : "-" + std::to_string(maxSize)) + " numbers";
    for (auto& e : v) {
        if (!e.is_number()) return "array holds a non-number";
    }
    return "";
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes `out` only on success. "#FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha left at
// 1; array numbers are taken as they are, without clamping.
bool parseColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Both lengths leave an even number of digits after '#', so s[i + 1] below stays inside
        // the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& e : v) {
            if (!e.is_number()) return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return true;
    }
    return false;
}

}  // namespace paw
