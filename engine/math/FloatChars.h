#pragma once
// Float to text and back, the same on every toolchain: the browser's libc++
// has no floating-point std::to_chars or std::from_chars, and save data, scene
// files and labels must read and print alike on the desktop and in the page.
// The behaviour is the standard one: the shortest text that reads back as the
// same float, and the strict number syntax (no leading '+' or white space).
#include <charconv>

namespace eng {

// As std::to_chars(first, last, value, format) without a precision.
// chars_format::hex is not offered (nothing here writes it).
std::to_chars_result toChars(char* first, char* last, float value,
                             std::chars_format format = std::chars_format::general);

// As std::from_chars(first, last, value) with chars_format::general: the
// longest prefix that is a number is read; out of range leaves value alone.
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

} // namespace eng
