/*
 * Holds the GLSL for four kinds of drawing: lit instanced meshes, unlit world-space effects, the
 * sky and 2D quads. Each has a vertex and a fragment stage joined by the names and types of their
 * v_ variables, so both must change together. The mesh and effect fragment stages start with the
 * fog text, pasted in by string literal concatenation; the macro is undefined at the end to keep
 * it inside this header. Uniform names are a contract with the C++ side: looking up a wrong one
 * gives -1, and GL drops the writes silently.
 */
#pragma once

// GLSL of the renderer, written once for GLSL 330 core and GLSL ES 300: no #version line here,
// GlProgram puts the context's prelude (GLContext::ShaderPrelude) in front. Keep to what both
// have: no geometry stages, explicit float literals, one unnamed-location output. Colours are used
// as stored (no sRGB conversion): the content is authored by eye on screen.
namespace Render::Detail::Shaders
{
// Fog and the point lights, shared by the fragment stages.
#define QUORVANE_GLSL_COMMON                                                                                 \
    "uniform vec3 u_CameraPos;\n"                                                                            \
    "uniform vec4 u_FogColor;\n"                                                                             \
    "uniform vec4 u_FogParams; // mode (0 none, 1 linear, 2 exp), start, end, density\n"                     \
    "float FogFactor(vec3 worldPos) {\n"                                                                     \
    "    float d = length(worldPos - u_CameraPos);\n"                                                        \
    "    if (u_FogParams.x < 0.5) return 0.0;\n"                                                             \
    "    if (u_FogParams.x < 1.5) return clamp((d - u_FogParams.y) / (u_FogParams.z - u_FogParams.y), 0.0, " \
    "1.0);\n"                                                                                                \
    "    return 1.0 - exp(-u_FogParams.w * d);\n"                                                            \
    "}\n"

// Locations 0 to 11 must match the Attribute enum that MeshCache sets its vertex arrays up with.
// Dividing the normal by the squared axis lengths handles uneven scale: with x scaled by 2, the x
// part becomes n / 4 * 2 = n / 2, as the inverse transpose gives. The 1e-8 floor avoids a division
// by zero for an axis flattened to nothing. The normal leaves here unnormalised. The uv is scaled
// before it is offset: 0.25 with scale 2 and offset 0.5 gives 1.0. The z of a_Surface switches on
// the near fade.
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec4 a_InstanceColor;
layout(location = 9) in vec4 a_Emission;
layout(location = 10) in vec4 a_Surface;
layout(location = 11) in vec4 a_UvTransform;
uniform mat4 u_ViewProj;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out vec4 v_Emission;
out vec2 v_Surface;
flat out float v_Fades;
void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    // Normals of a scaled object: M * (n / s^2) equals the inverse transpose for rotation and scale.
    vec3 s2 = vec3(dot(a_Model0.xyz, a_Model0.xyz), dot(a_Model1.xyz, a_Model1.xyz), dot(a_Model2.xyz, a_Model2.xyz));
    v_Normal = mat3(model) * (a_Normal / max(s2, vec3(1e-8)));
    v_WorldPos = world.xyz;
    v_Uv = a_Uv * a_UvTransform.zw + a_UvTransform.xy;
    v_Color = a_Color * a_InstanceColor;
    v_Emission = a_Emission;
    v_Surface = a_Surface.xy;
    v_Fades = a_Surface.z;
    gl_Position = u_ViewProj * world;
}
)";

// The near fade discards pixels in a pattern instead of blending: with u_NearFade (1, 3), a
// fragment 2 metres away has kept = 0.5 and 8 of 16 dither thresholds drop it. Thresholds run from
// 0.03 to 0.97, so kept 0 drops all and kept 1 none. Back faces flip their normal to be lit from
// their own side. A metallic map replaces the metallic value but only scales smoothness.
// Smoothness 0.5 gives shininess 2^6 = 64. Point light falloff is squared: at half its range a
// light gives 0.25. u_PointCount must not exceed 4, the array size.
inline constexpr const char* MeshFragment = QUORVANE_GLSL_COMMON R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_Emission;
in vec2 v_Surface;
flat in float v_Fades;
uniform sampler2D u_MainTex;
uniform sampler2D u_MetallicTex;
uniform int u_HasMetallicMap;
uniform vec3 u_LightDir;   // towards the light
uniform vec3 u_LightColor; // colour times intensity
uniform vec3 u_Ambient;
uniform int u_PointCount;
uniform vec4 u_PointPos[4];   // xyz, range
uniform vec3 u_PointColor[4];
uniform int u_BlendMode;      // 0 opaque, 1 transparent, 2 additive
uniform vec2 u_NearFade;      // all fragments gone within x metres, all kept from y; off when y <= 0
out vec4 o_Color;

// 4 x 4 ordered dither: each pixel of a block gives way at its own step of the fade.
float DitherThreshold() {
    const float bayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                      3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    ivec2 p = ivec2(gl_FragCoord.xy) & 3;
    return (bayer[p.y * 4 + p.x] + 0.5) / 16.0;
}

vec3 Specular(vec3 n, vec3 l, vec3 v, vec3 specColor, float shininess) {
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    return specColor * pow(nh, shininess) * (shininess + 8.0) / 25.0;
}

void main() {
    if (v_Fades > 0.5 && u_NearFade.y > 0.0) {
        float kept = clamp((length(v_WorldPos - u_CameraPos) - u_NearFade.x) / (u_NearFade.y - u_NearFade.x), 0.0, 1.0);
        if (kept < DitherThreshold()) discard;
    }
    vec4 albedo = v_Color * texture(u_MainTex, v_Uv);
    if (u_BlendMode == 0 && albedo.a < 0.02) discard;
    vec3 color;
    if (v_Emission.w > 0.5) {
        color = albedo.rgb + v_Emission.rgb;
    } else {
        vec3 n = normalize(v_Normal);
        if (!gl_FrontFacing) n = -n;
        float metallic = v_Surface.x;
        float smoothness = v_Surface.y;
        if (u_HasMetallicMap != 0) {
            vec4 m = texture(u_MetallicTex, v_Uv);
            metallic = m.r;
            smoothness = m.a * smoothness;
        }
        vec3 v = normalize(u_CameraPos - v_WorldPos);
        float shininess = exp2(10.0 * smoothness + 1.0);
        vec3 specColor = mix(vec3(0.04), albedo.rgb, metallic) * smoothness;
        vec3 diffuseColor = albedo.rgb * (1.0 - 0.85 * metallic);
        // A cool sky above and a darker bounce below keep flat faces apart in the shade.
        vec3 ambient = u_Ambient * (0.8 + 0.2 * n.y);
        float ndl = max(dot(n, u_LightDir), 0.0);
        color = diffuseColor * (ambient + u_LightColor * ndl);
        color += Specular(n, u_LightDir, v, specColor, shininess) * u_LightColor * ndl;
        color += albedo.rgb * metallic * u_Ambient * 0.35;
        for (int i = 0; i < u_PointCount; ++i) {
            vec3 toLight = u_PointPos[i].xyz - v_WorldPos;
            float dist = length(toLight);
            vec3 l = toLight / max(dist, 1e-4);
            float fall = clamp(1.0 - dist / u_PointPos[i].w, 0.0, 1.0);
            fall *= fall;
            float d = max(dot(n, l), 0.0);
            color += (diffuseColor * d + Specular(n, l, v, specColor, shininess) * d) * u_PointColor[i] * fall;
        }
        color += v_Emission.rgb;
    }
    float fog = FogFactor(v_WorldPos);
    if (u_BlendMode == 2) {
        o_Color = vec4(color * albedo.a * (1.0 - fog), 1.0);
    } else {
        o_Color = vec4(mix(color, u_FogColor.rgb, fog), albedo.a);
    }
}
)";

// Particles, lines and blob shadows: world-space vertices built on the CPU, unlit.
inline constexpr const char* EffectVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProj;
uniform vec4 u_UvTransform;
out vec3 v_WorldPos;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_WorldPos = a_Position;
    v_Uv = a_Uv * u_UvTransform.zw + u_UvTransform.xy;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

// Tint, vertex colour and texture multiply; emission is added afterwards, so it shows even where
// the texture is black. Opaque mode cuts out pixels below alpha 0.5, a much higher bar than the
// 0.02 of the mesh stage. In additive mode the colour is already scaled by alpha, and fog fades it
// to black rather than to the fog colour, so distant glows add nothing instead of brightening the
// fog. Linear fog from 10 to 50 is 0.5 at distance 30; start and end must differ, because their
// difference is the divisor.
inline constexpr const char* EffectFragment = QUORVANE_GLSL_COMMON R"(
in vec3 v_WorldPos;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_MainTex;
uniform vec4 u_Tint;
uniform vec3 u_Emission;
uniform int u_BlendMode; // 0 opaque, 1 transparent, 2 additive
out vec4 o_Color;
void main() {
    vec4 c = v_Color * u_Tint * texture(u_MainTex, v_Uv);
    if (u_BlendMode == 0 && c.a < 0.5) discard;
    vec3 rgb = c.rgb + u_Emission;
    float fog = FogFactor(v_WorldPos);
    if (u_BlendMode == 2) {
        o_Color = vec4(rgb * c.a * (1.0 - fog), 1.0);
    } else {
        o_Color = vec4(mix(rgb, u_FogColor.rgb, fog), c.a);
    }
}
)";

// The dusk sky: a gradient by the height of the view ray, drawn by one big triangle at the far plane.
inline constexpr const char* SkyVertex = R"(
uniform mat4 u_InverseViewProj;
out vec3 v_Direction;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 nearPoint = u_InverseViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = u_InverseViewProj * vec4(p, 1.0, 1.0);
    v_Direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated direction varies in length, so it is normalised for each pixel. Rays below the
// horizon clamp to 0 and get the plain horizon colour. The exponent 0.6 brings the zenith colour
// in early: a height of 0.1 already mixes in about 0.25 of it. The sun is a wide glow (power 24)
// plus a tight core (power 400), together 1.15 times u_SunColor at the centre. u_SunDir must have
// unit length, since it is not normalised here and the high powers would magnify any error.
inline constexpr const char* SkyFragment = R"(
in vec3 v_Direction;
uniform vec3 u_Horizon;
uniform vec3 u_Zenith;
uniform vec3 u_SunDir;
uniform vec3 u_SunColor;
out vec4 o_Color;
void main() {
    vec3 d = normalize(v_Direction);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 color = mix(u_Horizon, u_Zenith, pow(up, 0.6));
    // A soft glow around a low sun.
    float sun = max(dot(d, u_SunDir), 0.0);
    color += u_SunColor * (pow(sun, 24.0) * 0.35 + pow(sun, 400.0) * 0.8);
    o_Color = vec4(color, 1.0);
}
)";

// 2D pass: pixel positions (origin bottom left), uv, colour. u_Mode 0: texture RGBA; 1: the texture's
// alpha only (glyphs).
inline constexpr const char* QuadVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Slot;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
flat out int v_Slot;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Slot = int(a_Slot + 0.5);
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The slot picks one of two textures bound at once, so quads using either can share a draw call.
// It is an integer and must therefore be passed flat, which means the vertices of a quad should
// carry the same a_Slot. The vertex stage adds 0.5 before truncating so that a float just under 1
// still becomes 1. A slot other than 0 reads the second texture. Nothing is discarded: transparent
// pixels are written with their alpha and left to the blend state.
inline constexpr const char* QuadFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
flat in int v_Slot;
uniform sampler2D u_Textures[2];
out vec4 o_Color;
// ES 3.0 indexes sampler arrays by constants only; the pictures are not mipmapped, so level 0 is
// what texture() would read.
vec4 Sample() {
    if (v_Slot == 0) return textureLod(u_Textures[0], v_Uv, 0.0);
    return textureLod(u_Textures[1], v_Uv, 0.0);
}
void main() {
    o_Color = v_Color * Sample();
}
)";

#undef QUORVANE_GLSL_COMMON
} // namespace Render::Detail::Shaders
