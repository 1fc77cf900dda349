// SPDX-License-Identifier: MIT
#pragma once
// How each kind of field is written in a template, checked at load time and bound
// into a component. Other modules add kinds by specialising FieldTraits.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace paw {

class ClassInfo;
class Component;
class GameObject;
struct Template;

/// What a field check may ask about the template being loaded.
class ValidateContext {
public:
    virtual ~ValidateContext() = default;
    /// Whether `path` names an object of this template ("" is the root, "A/B" a descendant).
    virtual bool hasObject(const std::string& path) const = 0;
    /// Whether the object at `path` carries a component of class `cls` (or derived).
    virtual bool hasComponent(const std::string& path, const ClassInfo& cls) const = 0;
    /// Checks another template by name: that it is there and (unless the content as a
    /// whole was found sound before) that it loads; empty when fine, else the error.
    virtual std::string checkTemplate(const std::string& name) const = 0;
};

class Content;

/// A template a field names, loaded when it is first used: a screen or an effect that a
/// run never shows costs nothing. Made from a loaded template it is that template.
class LazyTemplate {
public:
    LazyTemplate() = default;
    LazyTemplate(std::shared_ptr<const Template> loaded) : loaded_(std::move(loaded)) {}  // NOLINT: a loaded one converts
    LazyTemplate(std::shared_ptr<Content> from, std::string name) : from_(std::move(from)), name_(std::move(name)) {}
    /// The template, loaded now if it was not yet; throws ContentError when it cannot be.
    const Template* get() const;
    const Template& operator*() const { return *get(); }
    const Template* operator->() const { return get(); }
    explicit operator bool() const { return loaded_ || from_; }

private:
    mutable std::shared_ptr<const Template> loaded_;
    std::shared_ptr<Content> from_;  // kept alive while the reference may still load
    std::string name_;
};

/// What binding may ask about the instance being made.
class BindContext {
public:
    virtual ~BindContext() = default;
    virtual GameObject* resolve(const std::string& path) = 0;
    virtual Component* resolveComponent(const std::string& path, const ClassInfo& cls) = 0;
    virtual std::shared_ptr<const Template> templateNamed(const std::string& name) = 0;
    /// The template a field names, for a reference: loaded now unless the content was
    /// found sound as a whole before (then on first use).
    virtual LazyTemplate templateReference(const std::string& name) { return templateNamed(name); }
};

/// The names of an enumeration's values, so templates write "CATVIEW" (or 2). Every
/// enum a template can set specialises this with
///     static const std::vector<std::pair<std::string, E>>* table();
/// and a template value that is none of them is refused at load.
template <class E>
struct EnumNames {};

template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static std::string expected() { return "true or false"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) { return v.is_boolean() ? "" : "not a boolean"; }
    static void bind(bool& out, const nlohmann::json& v, BindContext&) { out = v.get<bool>(); }
};

template <>
struct FieldTraits<int> {
    static std::string expected() { return "an integer"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) {
        if (!v.is_number_integer()) return "not an integer";
        // Compared as a double, so signed and unsigned JSON integers are both checked.
        const double d = v.get<double>();
        return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() ? "" : "outside the range of an integer";
    }
    static void bind(int& out, const nlohmann::json& v, BindContext&) { out = v.get<int>(); }
};

template <>
struct FieldTraits<float> {
    static std::string expected() { return "a number"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) {
        if (!v.is_number()) return "not a number";
        return std::abs(v.get<double>()) <= std::numeric_limits<float>::max() ? "" : "outside the range of a float";
    }
    static void bind(float& out, const nlohmann::json& v, BindContext&) { out = v.get<float>(); }
};

template <>
struct FieldTraits<std::string> {
    static std::string expected() { return "a string"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) { return v.is_string() ? "" : "not a string"; }
    static void bind(std::string& out, const nlohmann::json& v, BindContext&) { out = v.get<std::string>(); }
};

std::string validateNumberArray(const nlohmann::json& v, std::size_t minSize, std::size_t maxSize);

template <>
struct FieldTraits<Vec2> {
    static std::string expected() { return "an array [x, y]"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) { return validateNumberArray(v, 2, 2); }
    static void bind(Vec2& out, const nlohmann::json& v, BindContext&) { out = {v[0].get<float>(), v[1].get<float>()}; }
};

template <>
struct FieldTraits<Vec3> {
    static std::string expected() { return "an array [x, y] or [x, y, z]"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) { return validateNumberArray(v, 2, 3); }
    static void bind(Vec3& out, const nlohmann::json& v, BindContext&) {
        out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
    }
};

/// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
bool parseColor(const nlohmann::json& v, Color& out);

template <>
struct FieldTraits<Color> {
    static std::string expected() { return "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) {
        Color c;
        if (!parseColor(v, c)) return "not a colour";
        for (float ch : {c.r, c.g, c.b, c.a}) {
            if (!(ch >= 0 && ch <= 1)) return "a channel is outside 0..1";
        }
        return "";
    }
    static void bind(Color& out, const nlohmann::json& v, BindContext&) { parseColor(v, out); }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(requires { EnumNames<E>::table(); }, "an enum field needs an EnumNames table");
    /// The names, quoted: "\"rect\", \"roundRect\", \"circle\"".
    static std::string names() {
        std::string s;
        for (auto& [name, value] : *EnumNames<E>::table()) s += (s.empty() ? "\"" : ", \"") + name + "\"";
        return s;
    }
    static std::string expected() { return "one of " + names() + " (or its number)"; }
    /// A name of the table, or the number of one of its values: nothing else.
    static bool lookup(const nlohmann::json& v, E& out) {
        for (auto& [name, value] : *EnumNames<E>::table()) {
            const bool match = v.is_string() ? name == v.get_ref<const std::string&>()
                                             : v.is_number_integer() && v.get<double>() == static_cast<double>(static_cast<std::underlying_type_t<E>>(value));
            if (match) {
                out = value;
                return true;
            }
        }
        return false;
    }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) {
        E e{};
        return lookup(v, e) ? "" : "unknown value";
    }
    static void bind(E& out, const nlohmann::json& v, BindContext&) { lookup(v, out); }
};

/// Object references are paths inside the template; component references also need
/// the object to carry that component. `null` leaves the reference unassigned.
template <class T>
struct FieldTraits<T*> {
    static std::string expected() {
        if constexpr (std::is_same_v<T, GameObject>) return "a path to an object in this template";
        else return "a path to an object with " + T::staticClassInfo().name() + " in this template";
    }
    static std::string validate(const nlohmann::json& v, const ValidateContext& ctx) {
        if (v.is_null()) return "";
        if (!v.is_string()) return "not a path";
        const std::string path = v.get<std::string>();
        if (!ctx.hasObject(path)) return "no object at \"" + path + "\"";
        if constexpr (!std::is_same_v<T, GameObject>) {
            if (!ctx.hasComponent(path, T::staticClassInfo())) return "object \"" + path + "\" has no " + T::staticClassInfo().name();
        }
        return "";
    }
    static void bind(T*& out, const nlohmann::json& v, BindContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) out = ctx.resolve(v.get<std::string>());
        else out = static_cast<T*>(ctx.resolveComponent(v.get<std::string>(), T::staticClassInfo()));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string expected() { return "an array of " + FieldTraits<T>::expected(); }
    static std::string validate(const nlohmann::json& v, const ValidateContext& ctx) {
        if (!v.is_array()) return "not an array";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (auto e = FieldTraits<T>::validate(v[i], ctx); !e.empty()) return "element " + std::to_string(i) + ": " + e;
        }
        return "";
    }
    static void bind(std::vector<T>& out, const nlohmann::json& v, BindContext& ctx) {
        out.clear();
        out.reserve(v.size());
        for (auto& e : v) {
            T item{};
            FieldTraits<T>::bind(item, e, ctx);
            out.push_back(std::move(item));
        }
    }
};

/// A reference to another template by name (a screen or an effect to instantiate).
struct TemplateRef {
    LazyTemplate tmpl;
    explicit operator bool() const { return static_cast<bool>(tmpl); }
};

template <>
struct FieldTraits<TemplateRef> {
    static std::string expected() { return "the name of a template in content/templates"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext& ctx) {
        if (v.is_null()) return "";
        if (!v.is_string()) return "not a template name";
        return ctx.checkTemplate(v.get<std::string>());
    }
    static void bind(TemplateRef& out, const nlohmann::json& v, BindContext& ctx) {
        out.tmpl = v.is_null() ? LazyTemplate() : ctx.templateReference(v.get<std::string>());
    }
};

}  // namespace paw
