#pragma once
// Private to engine/render: the GLSL of the renderer, written in the subset GLSL 3.30 core and
// GLSL ES 3.00 share. The version line is prepended at load (Gl::LinkProgram).

namespace Engine::ShaderSources {

// Meshes, instanced: per-vertex position, normal, uv; per-instance model matrix and tint.
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Models are translate-rotate-scale, so the inverse transpose is the model with scale divided out twice:
  // far cheaper per vertex than inverse() on a software rasteriser.
  mat3 linear = mat3(model);
  vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vNormal = linear * (aNormal / max(scale2, vec3(1e-8)));
  vUv = aUv;
  vTint = aTint;
  gl_Position = uViewProjection * world;
}
)";

// Shared fog: linear in distance from the camera, toward the horizon colour.
#define CROPFIRE_FOG_GLSL                                                                                              \
  "uniform vec3 uCameraPosition;\n"                                                                                    \
  "uniform vec3 uFogColor;\n"                                                                                          \
  "uniform vec3 uFogRange; // start, end, enabled (0 or 1)\n"                                                          \
  "float FogAmount(vec3 world) {\n"                                                                                    \
  "  float d = length(world - uCameraPosition);\n"                                                                     \
  "  float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);\n"                          \
  "  return f * f * (3.0 - 2.0 * f) * uFogRange.z;\n"                                                                  \
  "}\n"

inline constexpr const char* MeshFragment = CROPFIRE_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uLightDirection; // toward the light
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
void main() {
  vec4 base = uBaseColor * vTint * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  // Half-Lambert keeps the unlit side readable instead of flat black.
  float wrap = clamp(dot(n, uLightDirection) * 0.8 + 0.2, 0.0, 1.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 view = normalize(uCameraPosition - vWorld);
  // A faint sunlit rim separates figures from the ground at phone size.
  float rim = pow(1.0 - clamp(dot(n, view), 0.0, 1.0), 3.0) * 0.15;
  vec3 color = base.rgb * (ambient + uLightColor * wrap) + uLightColor * rim + uEmission;
  color = mix(color, uFogColor, FogAmount(vWorld));
  fragColor = vec4(color, base.a);
}
)";

// Blob shadows: a soft dark disc on a ground quad; the tint's alpha is its darkness.
inline constexpr const char* BlobFragment = CROPFIRE_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
out vec4 fragColor;
void main() {
  float d = length(vUv - vec2(0.5)) * 2.0;
  float a = (1.0 - smoothstep(0.35, 1.0, d)) * vTint.a * (1.0 - FogAmount(vWorld));
  fragColor = vec4(0.05, 0.06, 0.1, a);
}
)";

// Particles: camera-facing quads from a centre and size, a soft round spot.
inline constexpr const char* ParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aCenterSize;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 world = aCenterSize.xyz + (uCameraRight * aPosition.x + uCameraUp * aPosition.y) * aCenterSize.w;
  vWorld = world;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Soft particles sample the camera's depth texture: the opaque surface behind the fragment, both
// depths made linear (metres from the camera), fades the particle out as it reaches the surface.
inline constexpr const char* ParticleFragment = CROPFIRE_FOG_GLSL R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform float uAdditive;
uniform highp sampler2D uDepth;
uniform vec4 uSoft;           // soft distance (0: off), near plane, far plane
uniform vec4 uViewportPixels; // x, y, width, height of the viewport in the target
out vec4 fragColor;
float LinearDepth(float depth) {
  float z = depth * 2.0 - 1.0;
  return 2.0 * uSoft.y * uSoft.z / (uSoft.z + uSoft.y - z * (uSoft.z - uSoft.y));
}
void main() {
  float d = length(vUv - vec2(0.5)) * 2.0;
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
  if (uSoft.x > 0.0) {
    vec2 uv = (gl_FragCoord.xy - uViewportPixels.xy) / uViewportPixels.zw;
    float behind = LinearDepth(texture(uDepth, uv).r) - LinearDepth(gl_FragCoord.z);
    a *= clamp(behind / uSoft.x, 0.0, 1.0);
  }
  float fog = FogAmount(vWorld);
  vec3 color = mix(vColor.rgb, uFogColor, fog * (1.0 - uAdditive));
  a *= mix(1.0, 1.0 - fog, uAdditive);
  // Additive blending takes premultiplied colour; alpha blending takes straight colour and alpha.
  fragColor = uAdditive > 0.5 ? vec4(color * a, a) : vec4(color, a);
}
)";

inline constexpr const char* LineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* LineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Screen quads for UI images: the rectangle comes in normalised device coordinates.
inline constexpr const char* QuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform vec4 uRect; // x, y, width, height in NDC
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(uRect.xy + (aPosition.xy + vec2(0.5)) * uRect.zw, 0.0, 1.0);
}
)";

inline constexpr const char* QuadFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uTint; }
)";

#undef CROPFIRE_FOG_GLSL

} // namespace Engine::ShaderSources
