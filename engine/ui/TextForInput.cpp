/*
 * Keeps a label's wording in step with the active input device, choosing again on enable and in
 * every late update.
 */
#include "engine/ui/TextForInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace eng {

void TextForInput::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("keyboardMouse", keyboardMouse);
    r.field("pad", pad);
}

void TextForInput::awake()
{
    label_ = gameObject().getComponent<Text>();
    if (label_) own_ = written_ = label_->text;
}

void TextForInput::apply()
{
    if (!label_) return;
    // A label text other than the one last written came from elsewhere, so it is adopted first;
    // otherwise the write below would lose it.
    if (label_->text != written_) own_ = label_->text;
    const Input* input = engine().system<Input>();
    const InputDevice device = input ? input->activeDevice() : InputDevice::Touch;
    const std::string& wording = device == InputDevice::KeyboardMouse ? keyboardMouse
                                 : device == InputDevice::Pad         ? pad
                                                                      : own_;
    written_ = wording.empty() ? own_ : wording;
    label_->text = written_;
}

} // namespace eng
