#pragma once
// A one-line text entry. Pressing it takes the keyboard focus with the caret
// after the text. Typed and pasted text replaces the selection or goes in at
// the caret, up to characterLimit characters (0 for no limit; characters, not
// bytes), without control characters or broken UTF-8. Keys (keyTyped, with
// "ctrl+" and "shift+" in front as held):
//   left, right (ctrl: by word), home, end    move the caret; shift selects
//   backspace, delete                          remove the selection or one character
//   ctrl+a  select all   ctrl+c copy   ctrl+x cut   ctrl+v paste   (the platform's clipboard)
// Return, Enter, the back key or a press elsewhere ends the edit, which calls
// onEndEdit with the text. The text is shown through textComponent; the
// placeholder graphic shows while the text is empty.
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>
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
    // Replaces the text (its printable characters, cut to the limit), puts the
    // caret after it and calls onValueChanged if it changed.
    void setText(const std::string& text);
    bool isFocused() const { return focused_; }

    // Byte offsets into text(), on character boundaries: the caret, and the
    // selection from its start to its end (equal when nothing is selected).
    size_t caret() const { return caret_; }
    std::pair<size_t, size_t> selection() const;
    std::string selectedText() const;

    static void registerMethods(MethodTable<InputField>& m) { m.add("setText", &InputField::setText); }

    bool wantsFocus() const override { return true; }
    void focusGained() override;
    void focusLost() override;
    void textTyped(std::string_view utf8) override;
    void keyTyped(std::string_view key) override;

    // Characters (not bytes) of UTF-8 text.
    static size_t characterCount(std::string_view utf8);
    // The text's whole, printable characters: control characters and
    // malformed UTF-8 sequences are dropped.
    static std::string printable(std::string_view utf8);

private:
    void changed();
    void show();
    std::string fitted(std::string_view text) const;
    // The selection replaced by as much of `insert` as the limit leaves room for.
    void replaceSelection(std::string_view insert);
    size_t previousCharacter(size_t at) const;
    size_t nextCharacter(size_t at) const;
    size_t previousWord(size_t at) const;
    size_t nextWord(size_t at) const;

    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;  // the selection's other end
    bool focused_ = false;
};

} // namespace eng
