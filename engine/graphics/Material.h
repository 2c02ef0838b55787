#pragma once
// How a surface looks: colour, tint, texture, emission and blending. Used as
// an asset (content/materials/NAME.json, shared by path) and as inline fields
// of a renderer. Properties are also reachable by their shader names, as
// effect code expects: setColor("_Color", c), setColor("_TintColor", c),
// setColor("_EmissionColor", c), setTexture("_MainTex", path).
#include "engine/core/Reflector.h"
#include "engine/math/MathTypes.h"

#include <string>
#include <string_view>

namespace eng {

class Material {
public:
    Color color{1, 1, 1, 1};
    Color tintColor{1, 1, 1, 1};          // multiplies colour; particles and glass use it
    AssetPath mainTexture;                 // empty: white
    Vec2 textureScale{1, 1};               // repeats per mesh uv unit
    Color emission{0, 0, 0, 0};            // added after lighting (rgb times a)
    float smoothness = 0.2f;               // specular highlight strength
    bool unlit = false;
    bool transparent = false;              // alpha blended, drawn after opaque
    bool additive = false;                 // added to what is behind (glows, flashes)
    bool doubleSided = false;

    void reflect(Reflector& r);

    // Shader-style property access. Unknown names return false and change nothing.
    bool setColor(std::string_view property, const Color& c);
    bool getColor(std::string_view property, Color& out) const;
    Color getColor(std::string_view property) const;
    bool setTexture(std::string_view property, const std::string& path);
    bool hasProperty(std::string_view property) const;

    // The colour the renderer multiplies into the vertex colour.
    Color finalColor() const { return color * tintColor; }
    bool isBlended() const { return transparent || additive; }
};

} // namespace eng
