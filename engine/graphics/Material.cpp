/*
 * Maps shader property names onto plain fields, so code that speaks in names and code that uses
 * the fields see the same values. The names are compared exactly, case included. Each accessor has
 * its own list of names, so a new property has to be added to the setter, the getter and
 * hasProperty() together.
 */
#include "engine/graphics/Material.h"

namespace eng {

void Material::reflect(Reflector& r)
{
    r.field("color", color);
    r.field("tintColor", tintColor);
    r.field("mainTexture", mainTexture);
    r.field("textureScale", textureScale);
    r.field("emission", emission);
    r.field("smoothness", smoothness);
    r.field("unlit", unlit);
    r.field("transparent", transparent);
    r.field("additive", additive);
    r.field("doubleSided", doubleSided);
}

bool Material::setColor(std::string_view property, const Color& c)
{
    if (property == "_Color") color = c;
    else if (property == "_TintColor") tintColor = c;
    else if (property == "_EmissionColor") emission = c;
    else return false;
    return true;
}

bool Material::getColor(std::string_view property, Color& out) const
{
    if (property == "_Color") out = color;
    else if (property == "_TintColor") out = tintColor;
    else if (property == "_EmissionColor") out = emission;
    else return false;
    return true;
}

Color Material::getColor(std::string_view property) const
{
    Color c = Colors::White;
    // The bool result can be dropped because an unknown name leaves c untouched, so the caller
    // gets white.
    getColor(property, c);
    return c;
}

bool Material::setTexture(std::string_view property, const std::string& path)
{
    if (property != "_MainTex") return false;
    mainTexture.path = path;
    return true;
}

bool Material::hasProperty(std::string_view property) const
{
    return property == "_Color" || property == "_TintColor" || property == "_EmissionColor" || property == "_MainTex";
}

} // namespace eng
