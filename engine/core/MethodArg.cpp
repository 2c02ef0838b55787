/*
 * Converts the one value held by a MethodArg to the type a method wants. Each conversion tests the
 * variant's alternatives in turn and falls back to zero, false, empty text or null when none fits,
 * so callers get no exception from unparsable text.
 */
#include "engine/core/MethodArg.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

namespace eng {

int MethodArg::asInt() const
{
    if (auto* i = std::get_if<int>(&value)) return *i;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&value)) return int(*f);
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&value)) {
        // Parses a leading number, so "12px" gives 12; text without one, or out of int range,
        // throws and becomes 0.
        try { return std::stoi(*s); } catch (...) { return 0; }
    }
    return 0;
}

float MethodArg::asFloat() const
{
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int>(&value)) return float(*i);
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&value)) {
        try { return std::stof(*s); } catch (...) { return 0.0f; }
    }
    return 0.0f;
}

bool MethodArg::asBool() const
{
    if (auto* b = std::get_if<bool>(&value)) return *b;
    if (auto* i = std::get_if<int>(&value)) return *i != 0;
    if (auto* f = std::get_if<float>(&value)) return *f != 0.0f;
    // Exact match, so "True" and "2" are false although the int 2 is true.
    if (auto* s = std::get_if<std::string>(&value)) return *s == "true" || *s == "1";
    return false;
}

std::string MethodArg::asString() const
{
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return FormatFloat(*f);
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    // A destroyed target gives empty text.
    if (auto* o = std::get_if<Ref<GameObject>>(&value)) return *o ? (*o)->name() : "";
    return "";
}

GameObject* MethodArg::asObject() const
{
    if (auto* o = std::get_if<Ref<GameObject>>(&value)) return o->get();
    return nullptr;
}

} // namespace eng
