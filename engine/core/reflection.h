// SPDX-License-Identifier: MIT
#pragma once
// Class tables: each component class declares its name, the fields a template binds,
// and its methods by name (steps and hook handlers). Templates, hook lists, step
// scheduling and tween callbacks all resolve names through these tables, so a typo
// fails when content is loaded, not in the middle of play.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/field_traits.h"

namespace paw {

class Component;
class GameObject;

/// Argument of a method called from a hook list or a tween callback.
/// Enum: a value of an enumeration with EnumNames, written as its name or number.
enum class ArgKind { None, Bool, Int, Float, String, Object, Enum };
const char* argKindName(ArgKind k);

struct HookArg {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;  // Int, and the number of an Enum value
    float f = 0;
    std::string s;
    GameObject* object = nullptr;
};

/// What a string field names outside the template, so `--validate` can check the
/// names against the art manifest and the sound manifest.
enum class AssetKind { none, sprite, soundClip };

struct FieldInfo {
    std::string name;
    bool required = false;
    AssetKind names = AssetKind::none;  // set for string (or string list) fields
    bool translatable = false;  // a text the player reads: translated as it is instantiated
    std::string expected;  // what a template must give, for error messages
    /// Load-time check of a template value: empty when valid, else what is wrong.
    std::function<std::string(const nlohmann::json&, const ValidateContext&)> validate;
    /// Writes a validated value into a component of the owning class.
    std::function<void(Component&, const nlohmann::json&, BindContext&)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// Set for argument-less methods: the method as a pointer on the base class, so that
    /// `invoke(&CatView::step, t)` can find the registered name from the pointer.
    void (Component::*noArg)() = nullptr;
    std::function<void(Component&, const HookArg&)> body;
    /// Enum arguments: reads a template value into its number; false when it is
    /// none of the enumeration's values. `argExpected` says what is accepted.
    std::function<bool(const nlohmann::json&, int&)> enumArg;
    std::string argExpected;

    /// Calls the method by name, as steps, hooks and tween completions do. An
    /// exception stops here (engine/core/call_guard.h): it is logged once with the
    /// class and method, and the call returns false.
    bool call(Component& target, const HookArg& arg) const;
};

class ClassInfo {
public:
    template <class T>
    class Builder;
    template <class T>
    static Builder<T> of(std::string name);

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool isA(const ClassInfo& other) const;
    bool canCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> create() const;

    /// Lookups walk the base chain; null when absent.
    const FieldInfo* findField(const std::string& name) const;
    const MethodInfo* findMethod(const std::string& name) const;
    const MethodInfo* findStep(void (Component::*method)()) const;
    std::vector<const FieldInfo*> allFields() const;
    /// What this class itself declares (not its bases): what a digest of the tables reads.
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    const std::vector<MethodInfo>& ownMethods() const { return methods_; }

private:
    std::string name_;
    const ClassInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    void addField(FieldInfo f);
    void addMethod(MethodInfo m);
};

/// Every class that templates may name registers its table here (see PAW_REGISTER_CLASS).
class ClassRegistry {
public:
    static ClassRegistry& get();
    void add(const ClassInfo& info);
    const ClassInfo* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, const ClassInfo*> classes_;
};

template <class T>
class ClassInfo::Builder {
public:
    explicit Builder(std::string name) {
        info_.name_ = std::move(name);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info_.factory_ = [] { return std::unique_ptr<Component>(new T()); };
        }
    }

    template <class Base>
    Builder& base() {
        static_assert(std::is_base_of_v<Base, T>);
        info_.base_ = &Base::staticClassInfo();
        return *this;
    }

    // Members and methods may be declared on a base class of T: a class can give an
    // inherited member its own field name (a screen's "catFace" is the shell's face).
    template <class V, class B>
        requires std::is_base_of_v<B, T>
    Builder& field(std::string name, V B::*member) { return addField(std::move(name), static_cast<V T::*>(member), false); }
    /// A field the template must bind.
    template <class V, class B>
        requires std::is_base_of_v<B, T>
    Builder& require(std::string name, V B::*member) { return addField(std::move(name), static_cast<V T::*>(member), true); }

    /// Fields inside a member struct of T, each under its own template name: a group of
    /// fields that always go together is declared as one struct member.
    template <class V, class S, class B>
        requires std::is_base_of_v<B, T>
    Builder& field(std::string name, S B::*outer, V S::*inner) { return addNestedField(std::move(name), outer, inner, false); }
    template <class V, class S, class B>
        requires std::is_base_of_v<B, T>
    Builder& require(std::string name, S B::*outer, V S::*inner) { return addNestedField(std::move(name), outer, inner, true); }
    /// Marks the field declared last as naming a sprite or a sound clip.
    Builder& names(AssetKind kind) {
        info_.fields_.back().names = kind;
        return *this;
    }
    /// The last field (a string) is a text the player reads.
    Builder& translatable() {
        info_.fields_.back().translatable = true;
        return *this;
    }
    /// A string (or string list) field holding a sprite name / a sound clip name.
    template <class V, class B>
        requires std::is_base_of_v<B, T>
    Builder& sprite(std::string name, V B::*member) { return field(std::move(name), member).names(AssetKind::sprite); }
    template <class V, class B>
        requires std::is_base_of_v<B, T>
    Builder& clip(std::string name, V B::*member) { return field(std::move(name), member).names(AssetKind::soundClip); }

    /// A field written through the class's own setter, so a template value takes the
    /// same path (and the same limits) as a value set in play. With `min <= max` a
    /// template value outside that range is refused at load.
    template <class V, class B>
        requires std::is_base_of_v<B, T> && std::is_arithmetic_v<V>
    Builder& property(std::string name, void (B::*setter)(V), V min = V(1), V max = V(0)) {
        auto set = static_cast<void (T::*)(V)>(setter);
        const bool ranged = min <= max;
        FieldInfo f;
        f.name = std::move(name);
        f.expected = FieldTraits<V>::expected();
        if (ranged) f.expected += " in " + rangeText(min) + ".." + rangeText(max);
        f.validate = [ranged, min, max](const nlohmann::json& v, const ValidateContext& ctx) {
            if (auto e = FieldTraits<V>::validate(v, ctx); !e.empty()) return e;
            const double d = v.get<double>();
            if (ranged && (d < static_cast<double>(min) || d > static_cast<double>(max))) return "found " + v.dump();
            return std::string();
        };
        f.write = [set](Component& c, const nlohmann::json& v, BindContext& ctx) {
            V value{};
            FieldTraits<V>::bind(value, v, ctx);
            (static_cast<T&>(c).*set)(value);
        };
        info_.addField(std::move(f));
        return *this;
    }

    /// An argument-less method that can be scheduled by name or called from a hook list.
    template <class B>
        requires std::is_base_of_v<B, T>
    Builder& step(std::string name, void (B::*baseMethod)()) {
        auto method = static_cast<void (T::*)()>(baseMethod);
        MethodInfo m;
        m.name = std::move(name);
        m.noArg = static_cast<void (Component::*)()>(method);
        m.body = [method](Component& c, const HookArg&) { (static_cast<T&>(c).*method)(); };
        info_.addMethod(std::move(m));
        return *this;
    }
    template <class B>
        requires std::is_base_of_v<B, T>
    Builder& handler(std::string name, void (B::*method)()) { return step(std::move(name), method); }

    /// A one-argument method for hook lists (bool, int, float, string or object).
    template <class A, class B>
        requires std::is_base_of_v<B, T>
    Builder& handler(std::string name, void (B::*baseMethod)(A)) {
        auto method = static_cast<void (T::*)(A)>(baseMethod);
        using Arg = std::remove_cvref_t<A>;
        MethodInfo m;
        m.name = std::move(name);
        m.arg = argKindOf<Arg>();
        m.argExpected = argKindName(m.arg);
        if constexpr (std::is_enum_v<Arg>) {
            m.argExpected = FieldTraits<Arg>::expected();
            m.enumArg = [](const nlohmann::json& v, int& out) {
                Arg e{};
                if (!FieldTraits<Arg>::lookup(v, e)) return false;
                out = static_cast<int>(e);
                return true;
            };
        }
        m.body = [method](Component& c, const HookArg& a) { (static_cast<T&>(c).*method)(argValue<Arg>(a)); };
        info_.addMethod(std::move(m));
        return *this;
    }

    operator ClassInfo() { return std::move(info_); }  // NOLINT: `static const ClassInfo info = of<T>(..)...;`

private:
    ClassInfo info_;

    template <class V>
    Builder& addField(std::string name, V T::*member, bool required) {
        FieldInfo f;
        f.name = std::move(name);
        f.required = required;
        f.expected = FieldTraits<V>::expected();
        f.validate = [](const nlohmann::json& v, const ValidateContext& ctx) { return FieldTraits<V>::validate(v, ctx); };
        f.write = [member](Component& c, const nlohmann::json& v, BindContext& ctx) {
            FieldTraits<V>::bind(static_cast<T&>(c).*member, v, ctx);
        };
        info_.addField(std::move(f));
        return *this;
    }

    template <class V, class S, class B>
    Builder& addNestedField(std::string name, S B::*outer, V S::*inner, bool required) {
        FieldInfo f;
        f.name = std::move(name);
        f.required = required;
        f.expected = FieldTraits<V>::expected();
        f.validate = [](const nlohmann::json& v, const ValidateContext& ctx) { return FieldTraits<V>::validate(v, ctx); };
        auto member = static_cast<S T::*>(outer);
        f.write = [member, inner](Component& c, const nlohmann::json& v, BindContext& ctx) {
            FieldTraits<V>::bind((static_cast<T&>(c).*member).*inner, v, ctx);
        };
        info_.addField(std::move(f));
        return *this;
    }

    template <class V>
    static std::string rangeText(V v) {
        std::string s = std::to_string(v);
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        return s;
    }

    template <class Arg>
    static constexpr ArgKind argKindOf() {
        if constexpr (std::is_same_v<Arg, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<Arg, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<Arg, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<Arg, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<Arg, GameObject*>) return ArgKind::Object;
        else if constexpr (std::is_enum_v<Arg>) return ArgKind::Enum;
        else static_assert(sizeof(Arg) == 0, "hook arguments are bool, int, float, string, an enum or GameObject*");
    }
    template <class Arg>
    static Arg argValue(const HookArg& a) {
        if constexpr (std::is_same_v<Arg, bool>) return a.b;
        else if constexpr (std::is_same_v<Arg, int>) return a.i;
        else if constexpr (std::is_same_v<Arg, float>) return a.f;
        else if constexpr (std::is_same_v<Arg, std::string>) return a.s;
        else if constexpr (std::is_enum_v<Arg>) return static_cast<Arg>(a.i);
        else return a.object;
    }
};

template <class T>
ClassInfo::Builder<T> ClassInfo::of(std::string name) {
    return Builder<T>(std::move(name));
}

}  // namespace paw

/// Declares the class-table accessors inside a component class.
/// A member's own name and the member, for a class table entry named as the member is:
/// `.require(PAW_NAMED(CatCare, leaf1))` is `.require("leaf1", &CatCare::leaf1)`, so the
/// name a template or a step is found by cannot drift from the member it binds.
#define PAW_NAMED(Class, member) #member, &Class::member

#define PAW_CLASS(Type)                                                        \
public:                                                                        \
    static const ::paw::ClassInfo& staticClassInfo();                          \
    const ::paw::ClassInfo& classInfo() const override { return staticClassInfo(); }

/// Registers a class table so templates can name the class. Put it in the .cpp.
#define PAW_REGISTER_CLASS(Type)                                                      \
    namespace {                                                                       \
    const bool pawRegistered_##Type = (::paw::ClassRegistry::get().add(Type::staticClassInfo()), true); \
    }
