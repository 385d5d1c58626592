#pragma once
// The bodies of the 3D pass's shaders (the version line is added when they
// are compiled). Vertex inputs are laid out by the GlMesh and the instance
// records of the scene renderer.

namespace rs::shaders {

// Attribute locations shared by the mesh buffers and the instance records.
inline constexpr int kPosition = 0;
inline constexpr int kNormal = 1;
inline constexpr int kUv = 2;
inline constexpr int kModel = 3;         // four columns: 3..6
inline constexpr int kNormalMatrix = 7;  // three columns: 7..9
inline constexpr int kColor = 10;
inline constexpr int kEmission = 11;     // rgb glow, a = 1 for an unlit surface
inline constexpr int kUvTransform = 12;  // tiling in xy, offset in zw

extern const char* const kLitVertex;
// Built in variants: RS_TEXTURED (0 or 1) for a surface with a picture,
// RS_SHADOWED for one the sun's shadow map may reach.
extern const char* const kLitFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace rs::shaders
