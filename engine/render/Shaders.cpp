/*
 * Holds the GLSL text of the world, shadow, outline, sky, billboard, UI and screen copy passes.
 * Vertex and fragment sources meet by matching in and out names, so a renamed varying must change
 * on both sides; the outline source takes kWorldVertex's outputs. Attributes carry no layout, so
 * their locations have to be bound by name before linking. LIGHTS and SHADOW_TAPS must be defined
 * ahead of the world fragment source. World lighting squares colours into linear light and takes
 * the root at the end, while the other passes work on stored values directly.
 */
#include "engine/render/Shaders.h"

namespace eng::Shaders {

// One world position feeds the screen, the shadow lookup and the fragment's light and fog
// distances. mat3 drops any translation from the normal matrix, and the normal's length is left to
// the fragment, as interpolation would change it anyway. vShadow stays in clip space: the fragment
// divides by w and maps -1..1 to 0..1, so 0 lands at 0.5, the middle of the map.
const char* const kWorldVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vShadow = uShadowViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Compiled per variant: LIGHTS (0 or 4 point/spot lights) and SHADOW_TAPS (0,
// 1 or 4). A software renderer pays for every loop and branch in every pixel,
// so what a frame does not use is not in its shader.
const char* const kWorldFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec2 uTexScale;
uniform vec4 uEmission;
uniform float uSmoothness;
uniform int uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFog;
uniform vec3 uCameraPos;
#if LIGHTS > 0
uniform vec4 uLightPos[LIGHTS];
uniform vec4 uLightColor[LIGHTS];
uniform vec4 uLightDir[LIGHTS];
#endif
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif

vec3 toLinear(vec3 c) { return c * c; }

float sunShadow() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    p.z -= uShadowTexel * 1.5;
    float lit;
#if SHADOW_TAPS == 1
    lit = texture(uShadowMap, p);
#else
    float o = uShadowTexel;
    lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z)));
#endif
    // Outside the map: lit.
    vec2 edge = step(vec2(0.0), p.xy) * step(p.xy, vec2(1.0));
    return mix(1.0, lit, edge.x * edge.y * step(p.z, 1.0));
#endif
}

void main() {
    vec4 base = vColor * uColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv * uTexScale);
    vec3 albedo = toLinear(base.rgb);
    vec3 color;
    vec3 toCamera = uCameraPos - vWorld;
    float dist = length(toCamera);
    if (uUnlit == 1) {
        color = albedo;
    } else {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float ndl = max(dot(n, -uSunDir), 0.0);
        float sun = ndl * sunShadow();
        // Blinn highlight with a cheap stand-in for pow (x / (k - k x + x)).
        float nh = max(dot(n, normalize(toCamera / max(dist, 1e-4) - uSunDir)), 0.0);
        float k = mix(8.0, 96.0, uSmoothness);
        float spec = nh / (k - k * nh + nh) * uSmoothness * 0.5;
        color = albedo * (ambient + uSunColor * sun) + uSunColor * (spec * sun);
#if LIGHTS > 0
        for (int i = 0; i < LIGHTS; ++i) {
            vec3 l = uLightPos[i].xyz - vWorld;
            float d2 = dot(l, l);
            l *= inversesqrt(max(d2, 1e-8));
            float fall = clamp(1.0 - d2 / (uLightPos[i].w * uLightPos[i].w), 0.0, 1.0);
            fall *= fall;
            float c = dot(-l, uLightDir[i].xyz);
            fall *= mix(1.0, smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.3), c), uLightColor[i].w);
            color += albedo * uLightColor[i].rgb * (fall * max(dot(n, l), 0.0));
        }
#endif
    }
    color += toLinear(uEmission.rgb) * uEmission.a;
    float fd = uFog.w * dist;
    color = mix(toLinear(uFog.rgb), color, exp(-fd * fd));
    fragColor = vec4(sqrt(max(color, vec3(0.0))), base.a);
}
)";

// Takes the model matrix first and the view-projection second, as kWorldVertex does for vShadow.
// Both must place a vertex alike, or the depths stored in the map would not match the depths
// compared with them.
const char* const kShadowVertex = R"(
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// The depth comes from gl_Position, not from this colour. No texture or alpha is read, so a
// transparent texel casts the same shadow as a solid one.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The rim is 0 where the surface faces the camera and 1 where it turns edge-on; abs gives back
// faces the same value. Facing parts get 0.25 of the alpha and 0.6 of the colour, edges get full
// alpha and 1.4 of the colour, and a rim of 0.5 gives 0.4375 and 1.0. uPulse scales the colour but
// not the alpha.
const char* const kOutlineFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform float uPulse;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    float rim = 1.0 - abs(dot(n, v));
    float glow = 0.25 + 0.75 * rim * rim;
    fragColor = vec4(uColor.rgb * (0.6 + 0.8 * rim) * uPulse, uColor.a * glow);
}
)";

// Needs a draw of three vertices and no attributes: ids 0, 1 and 2 become (-1,-1), (3,-1) and
// (-1,3), a triangle that covers the whole screen. With z equal to w the depth is exactly 1.0, so
// over a depth buffer cleared to 1 the test must accept equal values or no sky appears.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray is linear across the screen; only its length needs per-pixel work.
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// r2 is the fourth root of a and r8 the eighth, so the gradient follows a^0.625 above the horizon
// and a^0.375 below it. The haze is t^10, and the glow sums s^48 and s^6. Adding 0.08 to h keeps
// the cloud projection finite at the horizon. A cover of 0.5 makes clouds fade in as n goes from
// 0.5 to 0.8. The last step removes sun disc and glow where h is below -0.05.
const char* const kSkyFragment = R"(
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunTo;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform vec4 uFog;
uniform sampler2D uClouds;
uniform vec4 uCloud;        // rgb colour, cover
uniform vec2 uCloudOffset;
void main() {
    vec3 dir = normalize(vDir);
    float h = dir.y;
    // Powers as square roots and products: pow is a log and an exp per pixel in software.
    float a = abs(h), r2 = sqrt(sqrt(a)), r8 = sqrt(r2);
    vec3 color = h > 0.0 ? mix(uHorizon, uZenith, sqrt(a) * r8) : mix(uHorizon, uGround, r2 * r8);
    if (uCloud.w > 0.0 && h > 0.0) {
        // A cloud layer overhead: the noise projected on a plane, thinning to the horizon.
        vec2 uv = dir.xz / (h + 0.08) * 0.12 + uCloudOffset;
        float n = (texture(uClouds, uv).r - 0.5) * 2.6 + 0.5;
        float cover = smoothstep(1.0 - uCloud.w, 1.3 - uCloud.w, n) * smoothstep(0.0, 0.12, h);
        // Thick parts darker underneath, thin edges bright where the sun shines through.
        vec3 cloud = uCloud.rgb * mix(0.72, 1.0, clamp(1.6 - n, 0.0, 1.0));
        color = mix(color, cloud, cover * 0.9);
    }
    // Haze: the fog colour gathers near the horizon.
    float t = 1.0 - a, t2 = t * t, t4 = t2 * t2;
    float haze = t4 * t4 * t2 * clamp(uFog.w * 250.0, 0.0, 0.8);
    color = mix(color, uFog.rgb, haze);
    float s = dot(dir, uSunTo);
    float disc = smoothstep(uSunCos, mix(uSunCos, 1.0, 0.25), s);
    float s1 = max(s, 0.0), s2 = s1 * s1, s4 = s2 * s2, s16 = s4 * s4 * s4 * s4;
    float glow = s16 * s16 * s16 * 0.35 + s4 * s2 * 0.12;
    color += uSunColor * (disc * 1.5 + glow) * step(-0.05, h);
    fragColor = vec4(color, 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix. The fog distance is measured at
// the corners and interpolated, which saves a length per pixel but is only approximate across a
// long quad.
const char* const kBillboardVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out float vDist;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDist = length(aPosition - uCameraPos);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Additive sprites fade towards black, because mixing in the fog colour would add that colour to
// the picture again. Others fade to the fog colour and keep their alpha. The falloff matches the
// world shader's: a density of 0.01 at distance 100 gives exp(-1), about 0.37 of the sprite's own
// colour.
const char* const kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDist;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uFog;
uniform int uAdditive;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float fd = uFog.w * vDist;
    float fog = exp(-fd * fd);
    if (uAdditive == 1) c.rgb *= fog;
    else c.rgb = mix(uFog.rgb, c.rgb, fog);
    fragColor = c;
}
)";

// Positions are pixels, so x 480 on a 1920 wide screen becomes -0.5; y is not flipped, so 0 is the
// bottom of clip space. aParams must be equal on all vertices of a primitive, or interpolation
// would blend its shape settings. For shapes, x near 1 is a rounded box, near 3 the outside of a
// circle, above 4.5 a ring, and other values a plain fill. A pixel exactly on a rounded box's edge
// has d = 0 and so half coverage.
const char* const kUiVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec4 aParams;
uniform vec2 uScreen;
#if defined(UI_TEXT)
uniform vec2 uAtlas;  // text comes in font atlas texels: the atlas grows under them
#endif
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
#if defined(UI_TEXT)
    vUv = aUv / uAtlas;
#else
    vUv = aUv;
#endif
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compiled once per kind of primitive (UI_SHAPES, UI_IMAGES, UI_TEXT): what a
// batch does not draw is not in its shader.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
out vec4 fragColor;
#if defined(UI_IMAGES)
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
#elif defined(UI_TEXT)
uniform sampler2D uFont;
void main() {
    float d = texture(uFont, vUv).r;
    // fwidth collapses on the ridge of a stroke thinner than a pixel (the field
    // rises then falls across the quad), which made the edge hard and the stroke
    // vanish; the field's known change per screen pixel (params.w) is the floor.
    float w = max(fwidth(d), vParams.w) * 0.75 + vParams.z;
    float edge = 0.5 - vParams.y;
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(edge - w, edge + w, d));
}
#else
void main() {
    // uv is the offset from the shape's centre in pixels.
    float a = 1.0;
    if (vParams.x > 0.5 && vParams.x < 1.5) {
        // Rounded box: half size in params.yz, corner radius in params.w.
        vec2 q = abs(vUv) - vParams.yz + vParams.w;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
        a = clamp(0.5 - d, 0.0, 1.0);
    } else if (vParams.x > 2.5 && vParams.x < 3.5) {
        // Outside of a circle of radius params.y.
        a = clamp(length(vUv) - vParams.y + 0.5, 0.0, 1.0);
    } else if (vParams.x > 4.5) {
        // Between circles of radius params.y and params.z.
        float r = length(vUv);
        a = clamp(r - vParams.y + 0.5, 0.0, 1.0) * clamp(vParams.z - r + 0.5, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
#endif
)";

// Three vertices without attributes make one oversized triangle. vUv runs from 0 to 2 over it,
// which leaves 0 to 1 across the visible part.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The target must match uScene's size pixel for pixel, since gl_FragCoord picks the texel, and
// uScene needs linear filtering for the last two reads to blend. Clamping keeps neighbours inside
// the texture, where texelFetch is defined. Pixels of low contrast leave early; the 0.05 floor
// rules while lMax is under 0.4. With bright texels above (1) and dark below (0), dir is (-2, 0),
// scaled by 16 and clamped to -4, so the reads fall two thirds of a texel to each side along the
// edge.
const char* const kPostFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // Exact texel reads for the edge test: no filtering to pay for.
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 hi = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    float lNW = luma(texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), hi), 0).rgb);
    float lNE = luma(texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), hi), 0).rgb);
    float lSW = luma(texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), hi), 0).rgb);
    float lSE = luma(texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), hi), 0).rgb);
    float lM = luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.05, lMax * 0.125)) { fragColor = vec4(m, 1.0); return; }
    // Blend along the edge: two filtered reads across it.
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-4.0), vec2(4.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb + texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
    fragColor = vec4(a, 1.0);
}
)";

// Two triangles over uDst (normalised device x0, y0, x1, y1) reading uSrc
// (texture x0, y0, x1, y1): a screen-aligned rectangle with a bare texture
// read is what a software renderer copies and scales on its fast path.
const char* const kCopyVertex = R"(
uniform vec4 uDst;
uniform vec4 uSrc;
out vec2 vUv;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                    vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
    vec2 c = corners[gl_VertexID];
    vUv = mix(uSrc.xy, uSrc.zw, c);
    gl_Position = vec4(mix(uDst.xy, uDst.zw, c), 0.0, 1.0);
}
)";

// Scaling quality comes from the filter set on uScene. Alpha passes through unchanged, whereas
// kPostFragment writes 1.
const char* const kCopyFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
void main() { fragColor = texture(uScene, vUv); }
)";

} // namespace eng::Shaders
