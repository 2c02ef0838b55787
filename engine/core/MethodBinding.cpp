/*
 * Resolves a binding when it is invoked: the target's live components are looked up by type name
 * in the engine's registry, and the method is called on those whose type has it. Nothing is cached
 * between calls.
 */
#include "engine/core/MethodBinding.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

namespace eng {

MethodArg MethodBinding::argumentFor(ArgType type) const
{
    switch (type) {
    case ArgType::Int: return MethodArg(intArg);
    case ArgType::Float: return MethodArg(floatArg);
    case ArgType::Bool: return MethodArg(boolArg);
    case ArgType::String: return MethodArg(stringArg);
    case ArgType::Object: return MethodArg(objectArg.get());
    case ArgType::None: break;
    }
    return MethodArg();
}

int MethodBinding::invoke() const
{
    GameObject* go = target.get();
    // An unset method or an object outside a scene also ends here without a log entry; the engine
    // is reached only after this check.
    if (!go || method.empty() || !go->scene()) return 0;
    const TypeRegistry& types = go->engine().types();
    int receivers = 0;
    // Index loop: the call may add components to the target.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->isDestroyed()) continue;
        const ComponentType* t = types.find(c->typeName());
        const Method* m = t ? t->findMethod(method) : nullptr;
        if (!m) continue;
        // The slot is chosen per receiver. With intArg 2 and floatArg 0.5, an Int method gets 2
        // and a Float method on another component gets 0.5.
        m->call(*c, argumentFor(m->argType));
        ++receivers;
    }
    if (receivers == 0) logError("binding calls '" + method + "' but no component of '" + go->name() + "' has it");
    return receivers;
}

void MethodBinding::reflect(Reflector& r)
{
    r.field("target", target);
    r.field("method", method);
    r.field("intArg", intArg);
    r.field("floatArg", floatArg);
    r.field("boolArg", boolArg);
    r.field("stringArg", stringArg);
    r.field("objectArg", objectArg);
    // Comes last so that a loading reflector has already filled the fields the observer reads.
    if (auto* observer = dynamic_cast<MethodBindingObserver*>(&r)) observer->bindingVisited(*this);
}

} // namespace eng
