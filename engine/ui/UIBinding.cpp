/*
 * Resolves a binding when the event fires: from the target object to its components, then through
 * the type registry to a method of the bound name. Each live component that has the method is
 * called, so one binding can reach several receivers.
 */
#include "engine/ui/UIBinding.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Widget.h"

namespace eng {

int UIBinding::invoke(const MethodBinding& b, const Widget& widget, const char* event, const MethodArg* value)
{
    GameObject* go = b.target.get();
    // An unset binding, or a target that is gone or in no scene, returns 0 without reaching the
    // error below.
    if (!go || !b.isSet() || !go->scene()) return 0;
    const TypeRegistry& types = go->engine().types();
    int receivers = 0;
    // Index loop: the call may add components to the target.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->isDestroyed()) continue;
        const ComponentType* t = types.find(c->typeName());
        const Method* m = t ? t->findMethod(b.method) : nullptr;
        if (!m) continue;
        m->call(*c, value ? *value : b.argumentFor(m->argType));
        ++receivers;
    }
    // Only a live target without a matching method gets here.
    if (receivers == 0)
        logError("UI '" + widget.path() + "' " + event + ": no component of '" + Widget::pathOf(*go) +
                 "' has a method '" + b.method + "'");
    return receivers;
}

void UIBinding::invoke(const std::vector<MethodBinding>& bindings, const Widget& widget, const char* event,
                       const MethodArg* value)
{
    // A copy: a handler may change the widget's bindings or destroy it.
    std::vector<MethodBinding> calls = bindings;
    for (const MethodBinding& b : calls) invoke(b, widget, event, value);
}

} // namespace eng
