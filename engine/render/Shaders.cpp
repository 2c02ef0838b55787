#include "engine/render/Shaders.h"

namespace eng::Shaders {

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
uniform int uLightCount;
uniform vec4 uLightPos[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightDir[4];
uniform sampler2DShadow uShadowMap;
uniform int uShadowTaps;
uniform float uShadowTexel;

vec3 toLinear(vec3 c) { return c * c; }

float sunShadow(vec3 n) {
    if (uShadowTaps == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Slope-scaled bias: grazing surfaces need more to avoid acne.
    float ndl = clamp(dot(n, -uSunDir), 0.0, 1.0);
    p.z -= uShadowTexel * (0.6 + 1.5 * sqrt(1.0 - ndl * ndl) / max(ndl, 0.2));
    if (uShadowTaps == 1) return texture(uShadowMap, p);
    float sum = 0.0;
    float r = uShadowTaps == 4 ? 0.5 : 1.0;
    int n1 = uShadowTaps == 4 ? 2 : 3;
    for (int y = 0; y < n1; ++y)
        for (int x = 0; x < n1; ++x) {
            vec2 o = (vec2(float(x), float(y)) - float(n1 - 1) * 0.5) * 2.0 * r * uShadowTexel;
            sum += texture(uShadowMap, vec3(p.xy + o, p.z));
        }
    return sum / float(n1 * n1);
}

void main() {
    vec4 base = vColor * uColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv * uTexScale);
    vec3 albedo = toLinear(base.rgb);
    vec3 color;
    float dist = length(uCameraPos - vWorld);
    if (uUnlit == 1) {
        color = albedo;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = (uCameraPos - vWorld) / max(dist, 1e-4);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float ndl = max(dot(n, -uSunDir), 0.0);
        float shadow = ndl > 0.0 ? sunShadow(n) : 1.0;
        vec3 h = normalize(v - uSunDir);
        float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uSmoothness)) * uSmoothness;
        color = albedo * (ambient + uSunColor * ndl * shadow) + uSunColor * spec * ndl * shadow * 0.5;
        for (int i = 0; i < 4; ++i) {
            if (i >= uLightCount) break;
            vec3 l = uLightPos[i].xyz - vWorld;
            float d = length(l);
            l /= max(d, 1e-4);
            float fall = clamp(1.0 - pow(d / uLightPos[i].w, 2.0), 0.0, 1.0);
            fall *= fall;
            if (uLightColor[i].w > 0.5) {
                float c = dot(-l, uLightDir[i].xyz);
                fall *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.3), c);
            }
            color += albedo * uLightColor[i].rgb * fall * max(dot(n, l), 0.0);
        }
    }
    color += toLinear(uEmission.rgb) * uEmission.a;
    float fd = uFog.w * dist;
    color = mix(toLinear(uFog.rgb), color, exp(-fd * fd));
    fragColor = vec4(sqrt(max(color, vec3(0.0))), base.a);
}
)";

const char* const kShadowVertex = R"(
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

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
void main() {
    vec3 dir = normalize(vDir);
    float h = dir.y;
    vec3 color = h > 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6)) : mix(uHorizon, uGround, pow(-h, 0.35));
    // Haze: the fog colour gathers near the horizon.
    float haze = pow(1.0 - abs(h), 10.0) * clamp(uFog.w * 250.0, 0.0, 0.8);
    color = mix(color, uFog.rgb, haze);
    float s = dot(dir, uSunTo);
    float disc = smoothstep(uSunCos, mix(uSunCos, 1.0, 0.25), s);
    float glow = pow(max(s, 0.0), 48.0) * 0.35 + pow(max(s, 0.0), 6.0) * 0.12;
    color += uSunColor * (disc * 1.5 + glow) * step(-0.05, h);
    fragColor = vec4(color, 1.0);
}
)";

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

const char* const kUiVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2D uFont;
void main() {
    int mode = int(vParams.x + 0.5);
    if (mode == 0) {
        fragColor = texture(uTexture, vUv) * vColor;
    } else if (mode == 1) {
        // Rounded box: uv is the offset from the centre in pixels.
        vec2 q = abs(vUv) - vParams.yz + vParams.w;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
        fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
    } else if (mode == 2) {
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.004) + vParams.z;
        float edge = 0.5 - vParams.y;
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(edge - w, edge + w, d));
    } else if (mode == 3) {
        // Outside of a circle of radius params.y around the origin of uv.
        float d = length(vUv) - vParams.y;
        fragColor = vec4(vColor.rgb, vColor.a * clamp(d + 0.5, 0.0, 1.0));
    } else {
        fragColor = vColor;
    }
}
)";

const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kPostFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform int uFxaa;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uScene, vUv).rgb;
    if (uFxaa == 0) { fragColor = vec4(m, 1.0); return; }
    vec3 nw = texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 ne = texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    vec3 sw = texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 se = texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    float lNW = luma(nw), lNE = luma(ne), lSW = luma(sw), lSE = luma(se), lM = luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.04, lMax * 0.12)) { fragColor = vec4(m, 1.0); return; }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lB = luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

} // namespace eng::Shaders
