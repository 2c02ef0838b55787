/*
 * Edits one line of UTF-8 text from typed characters and named keys. caret_ and anchor_ are byte
 * offsets into text_ and mark the two ends of the selection; awake brings the authored text within
 * the rules before editing starts. Typing, pasting, cutting and deleting all go through
 * replaceSelection, while setText swaps the whole text; both end in changed, which refreshes the
 * visuals and then calls the bindings. Typed text and keys are ignored unless the field is focused
 * and usable.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBinding.h"

#include <algorithm>

namespace eng {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so counting or stopping at the
// other bytes works in whole characters.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `n` characters of UTF-8 text.
std::string_view firstCharacters(std::string_view s, size_t n)
{
    size_t i = 0, count = 0;
    while (i < s.size()) {
        if (!continuation(s[i])) {
            // Stops on the first byte of the character after the last wanted one, so the cut never
            // splits a sequence: two characters of "aéb" end at byte 3, after both bytes of é.
            if (count == n) break;
            ++count;
        }
        ++i;
    }
    return s.substr(0, i);
}

bool space(char c) { return c == ' '; }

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

std::string InputField::printable(std::string_view utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t n = utf8::sequenceAt(utf8, i);
        if (n == 0) {
            ++i;  // a stray or cut-off byte: skip it and look for the next character
            continue;
        }
        if (lead == '\t' || lead == '\n') {
            out += ' ';  // a pasted line break or tab parts words on the one line
            ++i;
            continue;
        }
        // C1 controls are encoded as C2 80 to C2 9F, so C2 85 is dropped while C2 A0, a no-break
        // space, stays.
        const bool control = (n == 1 && (lead < 0x20 || lead == 0x7f)) ||
                             (n == 2 && lead == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0);  // C1 controls
        if (!control) out.append(utf8.substr(i, n));
        i += n;
    }
    return out;
}

std::string InputField::fitted(std::string_view text) const
{
    std::string clean = printable(text);
    // The limit is applied after cleaning, so dropped bytes do not use up any of it.
    return characterLimit > 0 ? std::string(firstCharacters(clean, size_t(characterLimit))) : clean;
}

void InputField::awake()
{
    // Reflection writes text_ directly, so the authored text is cleaned and cut here, without
    // calling onValueChanged.
    text_ = fitted(text_);
    caret_ = anchor_ = text_.size();
    show();
}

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
    std::string next = fitted(text);
    // The caret goes to the end even when the text is the same; only the notification is skipped,
    // which also ends the recursion if a handler sets the same text again.
    caret_ = anchor_ = next.size();
    if (next == text_) return;
    text_ = std::move(next);
    changed();
}

std::pair<size_t, size_t> InputField::selection() const
{
    return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

std::string InputField::selectedText() const
{
    auto [from, to] = selection();
    return text_.substr(from, to - from);
}

void InputField::focusGained()
{
    focused_ = true;
    caret_ = anchor_ = text_.size();
}

void InputField::focusLost()
{
    // Clearing focused_ before the call keeps a second focusLost, even one made from a handler,
    // from sending onEndEdit twice.
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    MethodArg arg(text_);
    UIBinding::invoke(onEndEdit, *this, "onEndEdit", &arg);
}

void InputField::replaceSelection(std::string_view insert)
{
    auto [from, to] = selection();
    std::string clean = printable(insert);
    if (characterLimit > 0) {
        // Selected characters are about to go, so they do not count against the limit: with a
        // limit of 10, 8 characters and 3 of them selected, kept is 5 and room is 5.
        const size_t kept = characterCount(text_) - characterCount(std::string_view(text_).substr(from, to - from));
        // The comparison guards the unsigned subtraction, which would wrap to a huge room if the
        // kept text already exceeded the limit.
        const size_t room = size_t(characterLimit) > kept ? size_t(characterLimit) - kept : 0;
        clean = std::string(firstCharacters(clean, room));
    }
    // With nothing to insert or remove, the bindings are not called. An empty insert over a
    // selection still goes on, which is how deletion works.
    if (clean.empty() && from == to) return;
    text_.replace(from, to - from, clean);
    caret_ = anchor_ = from + clean.size();
    changed();
}

size_t InputField::previousCharacter(size_t at) const
{
    if (at == 0) return 0;
    --at;
    while (at > 0 && continuation(text_[at])) --at;
    return at;
}

size_t InputField::nextCharacter(size_t at) const
{
    if (at >= text_.size()) return text_.size();
    ++at;
    while (at < text_.size() && continuation(text_[at])) ++at;
    return at;
}

// Skips spaces first, then the word before them: from the end of "one two  " it passes 7 and stops
// at 4. Comparing single bytes is enough, since a space never occurs inside a multi-byte
// character.
size_t InputField::previousWord(size_t at) const
{
    while (at > 0 && space(text_[at - 1])) --at;
    while (at > 0 && !space(text_[at - 1])) --at;
    return at;
}

size_t InputField::nextWord(size_t at) const
{
    while (at < text_.size() && !space(text_[at])) ++at;
    while (at < text_.size() && space(text_[at])) ++at;
    return at;
}

void InputField::textTyped(std::string_view utf8)
{
    if (!focused_ || !usable() || utf8.empty()) return;
    replaceSelection(utf8);
}

void InputField::keyTyped(std::string_view key)
{
    if (!focused_ || !usable()) return;
    // Strips the prefix from key when present, so the comparisons below see the bare name. The
    // order is fixed: "ctrl+" has to come before "shift+".
    auto modifier = [&](std::string_view prefix) {
        if (!key.starts_with(prefix)) return false;
        key.remove_prefix(prefix.size());
        return true;
    };
    const bool ctrl = modifier("ctrl+");
    const bool shift = modifier("shift+");
    const bool selecting = caret_ != anchor_;
    // With shift held the anchor stays behind, so the selection stretches from it to the new
    // caret.
    auto moveTo = [&](size_t at) {
        caret_ = at;
        if (!shift) anchor_ = at;
    };
    Clipboard* clipboard = nullptr;
    if (Platform* platform = engine().system<Platform>()) clipboard = &platform->clipboard();

    if (key == "left") {
        // Without shift a selection collapses to its start before the caret moves on.
        if (selecting && !shift && !ctrl) moveTo(selection().first);
        else moveTo(ctrl ? previousWord(caret_) : previousCharacter(caret_));
    } else if (key == "right") {
        if (selecting && !shift && !ctrl) moveTo(selection().second);
        else moveTo(ctrl ? nextWord(caret_) : nextCharacter(caret_));
    } else if (key == "home") {
        moveTo(0);
    } else if (key == "end") {
        moveTo(text_.size());
    } else if (key == "backspace" || key == "delete") {
        if (!selecting) {
            const bool back = key == "backspace";
            // With no selection, the anchor is moved over the neighbouring character or word to
            // make one, and replaceSelection removes it. At the end of the text in that direction
            // both ends stay equal and nothing happens.
            anchor_ = back ? (ctrl ? previousWord(caret_) : previousCharacter(caret_))
                           : (ctrl ? nextWord(caret_) : nextCharacter(caret_));
        }
        replaceSelection("");
    } else if (ctrl && key == "a") {
        anchor_ = 0;
        caret_ = text_.size();
    } else if (ctrl && (key == "c" || key == "x")) {
        // Without a clipboard a cut stops here too, so the text is not removed with no copy kept.
        if (!selecting || !clipboard) return;
        clipboard->setText(selectedText());
        if (key == "x") replaceSelection("");
    } else if (ctrl && key == "v") {
        if (clipboard) replaceSelection(clipboard->text());
    }
}

} // namespace eng
