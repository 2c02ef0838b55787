#pragma once
// GLSL sources shared by OpenGL 3.3 core and OpenGL ES 3.0; the version line
// is prepended at compile time (GlApi::shaderHeader).
namespace eng::Shaders {

// Lit world geometry: sun with PCF shadows, point/spot lights, hemispheric ambient, fog.
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// Depth only, for the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Marked renderers drawn through walls with a rim glow.
extern const char* const kOutlineFragment;
// Gradient sky with a sun disc, one full-screen triangle at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particles and tracer lines, built on the CPU in world space.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
// The 2D layer: images, nine-slices, rounded shapes, distance-field text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// Puts the 3D picture on screen through FXAA.
extern const char* const kPostVertex;
extern const char* const kPostFragment;
// Puts the 3D picture on screen as it is, scaled to the window.
extern const char* const kCopyVertex;
extern const char* const kCopyFragment;

} // namespace eng::Shaders
