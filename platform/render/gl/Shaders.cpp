/*
 * Holds the shader sources as text and assembles the three mesh vertex variants from one shared
 * body. A variant is picked by a define placed before BODY, and all three feed MESH_FRAGMENT
 * through the same outputs. The attribute locations, uniform names and texel layout are a contract
 * with SceneRenderer and UiRenderer, so a change here needs the matching change there.
 */
#include "platform/render/gl/Shaders.h"

#include <string>

namespace engine::gl::shaders {

// One body for both ways of drawing: per instance, the transform and material come in as
// attributes (one draw for every object sharing a mesh); one object at a time, as uniforms.
// Each triangle has vertices of its own with its face normal, so the light is worked out per
// vertex and the fragment shader only shades the colour it is handed: on a software GPU the
// scene at rest is bound by filling pixels, not by its vertices.
namespace {

// The text begins with a line break, which ends the #version or #define line put in front of it.
// In the COPIES branch, instance 300 is read from column 300 % 256 * 5 = 220 of row 1; the 256 and
// the 5 have to match uploadInstanceTexture(). The normal is not unit length after the cofactors,
// so diffuse is divided by its length, and the 1e-30 keeps a zero normal from dividing by zero.
const char* const BODY = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in vec3 aStripeUv;  // xy along the face, z 1 when striped
#ifdef INSTANCED
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aStripe;
#elif defined(COPIES)
// The mesh repeated, each vertex knowing its copy; copy k is instance uFirst + k of the
// frame's list, five texels (model columns, stripe) of a row of 256 instances.
layout(location = 4) in float aCopy;
uniform highp sampler2D uInstances;
uniform int uFirst;
#else
uniform mat4 uModel;
uniform vec4 uStripe;
#endif
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 vColor;
out vec3 vFog;
out vec2 vStripe;
void main() {
#ifdef INSTANCED
  mat4 model = aModel;
  vec4 stripe = aStripe;
#elif defined(COPIES)
  int i = uFirst + int(aCopy + 0.5);
  ivec2 at = ivec2(i % 256 * 5, i / 256);
  mat4 model = mat4(texelFetch(uInstances, at, 0), texelFetch(uInstances, at + ivec2(1, 0), 0),
                    texelFetch(uInstances, at + ivec2(2, 0), 0),
                    texelFetch(uInstances, at + ivec2(3, 0), 0));
  vec4 stripe = texelFetch(uInstances, at + ivec2(4, 0), 0);
#else
  mat4 model = uModel;
  vec4 stripe = uStripe;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  // The model's cofactors turn a normal as its inverse transpose does, up to the
  // determinant, whose sign keeps a mirrored object's normals outward.
  vec3 c0 = cross(model[1].xyz, model[2].xyz);
  vec3 c1 = cross(model[2].xyz, model[0].xyz);
  vec3 c2 = cross(model[0].xyz, model[1].xyz);
  vec3 n = mat3(c0, c1, c2) * aNormal * sign(dot(model[0].xyz, c0));
  float diffuse = max(dot(n, uLightDirection), 0.0) * inversesqrt(max(dot(n, n), 1e-30));
  float d = distance(world.xyz, uCameraPosition);
  float fog = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  // The lit colour comes already faded by the fog, and the fog's share is added after the
  // stripes' shade, so a fragment costs one multiply and add.
  vColor = vec4(aColor.rgb * (uAmbient + uLightColor * diffuse) * (1.0 - fog), aColor.a);
  vFog = uFogColor * fog;
  // The stripe offset (xy) and scale (zw) are the object's, so the pattern's phase is linear
  // across a face and interpolates exactly: two stripes per unit, an offset of 1 scrolling by
  // one whole period. y is how much the dark stripes darken (nothing on plain parts).
  vec2 t = aStripeUv.xy * stripe.zw * 2.0 + stripe.xy;
  vStripe = vec2(t.x + t.y, 0.38 * aStripeUv.z);
  gl_Position = uViewProjection * world;
}
)";

}  // namespace

// GLSL wants #version on the very first line, so the define can only follow it. Each string is a
// local static, built on the first call and kept until the program ends, so the returned pointer
// stays valid for any caller.
const char* meshVertex(bool instanced) {
  static const std::string batched = std::string("#version 300 es\n#define INSTANCED 1") + BODY;
  static const std::string single = std::string("#version 300 es") + BODY;
  return instanced ? batched.c_str() : single.c_str();
}

// Works as meshVertex() does. The mesh's vertex array has to supply the copy number at location 4,
// where the instanced variant expects the first matrix column.
const char* meshVertexCopies() {
  static const std::string copies = std::string("#version 300 es\n#define COPIES 1") + BODY;
  return copies.c_str();
}

// The half of each stripe period where fract() is 0.5 or more is darkened: at vStripe.x = 3.7 a
// striped face keeps 1 - 0.38 = 0.62 of its colour, at 3.2 all of it. Fog is added afterwards, so
// stripes do not darken it. The precision line is required because fragment shaders in GLSL ES
// have no default for floats.
const char* const MESH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec3 vFog;
in vec2 vStripe;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb * (1.0 - vStripe.y * step(0.5, fract(vStripe.x))) + vFog, vColor.a);
}
)";

// There is no model matrix, so the positions in the blob buffer must already be in world space.
const char* const BLOB_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec2 vCorner;
void main() {
  vCorner = aCorner;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The shadow has full strength up to 0.45 from the centre and is gone at 1, which makes the quad's
// corners invisible. Halfway, at 0.725, smoothstep gives 0.5, so a strength of 0.32 leaves an
// alpha of 0.16.
const char* const BLOB_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  fragColor = vec4(0.0, 0.0, 0.0, (1.0 - smoothstep(0.45, 1.0, d)) * uStrength);
}
)";

// uTransform is a pixel projection for the screen and the camera's matrix for world panels. aShape
// is the same at all vertices of a quad, so interpolation leaves it unchanged, while aLocal varies
// and gives the fragment shader its distance from the quad's centre.
const char* const UI_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// aShape: half width, half height, corner radius (element pixels), mode (0 rectangle,
// 1 glyph, 2 image).
const char* const UI_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uGlyphs;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (vShape.w > 0.5 && vShape.w < 1.5) {
    c.a *= texture(uGlyphs, vUv).r;
  } else {
    if (vShape.w > 1.5) c *= texture(uImage, vUv);
    float r = vShape.z;
    if (r > 0.5) {
      vec2 q = abs(vLocal) - (vShape.xy - vec2(r));
      float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
      c.a *= clamp(0.5 - dist / max(fwidth(dist), 1e-3), 0.0, 1.0);
    }
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace engine::gl::shaders
