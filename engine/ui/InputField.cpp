/*
 * Keeps the field's text and edits it at its end: typed characters are appended through setText,
 * which applies the limit, and backspace cuts the last one off. Both ways end in changed(), which
 * refreshes the visible text before it calls the bindings. Keys and text count only between
 * focusGained and focusLost.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIBinding.h"

namespace eng {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `n` characters of UTF-8 text.
std::string_view firstCharacters(std::string_view s, size_t n)
{
    size_t i = 0, count = 0;
    while (i < s.size()) {
        if (!continuation(s[i])) {
            // Stops at the first byte of the next character, so none is split: two characters of
            // "aéb" are three bytes.
            if (count == n) break;
            ++count;
        }
        ++i;
    }
    return s.substr(0, i);
}

} // namespace

void InputField::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("text", text_);
    r.field("characterLimit", characterLimit);
    r.field("textComponent", textComponent);
    r.field("placeholder", placeholder);
    r.field("onValueChanged", onValueChanged);
    r.field("onEndEdit", onEndEdit);
}

size_t InputField::characterCount(std::string_view utf8)
{
    size_t n = 0;
    for (char c : utf8) n += continuation(c) ? 0 : 1;
    return n;
}

void InputField::awake() { show(); }

void InputField::show()
{
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::changed()
{
    show();
    MethodArg arg(text_);
    UIBinding::invoke(onValueChanged, *this, "onValueChanged", &arg);
}

void InputField::setText(const std::string& text)
{
    std::string next(characterLimit > 0 ? firstCharacters(text, size_t(characterLimit)) : std::string_view(text));
    // Typing at the limit ends here too, so no binding hears of it.
    if (next == text_) return;
    text_ = std::move(next);
    changed();
}

void InputField::focusGained() { focused_ = true; }

void InputField::focusLost()
{
    // Reports an edit once, even if the loss is signalled again.
    if (!focused_) return;
    focused_ = false;
    MethodArg arg(text_);
    UIBinding::invoke(onEndEdit, *this, "onEndEdit", &arg);
}

void InputField::textTyped(std::string_view utf8)
{
    if (!focused_ || !usable() || utf8.empty()) return;
    std::string next = text_;
    // The unsigned comparison lets through UTF-8 bytes above 0x7f, which a signed char holds as
    // negative.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) next += c;  // no control characters
    setText(next);
}

void InputField::keyTyped(std::string_view key)
{
    if (!focused_ || !usable()) return;
    if (key == "backspace" && !text_.empty()) {
        // Steps back to the character's first byte, so a two-byte é goes whole.
        size_t end = text_.size() - 1;
        while (end > 0 && continuation(text_[end])) --end;
        text_.erase(end);
        changed();
    }
}

} // namespace eng
