#pragma once
// GLSL sources of the scene renderer and the 2D painter, written once for both targets (the
// version line is added per target by ShaderProgram): GLSL 3.30 core and GLSL ES 3.00 share
// everything used here.

namespace platform::shaders {

// The sky gradient and distance fog, put before the fragment shaders that use them.
extern const char* const kSkyAndFog;

// Lit, unlit and glass surfaces, instanced (per-instance model matrix and tint).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Gradient sky behind everything, drawn as one full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particle quads, instanced.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Textured, coloured triangles in world or screen space (lines, sprites, lens flares).
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// The 2D painter: coloured or textured quads with rounded corners and soft edges.
extern const char* const kPainterVertex;
extern const char* const kPainterFragment;

}  // namespace platform::shaders
