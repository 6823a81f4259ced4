/*
 * Supplies the GLSL text for drawing the scene in linear light and for the image passes after it.
 * Mesh and depth vertex stages read one instance layout: base 10 and copy 3 give texel (10 + 3) *
 * 6 = 78, the first of six, so a change to that layout must be made in both. Mesh colours must
 * arrive already linear, while particle and ribbon vertex stages decode theirs with a power of
 * 2.2. Scene shaders may write values above 1; compose applies exposure, maps them into 0 to 1 and
 * encodes with 1 / 2.2.
 */
#pragma once

// GLSL 3.30 core sources of the forward renderer. Colours are authored as display
// colours and decoded to linear light before shading; the compose pass encodes again.
namespace hf::shaders {

// Lit and unlit meshes in batches of mesh copies (see GlMesh). Per instance, six texels
// of uInstances: model matrix columns, linear colour, emission (rgb) with the lit flag in w.
inline constexpr const char* k_MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCopy;
uniform samplerBuffer uInstances;
uniform int uInstanceBase;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
flat out vec4 vColor; // per instance
flat out vec4 vEmission;
out vec4 vLightSpace;
void main() {
    int i = (uInstanceBase + int(aCopy)) * 6;
    mat4 model = mat4(texelFetch(uInstances, i), texelFetch(uInstances, i + 1),
                      texelFetch(uInstances, i + 2), texelFetch(uInstances, i + 3));
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = mat3(model) * aNormal;
    vColor = texelFetch(uInstances, i + 4);
    vEmission = texelFetch(uInstances, i + 5);
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Lit returns the cosine between normal and sun, scaled by how much of the sun reaches the point.
// Surfaces turned away get 0 without a shadow lookup, and points outside the map count as lit. The
// depth bias grows at grazing angles, where a surface would otherwise shadow itself: 0.0008 facing
// the sun, 0.0024 at a cosine of 0.5, close to 0.004 edge-on. Four comparisons half a texel off
// centre are averaged, so three fully lit taps and one dark give 0.75. uSunDirection must have
// unit length. Emission is added after lighting, so shadow never dims it.
inline constexpr const char* k_MeshFragment = R"(#version 330 core
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
in vec4 vLightSpace;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
out vec4 oColor;
float Lit(vec3 n) {
    float facing = dot(n, uSunDirection);
    if (uShadows == 0 || facing <= 0.0)
        return max(facing, 0.0);
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0)
        return facing;
    float bias = mix(0.004, 0.0008, facing);
    float sum = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.5 * uShadowTexel, p.z - bias));
    return facing * sum * 0.25;
}
void main() {
    vec3 color = vColor.rgb;
    if (vEmission.w > 0.5) {
        vec3 n = normalize(vNormal);
        color *= uAmbient + uSunColor * Lit(n);
    }
    oColor = vec4(color + vEmission.rgb, vColor.a);
}
)";

// Shadow casters, batched like the meshes.
inline constexpr const char* k_DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in float aCopy;
uniform samplerBuffer uInstances;
uniform int uInstanceBase;
uniform mat4 uLightViewProjection;
void main() {
    int i = (uInstanceBase + int(aCopy)) * 6;
    mat4 model = mat4(texelFetch(uInstances, i), texelFetch(uInstances, i + 1),
                      texelFetch(uInstances, i + 2), texelFetch(uInstances, i + 3));
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Empty because the shadow pass needs only depth, which the pipeline writes from gl_Position
// without a colour output.
inline constexpr const char* k_DepthFragment = R"(#version 330 core
void main() {}
)";

// Camera-facing particle quads; per instance: centre and size, colour.
inline constexpr const char* k_ParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCenterSize.w;
    vCorner = aCorner;
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* k_ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
    float falloff = 1.0 - smoothstep(0.2, 0.5, length(vCorner));
    oColor = vec4(vColor.rgb, vColor.a * falloff);
}
)";

// Trail ribbons, built on the CPU each frame.
inline constexpr const char* k_RibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour was decoded to linear per vertex, so it is interpolated in linear light and passes
// through unchanged.
inline constexpr const char* k_RibbonFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// A triangle covering the screen, for the image passes.
inline constexpr const char* k_FullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps the part of a colour above the threshold without shifting its hue, by scaling all channels
// alike. With threshold 1, (2, 1, 0.5) has brightness 2 and is scaled by 0.5 to (1, 0.5, 0.25); at
// or below the threshold it turns black. The 1e-4 floor avoids dividing by zero on black pixels.
inline constexpr const char* k_BrightFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 oColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    oColor = vec4(c * max(brightness - uThreshold, 0.0) / max(brightness, 1e-4), 1.0);
}
)";

// One axis of a two-part blur: nine taps along uStep, the centre once and four pairs on either
// side. The weights, with the pairs counted twice, add up to about 1, so repeated passes spread
// light without brightening or darkening the image. Changing one weight means rebalancing the
// others.
inline constexpr const char* k_BlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 c = texture(uSource, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uSource, vUv + uStep * float(i)).rgb * w[i];
        c += texture(uSource, vUv - uStep * float(i)).rgb * w[i];
    }
    oColor = vec4(c, 1.0);
}
)";

// Exposure, optional bloom, filmic tone curve, then sRGB encoding.
inline constexpr const char* k_ComposeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uExposure;
out vec4 oColor;
vec3 Filmic(vec3 x) {
    const float a = 2.51, b = 0.03, c = 2.43, d = 0.59, e = 0.14;
    return clamp((x * (a * x + b)) / (x * (c * x + d) + e), 0.0, 1.0);
}
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uBloomIntensity > 0.0)
        c += texture(uBloom, vUv).rgb * uBloomIntensity;
    oColor = vec4(pow(Filmic(c * uExposure), vec3(1.0 / 2.2)), 1.0);
}
)";

} // namespace hf::shaders
