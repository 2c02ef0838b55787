/*
 * Enters the UI components into the type registry, one add call per type.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShowForInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextForInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

namespace eng {

void registerUITypes(TypeRegistry& types)
{
    // A base goes in ahead of the types built on it: Widget, for one, comes before
    // VirtualJoystick, which names it as its base in TM_COMPONENT. A new type belongs below its
    // own base.
    types.add<Canvas>();
    types.add<RectTransform>();
    types.add<Graphic>();
    types.add<Text>();
    types.add<Image>();
    types.add<Widget>();
    types.add<Selectable>();
    types.add<Button>();
    types.add<HoldButton>();
    types.add<Slider>();
    types.add<Toggle>();
    types.add<ToggleGroup>();
    types.add<ScrollRect>();
    types.add<InputField>();
    types.add<VirtualJoystick>();
    types.add<ShowForInput>();
    types.add<TextForInput>();
}

} // namespace eng
