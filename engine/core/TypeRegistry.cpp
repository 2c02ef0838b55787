/*
 * Maps type names to records of their methods, static fields, factory and base type. Lookups of
 * methods and statics start at the given type and follow the base links, so a derived entry hides
 * one of the same name further up.
 */
#include "engine/core/TypeRegistry.h"

namespace eng {

const Method* ComponentType::findMethod(std::string_view method) const
{
    for (const ComponentType* t = this; t; t = t->base) {
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

const StaticField* ComponentType::findStatic(std::string_view field) const
{
    for (const ComponentType* t = this; t; t = t->base) {
        auto it = t->statics.find(field);
        if (it != t->statics.end()) return &it->second;
    }
    return nullptr;
}

TypeRegistry::TypeRegistry()
{
    add<Component>();
    add<Behaviour>();
}

ComponentType& TypeRegistry::entry(const char* name)
{
    // The first request for a name creates its record. Records are held by pointer, so the
    // returned reference survives growth of the map.
    auto& slot = types_[name];
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        slot->name = name;
    }
    return *slot;
}

const ComponentType* TypeRegistry::find(std::string_view name) const
{
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const
{
    const ComponentType* t = find(name);
    // Gives null for an unknown name and for a type registered without a factory.
    return t && t->create ? t->create() : nullptr;
}

std::vector<std::string> TypeRegistry::typeNames() const
{
    std::vector<std::string> out;
    for (auto& [name, t] : types_) out.push_back(name);
    return out;
}

bool TypeRegistry::isA(std::string_view type, std::string_view base) const
{
    // A type counts as its own base; an unknown type matches nothing.
    for (const ComponentType* t = find(type); t; t = t->base)
        if (t->name == base) return true;
    return false;
}

void TypeRegistry::resetStatics() const
{
    // Inherited statics are reset through the record of the type that holds them.
    for (const auto& [name, type] : types_)
        for (const auto& [field, s] : type->statics) s.reset();
}

} // namespace eng
