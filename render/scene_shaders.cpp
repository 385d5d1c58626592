/*
 * Holds the GLSL bodies for three programs: the lit surfaces, the outline band and the shadow map.
 * The three vertex stages begin with the same block of inputs, so one mesh buffer and one set of
 * instance records can feed them all. Each stage builds the model matrix from four instance
 * columns and then applies its own view; the lit stage also hands its fragment shader world
 * positions, normals and shadow coordinates. Light and shadow are worked out per pixel, while the
 * other two fragment shaders write a plain colour.
 */
#include "render/scene_shaders.h"

namespace rs::shaders {

// The locations must agree with the constants in scene_shaders.h: the model matrix fills 3 to 6
// and the normal matrix 7 to 9, one column each. The literal joins the raw string that follows it,
// so each body starts with these declarations.
#define RS_INSTANCE_INPUTS                           \
    "layout(location = 0) in vec3 aPosition;\n"      \
    "layout(location = 1) in vec3 aNormal;\n"        \
    "layout(location = 2) in vec2 aUv;\n"            \
    "layout(location = 3) in vec4 aModel0;\n"        \
    "layout(location = 4) in vec4 aModel1;\n"        \
    "layout(location = 5) in vec4 aModel2;\n"        \
    "layout(location = 6) in vec4 aModel3;\n"        \
    "layout(location = 7) in vec3 aNormalMatrix0;\n" \
    "layout(location = 8) in vec3 aNormalMatrix1;\n" \
    "layout(location = 9) in vec3 aNormalMatrix2;\n" \
    "layout(location = 10) in vec4 aColor;\n"        \
    "layout(location = 11) in vec4 aEmission;\n"     \
    "layout(location = 12) in vec4 aUvTransform;\n"

// The normal offset moves only the shadow lookup, not the drawn position. A zero normal gets no
// offset, because normalising it is undefined. Tiling is applied before the offset: a coordinate
// of 0.5 with tiling 4 and offset 0.25 becomes 2.25.
const char* const kLitVertex = RS_INSTANCE_INPUTS R"(
uniform mat4 uViewProjection;
// World to the shadow map's texture coordinates and depth, all 0..1 inside it.
uniform mat4 uShadowTexture;
uniform float uShadowNormalOffset;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
// One colour per shape: flat, so a software rasteriser need not interpolate
// them across every pixel.
flat out vec4 vColor;
flat out vec4 vEmission;
// The sun's view is orthographic: no division by w after interpolation.
out vec3 vShadowPosition;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
    // Compared a little off the surface, so a face never shadows itself.
    vec3 offset = length(vNormal) > 0.0 ? normalize(vNormal) * uShadowNormalOffset : vec3(0.0);
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor;
    vEmission = aEmission;
    vShadowPosition = (uShadowTexture * vec4(world.xyz + offset, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

// An emission alpha of 0.5 or more skips the lighting and leaves base colour plus glow. Faces
// turned from the sun skip the shadow lookups, since their diffuse and shine are zero anyway.
// Points outside the shadow map count as sunlit. The depth bias grows as light grazes: 0.0004 at
// diffuse 1, 0.001525 at 0.25. With half the lookups lit and strength 0.6, the sun keeps 0.7 of
// its light.
const char* const kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
in vec3 vShadowPosition;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowHalfTexel;
uniform float uShadowStrength;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;

// 0 where the sun is blocked, 1 where it reaches. Four filtered lookups half a
// texel apart, each a 2 x 2 average of compared depths, weigh a 3 x 3 patch:
// edges fade over a texel or two instead of showing the map's steps.
float Sunlit(float diffuse) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadowPosition;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - min(diffuse, 1.0);
    float compared = p.z - (0.0004 + 0.0015 * slope);
    vec2 half_texel = uShadowHalfTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-half_texel.x, -half_texel.y), compared)) +
                texture(uShadowMap, vec3(p.xy + vec2(half_texel.x, -half_texel.y), compared)) +
                texture(uShadowMap, vec3(p.xy + vec2(-half_texel.x, half_texel.y), compared)) +
                texture(uShadowMap, vec3(p.xy + vec2(half_texel.x, half_texel.y), compared));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

void main() {
#if RS_TEXTURED
    vec4 base = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#else
    vec4 base = vColor;
#endif
    vec3 shade = base.rgb;
    if (vEmission.a < 0.5) {
        vec3 normal = normalize(vNormal);
        vec3 toLight = -uLightDirection;
        float diffuse = max(dot(normal, toLight), 0.0);
#if RS_SHADOWED
        float sun = diffuse > 0.0 ? Sunlit(diffuse) : 1.0;
#else
        float sun = 1.0;
#endif
        vec3 toEye = normalize(uCameraPosition - vWorldPosition);
        // The 32nd power by five squarings: a software GL's pow is a logarithm and an exponential.
        float shine = max(dot(normal, normalize(toLight + toEye)), 0.0);
        shine *= shine;
        shine *= shine;
        shine *= shine;
        shine *= shine;
        shine = diffuse > 0.0 ? shine * shine : 0.0;
        shade = base.rgb * (uAmbient + uLightColor * diffuse * sun) + uLightColor * shine * 0.15 * sun;
    }
    fragColor = vec4(shade + vEmission.rgb, base.a);
}
)";

// The outline band: the shape pushed outwards by `uWidth` pixels on screen,
// along the direction from its centre so that corners of boxes stay closed.
const char* const kOutlineVertex = RS_INSTANCE_INPUTS R"(
uniform mat4 uViewProjection;
uniform vec2 uViewportSize;
uniform float uWidth;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 clip = uViewProjection * model * vec4(aPosition, 1.0);
    vec3 outward = length(aPosition) > 1e-4 ? normalize(aPosition) : aNormal;
    vec3 worldOutward = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * outward;
    vec2 screenOutward = (uViewProjection * vec4(worldOutward, 0.0)).xy;
    if (dot(screenOutward, screenOutward) > 1e-12) {
        clip.xy += normalize(screenOutward) * uWidth * 2.0 / uViewportSize * clip.w;
    }
    gl_Position = clip;
}
)";

// The colour is a uniform, so outlines of different colours need separate draws.
const char* const kOutlineFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Reads only the position and the model columns, but keeps the full input block so that casters
// use the same buffers as the lit pass.
const char* const kShadowVertex = RS_INSTANCE_INPUTS R"(
uniform mat4 uViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// The constant colour carries nothing; the depth comes from the rasteriser.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

#undef RS_INSTANCE_INPUTS

}  // namespace rs::shaders
