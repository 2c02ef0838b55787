#pragma once
// A one-line text entry. Pressing it takes the keyboard focus; typed text is
// appended (up to characterLimit characters, 0 for no limit), Backspace
// removes the last character, and Return, Enter or a press elsewhere ends the
// edit, which calls onEndEdit with the text. The text is shown through
// textComponent; the placeholder graphic shows while the text is empty.
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace eng {


class InputField : public Selectable {
    TM_COMPONENT(InputField, eng::Selectable)
public:
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    std::vector<MethodBinding> onValueChanged;
    std::vector<MethodBinding> onEndEdit;

    void reflect(Reflector& r) override;
    void awake() override;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) and calls onValueChanged if it changed.
    void setText(const std::string& text);
    bool isFocused() const { return focused_; }

    static void registerMethods(MethodTable<InputField>& m) { m.add("setText", &InputField::setText); }

    bool wantsFocus() const override { return true; }
    void focusGained() override;
    void focusLost() override;
    void textTyped(std::string_view utf8) override;
    void keyTyped(std::string_view key) override;

    // Characters (not bytes) of UTF-8 text.
    static size_t characterCount(std::string_view utf8);

private:
    void changed();
    void show();

    std::string text_;
    bool focused_ = false;
};

} // namespace eng
