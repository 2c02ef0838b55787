#pragma once
// The one registry of component types: how to create each, its base type and
// the methods that content, UI bindings, animation events, scheduled calls and
// messages may call by name.
#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "engine/math/MathUtil.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

enum class ArgType { None, Int, Float, Bool, String, Object };

struct Method {
    ArgType argType = ArgType::None;
    // Returns what the method returned when that is an int, float, bool or
    // string (scripts compare it), else nothing.
    std::function<MethodArg(Component&, const MethodArg&)> call;
};

// A static field of a class, shown to scripts and tests as text, with the
// value a fresh process starts with so that a new game in the same process
// (the scenario runner, the bot) can start clean.
struct StaticField {
    std::function<std::string()> read;
    std::function<void()> reset;
};

struct ComponentType {
    std::string name;
    const ComponentType* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, StaticField, std::less<>> statics;

    // Look in this type and then its bases.
    const Method* findMethod(std::string_view method) const;
    const StaticField* findStatic(std::string_view field) const;
};

template <class T>
class MethodTable {
public:
    explicit MethodTable(ComponentType& type) : type_(type) {}

    template <class R> MethodTable& add(const char* name, R (T::*fn)())
    {
        type_.methods[name] = {ArgType::None, [fn](Component& c, const MethodArg&) {
                                   return result([&] { return (static_cast<T&>(c).*fn)(); });
                               }};
        return *this;
    }
    template <class R> MethodTable& add(const char* name, R (T::*fn)() const)
    {
        type_.methods[name] = {ArgType::None, [fn](Component& c, const MethodArg&) {
                                   return result([&] { return (static_cast<const T&>(c).*fn)(); });
                               }};
        return *this;
    }
    template <class R, class A> MethodTable& add(const char* name, R (T::*fn)(A))
    {
        using Arg = std::remove_cvref_t<A>;
        type_.methods[name] = {argTypeOf<Arg>(), [fn](Component& c, const MethodArg& a) {
                                   return result([&] { return (static_cast<T&>(c).*fn)(convert<Arg>(a)); });
                               }};
        return *this;
    }

    // Static fields shown to scripts (int, float, bool or string) and the value
    // they hold in a fresh process.
    template <class V> MethodTable& addStatic(const char* name, V* field, V clean)
    {
        type_.statics[name] = {[field]() -> std::string {
                                   if constexpr (std::is_same_v<V, bool>) return *field ? "true" : "false";
                                   else if constexpr (std::is_same_v<V, std::string>) return *field;
                                   else if constexpr (std::is_floating_point_v<V>) return FormatFloat(float(*field));
                                   else return std::to_string(*field);
                               },
                               [field, clean] { *field = clean; }};
        return *this;
    }

private:
    // Calls f and keeps a plain value it returns; routines and objects are dropped.
    template <class F> static MethodArg result(F f)
    {
        using R = std::remove_cvref_t<decltype(f())>;
        if constexpr (std::is_void_v<R>) {
            f();
            return {};
        } else if constexpr (std::is_same_v<R, bool> || std::is_same_v<R, std::string>) {
            return MethodArg(f());
        } else if constexpr (std::is_integral_v<R> || std::is_enum_v<R>) {
            return MethodArg(static_cast<int>(f()));
        } else if constexpr (std::is_floating_point_v<R>) {
            return MethodArg(static_cast<float>(f()));
        } else {
            f();
            return {};
        }
    }
    template <class Arg> static constexpr ArgType argTypeOf()
    {
        if constexpr (std::is_same_v<Arg, bool>) return ArgType::Bool;
        else if constexpr (std::is_integral_v<Arg>) return ArgType::Int;
        else if constexpr (std::is_floating_point_v<Arg>) return ArgType::Float;
        else if constexpr (std::is_same_v<Arg, std::string>) return ArgType::String;
        else return ArgType::Object;
    }
    template <class Arg> static Arg convert(const MethodArg& a)
    {
        if constexpr (std::is_same_v<Arg, bool>) return a.asBool();
        else if constexpr (std::is_integral_v<Arg>) return static_cast<Arg>(a.asInt());
        else if constexpr (std::is_floating_point_v<Arg>) return static_cast<Arg>(a.asFloat());
        else if constexpr (std::is_same_v<Arg, std::string>) return a.asString();
        else return a.asObject();
    }
    ComponentType& type_;
};

class TypeRegistry {
public:
    TypeRegistry();  // registers the core engine types

    // Registers T (its base must be registered first). T may declare
    //   static void registerMethods(MethodTable<T>&);
    template <class T> ComponentType& add()
    {
        // getComponent<T> follows the declared bases: each must be the real one.
        static_assert(std::is_same_v<typename T::KindOwner, T>, "give the type its own TM_COMPONENT");
        static_assert(std::is_void_v<typename T::Base> || std::is_base_of_v<typename T::Base, T>,
                      "TM_COMPONENT names a base the type does not derive from");
        ComponentType& t = entry(T::kTypeName);
        if constexpr (!std::is_void_v<typename T::Base>) t.base = find(T::Base::kTypeName);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] { return std::make_unique<T>(); };
        if constexpr (requires(MethodTable<T>& m) { T::registerMethods(m); }) {
            MethodTable<T> table(t);
            T::registerMethods(table);
        }
        return t;
    }

    const ComponentType* find(std::string_view name) const;
    std::unique_ptr<Component> create(std::string_view name) const;
    std::vector<std::string> typeNames() const;
    // Whether `type` is `base` or derives from it.
    bool isA(std::string_view type, std::string_view base) const;
    // Every registered static back to its fresh-process value.
    void resetStatics() const;

private:
    ComponentType& entry(const char* name);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

} // namespace eng
