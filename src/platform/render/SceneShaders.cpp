/*
 * Holds the GLSL text of each drawing stage as constant strings, paired as vertex and fragment by
 * the names of their in and out variables, so a rename has to be made on both sides. The sky,
 * mesh, particle and quad fragment shaders call skyColor or fogAmount without declaring them, so
 * kSkyAndFog must be joined in front of their text; the painter pair stands alone. Every fragment
 * shader writes colour already multiplied by its alpha, and blending has to expect that. Attribute
 * locations are fixed in the text and must match the vertex arrays that feed them.
 */
#include "platform/render/SceneShaders.h"

namespace platform::shaders {

// Exponents below 1 make the gradient leave the horizon colour quickly: at y = 0.5 the mix is
// already about 0.68 towards uSkyTop. Fog eases in and out between start and end: with a range of
// 10 to 50, a distance of 20 gives t = 0.25 and an amount of about 0.16, and 30 gives exactly 0.5.
// The 0.001 floor keeps an equal start and end from dividing by zero.
const char* const kSkyAndFog = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec3 uFogColor;
uniform vec3 uFogRange;  // start, end, on (1) or off (0)
vec3 skyColor(vec3 dir) {
  float y = clamp(dir.y, -1.0, 1.0);
  if (y >= 0.0) return mix(uSkyHorizon, uSkyTop, pow(y, 0.55));
  return mix(uSkyHorizon, uSkyBottom, pow(-y, 0.45));
}
float fogAmount(float dist) {
  if (uFogRange.z < 0.5) return 0.0;
  float t = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}
)";

// The model matrix arrives as four column attributes because one attribute holds at most a vec4.
// Parts are compared with a margin of 0.5 as they are whole numbers stored in floats. Dropping a
// part works only while all three corners of a triangle carry the same aPart; a mixed triangle
// would be stretched to the point outside. The inverse transpose keeps normals at right angles to
// the surface under uneven scale, so the model matrix must be invertible. Texture v is flipped
// here, so meshes supply it the other way up.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in float aInstancePart;  // the part this instance draws; -1: every part
layout(location = 9) in float aPart;          // the part of this vertex (0 in one-part meshes)
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
void main() {
  if (aInstancePart >= 0.0 && abs(aPart - aInstancePart) > 0.5) {
    // Another piece's vertex: outside the clip volume, so its triangles are dropped whole.
    vWorldPosition = vec3(0.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    vUv = vec2(0.0);
    vTint = vec4(0.0);
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    return;
  }
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  vTint = aTint;
  gl_Position = uViewProjection * world;
}
)";

// The lit and unlit branches multiply by alpha at the end, while glass weights each term itself,
// so its reflections and highlights stay bright on a nearly clear body. Fog therefore mixes
// towards uFogColor * alpha in all three. softClip turns 1.2 into 0.8 + 0.4 / 3, about 0.93, and
// stays below 1. A point light of range 10 at distance 5 has f = 0.5 and gives a quarter of its
// light. Wrapping leaves about 0.23 at ndl = 0 and reaches zero at -0.3. The loop bound of 4 must
// match the light array sizes.
const char* const kMeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
layout(location = 0) out vec4 fragColor;
uniform int uShading;  // 0 lit, 1 unlit, 2 glass
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSpecular;
uniform float uShininess;
uniform float uReflectivity;
uniform float uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // xyz: position, or direction towards the light when w == 0
uniform vec4 uLightColor[4];     // rgb: colour * intensity, w: range of a point light

// Keeps colours as they are up to 0.8 and rolls brighter light off smoothly towards 1, so
// strongly lit surfaces keep their hue instead of clipping to white.
vec3 softClip(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, 0.8) + over / (1.0 + over / 0.2);
}

// Diffuse and specular light arriving at a point.
void gatherLight(vec3 p, vec3 n, vec3 v, float shininess, out vec3 diffuse, out vec3 specular) {
  diffuse = vec3(0.0);
  specular = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    vec3 l;
    float attenuation = 1.0;
    if (uLightPosition[i].w == 0.0) {
      l = normalize(uLightPosition[i].xyz);
    } else {
      vec3 d = uLightPosition[i].xyz - p;
      float dist = length(d);
      l = d / max(dist, 0.0001);
      float f = clamp(1.0 - dist / max(uLightColor[i].w, 0.001), 0.0, 1.0);
      attenuation = f * f;
    }
    // Wrapped diffuse: light bends a little round the shadow side, which reads as soft.
    float ndl = dot(n, l);
    float wrapped = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    diffuse += uLightColor[i].rgb * wrapped * attenuation;
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), shininess) * step(0.0, ndl);
    specular += uLightColor[i].rgb * highlight * attenuation;
  }
}

void main() {
  vec4 base = uColor * vTint;
  if (uUseTexture > 0.5) base *= texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = uCameraPosition - vWorldPosition;
  float dist = length(toCamera);
  vec3 v = toCamera / max(dist, 0.0001);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float fog = fogAmount(dist);
  vec3 color;
  float alpha;
  if (uShading == 1) {
    color = base.rgb + uEmission;
    alpha = base.a;
    color *= alpha;
  } else if (uShading == 2) {
    // Glass: a faint tinted body, the sky mirrored at grazing angles, and sharp highlights.
    float ndv = clamp(dot(n, v), 0.0, 1.0);
    float fresnel = 0.06 + 0.94 * pow(1.0 - ndv, 3.0);
    vec3 r = reflect(-v, n);
    vec3 environment = skyColor(r);
    // A soft studio window in the reflection gives the surfaces something to catch.
    float window = smoothstep(0.25, 0.45, r.y) * (1.0 - smoothstep(0.7, 0.9, r.y));
    environment += vec3(0.55) * window * smoothstep(0.2, 0.9, abs(r.x + r.z) * 0.8);
    vec3 diffuse;
    vec3 specular;
    gatherLight(vWorldPosition, n, v, uShininess, diffuse, specular);
    vec3 body = base.rgb * (ambient + diffuse * 0.6);
    float reflection = fresnel * uReflectivity;
    // Thick glass seen edge-on looks deeper in its tint: it outlines the facets on light ground.
    float edge = pow(1.0 - ndv, 2.0) * 0.4;
    vec3 edgeColor = base.rgb * vec3(0.3, 0.5, 0.65) * (ambient + diffuse * 0.4);
    alpha = clamp(base.a + edge + reflection + dot(specular, vec3(0.33)) * uSpecular, 0.0, 1.0);
    color = softClip(body * base.a + edgeColor * edge + environment * reflection +
                     specular * uSpecular) + uEmission;
  } else {
    vec3 diffuse;
    vec3 specular;
    gatherLight(vWorldPosition, n, v, uShininess, diffuse, specular);
    // A touch of sky reflection at grazing angles keeps flat walls from looking dead.
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 4.0) * 0.25 * uSpecular;
    color = softClip(base.rgb * (ambient + diffuse) + specular * uSpecular +
                     skyColor(reflect(-v, n)) * rim) + uEmission;
    alpha = base.a;
    color *= alpha;
  }
  color = mix(color, uFogColor * alpha, fog);
  // Noise below one 8-bit step hides bands in smooth light falloffs.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  color += (noise - 0.5) / 255.0 * alpha;
  fragColor = vec4(max(color, 0.0), alpha);
}
)";

// Needs a draw of three vertices and no attributes: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1,
// 3), a triangle whose visible part is exactly the screen. Depth 0.9999 sits just inside the far
// plane, so the sky is not clipped away.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle covering the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// The view ray is found by taking the pixel's point on the far plane back to world space, dividing
// by w, and subtracting the camera position. uSunDirection must have unit length, since the powers
// act on the cosine: the 400 term is the tight disc and the 12 term the wide glow. Straight at the
// sun they add 1.68 times uSunColor, five degrees away about 0.5. A zero direction makes the
// cosine zero and adds nothing.
const char* const kSkyFragment = R"(
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // towards the sun; zero when there is none
uniform vec3 uSunColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  vec3 color = skyColor(dir);
  float sun = max(dot(dir, uSunDirection), 0.0);
  color += uSunColor * (pow(sun, 400.0) * 1.5 + pow(sun, 12.0) * 0.18);
  // A little noise below one 8-bit step hides the bands of a smooth gradient.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  color += (noise - 0.5) / 255.0;
  fragColor = vec4(color, 1.0);
}
)";

// Only the centre goes through the emitter's matrix; the corner offset is added in world space
// along the camera axes, so emitter scale moves particles but does not resize them. Corners run
// from -0.5 to 0.5, which makes aPositionSize.w the full width. The texture coordinate uses the
// unrotated corner, so the picture turns with the quad. Adding 0.5 before the cast rounds the slot
// to the nearest whole number, which must be 0 to 7. Distance is taken at the centre, giving one
// fog amount for the whole quad.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aRotationAdditiveModel;  // radians; 1 if additive; model slot
uniform mat4 uViewProjection;
// Emitter to world: slot 0 is the identity (world-space emitters), the others belong to
// emitters simulated in their own space.
uniform mat4 uModels[8];
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
out float vAdditive;
void main() {
  float c = cos(aRotationAdditiveModel.x);
  float s = sin(aRotationAdditiveModel.x);
  vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  mat4 model = uModels[int(aRotationAdditiveModel.z + 0.5)];
  vec3 centre = (model * vec4(aPositionSize.xyz, 1.0)).xyz;
  vec3 world = centre + (uCameraRight * corner.x + uCameraUp * corner.y) * aPositionSize.w;
  vUv = aCorner + 0.5;
  vColor = aColor;
  vDistance = length(centre - uCameraPosition);
  vAdditive = aRotationAdditiveModel.y;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Fog fades a particle out instead of tinting it: with t.a = 0.5 and half fog, colour and alpha
// are both scaled down and alpha ends at 0.25. Additive and normal particles can share one draw
// because the choice comes from a per-instance flag.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
in float vAdditive;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
  vec4 t = texture(uTexture, vUv) * vColor;
  float keep = 1.0 - fogAmount(vDistance);
  // Premultiplied: additive particles leave alpha at zero so they only brighten.
  vec3 rgb = t.rgb * t.a * keep;
  fragColor = vec4(rgb, vAdditive > 0.5 ? 0.0 : t.a * keep);
}
)";

// Positions are used as they come, with no model matrix, so they must already be in the space that
// uViewProjection expects. The distance is measured from uCameraPosition whatever that space is;
// vertices not in world space need the fog switched off through uFogRange.z.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
  vUv = aUv;
  vColor = aColor;
  vDistance = length(aPosition - uCameraPosition);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A normal quad keeps its alpha and shifts towards the fog colour, so a distant sprite still
// covers what lies behind it. An additive quad fades to black instead, because adding the fog
// colour would brighten the background. uAdditive holds for the whole draw, so the two kinds need
// separate draws.
const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uAdditive;
void main() {
  vec4 t = texture(uTexture, vUv) * vColor;
  float keep = 1.0 - fogAmount(vDistance);
  vec3 rgb = t.rgb * t.a;
  rgb = mix(rgb, uFogColor * t.a, 1.0 - keep);
  if (uAdditive > 0.5) rgb = t.rgb * t.a * keep;
  fragColor = vec4(rgb, uAdditive > 0.5 ? 0.0 : t.a);
}
)";

// On an 800 by 600 screen, (0, 0) maps to (-1, -1) and (400, 300) to the middle. aStyle and the
// half size in aShape are interpolated like everything else, so all vertices of one quad must
// carry the same values or the flags and slot would drift across it.
const char* const kPainterVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // x, y: position from the rectangle's centre; z, w: half size
// x: corner radius; y: 1 if textured, + 2 if grey-scale; z: the texture's slot in the batch
layout(location = 4) in vec3 aStyle;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec3 vStyle;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vStyle = aStyle;
  // Pixels with the origin at the bottom-left, as touches are.
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Style y packs two flags: 1 is textured, 2 is grey, and 3 is both, so mod 2 finds the texture and
// 1.5 splits off grey. The grey weights add up to 1, so white stays white. With half size (50, 20)
// and radius 10, the point (50, 0) gives d = 0 and half coverage, while the corner (50, 20) gives
// d of about 4.1 and vanishes. A radius of 0 skips this step and leaves the edges hard.
const char* const kPainterFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec3 vStyle;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTextures[4];
// Sampler arrays take constant indices only (GLSL ES 3.00). The gradients come from main(),
// taken before any branch, so mipmapped pictures pick their level in every fragment.
vec4 picture(float slot, vec2 uv, vec2 dx, vec2 dy) {
  if (slot < 0.5) return textureGrad(uTextures[0], uv, dx, dy);
  if (slot < 1.5) return textureGrad(uTextures[1], uv, dx, dy);
  if (slot < 2.5) return textureGrad(uTextures[2], uv, dx, dy);
  return textureGrad(uTextures[3], uv, dx, dy);
}
void main() {
  vec2 dx = dFdx(vUv);
  vec2 dy = dFdy(vUv);
  vec4 color = vColor;
  if (mod(vStyle.y, 2.0) > 0.5) color *= picture(vStyle.z, vUv, dx, dy);
  if (vStyle.y > 1.5) color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
  float radius = vStyle.x;
  if (radius > 0.0) {
    // Signed distance to the rounded rectangle, smoothed over about one pixel.
    vec2 q = abs(vShape.xy) - vShape.zw + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = vec4(color.rgb * color.a, color.a);
}
)";

}  // namespace platform::shaders
