/*
 * Draws a world's cameras to the screen framebuffer or into named textures. Render gathers the
 * frame's lights, shadow casters and cameras once, then takes each camera through the same steps:
 * collect visible items into records, sort and copy them so that equal neighbours lie together,
 * upload, and draw opaque meshes, opaque effects, blob shadows and the translucent mix. Records
 * point into Impl's arrays by index. Those arrays are cleared for each pass and keep their
 * capacity, so one pass has to be finished before the next begins.
 */
#include "render/SceneRenderer.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/kits/Minimap.h"
#include "engine/kits/ShadowProjector.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "render/detail/GlProgram.h"
#include "render/detail/GpuCaches.h"
#include "render/detail/Shaders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include <unordered_map>

// Sections: per-frame records and GL state (Impl) · creation · environment · the frame · a camera:
// collecting, opaque batches, effects, shadows, translucent pass · render targets · read-back.

namespace Render
{
using Engine::Color;
using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

namespace
{
// Sizes the light arrays sent to the mesh shader. Active point lights beyond the fourth are left
// out, in the order the world lists them.
constexpr int MaxPointLights = 4;
constexpr int DefaultTargetSize = 512;

// What one mesh instance feeds to the vertex shader. Emission.w is 1 for an unlit material;
// Surface holds metallic, smoothness and the near-fade flag; UvTransform is offset in xy and
// tiling in zw. Because colour and these values are per instance, materials that differ only in
// them still share a draw.
struct InstanceData
{
    float Model[16];
    float Color[4];
    float Emission[4];
    float Surface[4];
    float UvTransform[4];
};
// 32 floats of 4 bytes without padding. bindInstances uses this size as its stride and for its
// byte offsets, and the array is uploaded as raw memory.
static_assert(sizeof(InstanceData) == 128);

struct EffectVertex
{
    float Position[3];
    float Uv[2];
    float Color[4];
};

// One mesh pass to draw: which GPU mesh with which textures, and its instance.
struct MeshRecord
{
    std::uint32_t MeshId = 0;
    GLuint MainTex = 0;
    GLuint MetallicTex = 0;
    bool DoubleSided = false;
    Engine::BlendMode Blend = Engine::BlendMode::Opaque;
    const Detail::GpuMesh* Mesh = nullptr;
    std::uint32_t Instance = 0; // index into the instance array
    float Distance = 0.0f;      // from the camera, for the translucent sort
};

// A range of effect vertices (a line, a particle system, a shadow) with its material state.
struct EffectRecord
{
    GLint First = 0;
    GLsizei Count = 0;
    GLuint Texture = 0;
    Vec4 UvTransform{0.0f, 0.0f, 1.0f, 1.0f};
    Color Tint{1.0f};
    Vec3 Emission{0.0f};
    Engine::BlendMode Blend = Engine::BlendMode::Transparent;
    float Distance = 0.0f;
};

// The translucent pass mixes meshes and effects in one back-to-front order.
struct TranslucentRef
{
    float Distance = 0.0f;
    // Counts into TranslucentMeshes for a mesh. For an effect it counts into TranslucentEffects
    // until the merge step rewrites it to a place in EffectDraws, or to NoDraw.
    std::uint32_t Index = 0;
    bool IsMesh = false;
};

// Width and Height are what the GL storage has now, the wanted pair what the next camera drawing
// into it should find. PrepareTarget brings them together. All GL names stay 0 until then.
struct RenderTarget
{
    GLuint Framebuffer = 0;
    GLuint Color = 0;
    GLuint Depth = 0;
    int Width = 0;
    int Height = 0;
    int WantedWidth = DefaultTargetSize;
    int WantedHeight = DefaultTargetSize;
};

void WriteMatrix(float* out, const Mat4& m)
{
    // glm stores matrices column by column, so the four vec4 attributes that read this are the
    // columns of the matrix.
    std::memcpy(out, glm::value_ptr(m), sizeof(float) * 16);
}

void Write4(float* out, const Vec4& v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
}

// A white RGBA disc whose alpha falls off towards the rim. Up to radius `hardness` it is solid:
// with 0.25 the inner quarter has full alpha, with 0 the fall starts at the centre. `hardness` has
// to stay below 1, since the ramp divides by 1 - hardness.
std::vector<std::uint8_t> SoftDisc(int size, float hardness)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Pixel centres are mapped to -1..1, so the disc is symmetric: with size 64, x = 0
            // gives about -0.984 and x = 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp((1.0f - r) / (1.0f - hardness), 0.0f, 1.0f);
            // Smoothstep, so the ramp has no visible edge at either end. At r = 0.625 and hardness
            // 0.25, a is 0.375 / 0.75 = 0.5, which stays 0.5 and is stored as 128.
            a = a * a * (3.0f - 2.0f * a);
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * size + x) * 4)];
            // The colour is white even where alpha is 0, so filtering between texels does not
            // darken the rim.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    }
    return pixels;
}

// The object or one of its parents is on the layer.
bool OnOrUnderLayer(const Engine::Transform& t, int layer)
{
    for (const Engine::Transform* p = &t; p; p = p->Parent())
    {
        if (p->GetGameObject().Layer() == layer)
        {
            return true;
        }
    }
    return false;
}

// `root` itself counts as under it. A null root gives false, because the walk stops at null before
// comparing.
bool IsUnder(const Engine::Transform& t, const Engine::Transform* root)
{
    for (const Engine::Transform* p = &t; p; p = p->Parent())
    {
        if (p == root)
        {
            return true;
        }
    }
    return false;
}

// Marks an effect whose vertices were merged into the draw before it, so the translucent pass
// skips it.
constexpr std::uint32_t NoDraw = 0xFFFFFFFFu;

// The record's tint and texture offset and scale go into its vertices (the shader multiplies the
// vertex colour by the tint and maps uv the same way), so effects of different materials that
// share a texture and a blend can share a draw.
void BakeTintAndUv(std::vector<EffectVertex>& vertices, EffectRecord& rec)
{
    // Has to run once per record: the vertices are changed in place. Resetting the tint and
    // transform at the end makes the shader's own step an identity, so nothing is applied twice. A
    // uv of 0.5 with scale 2 and offset 0.25 is stored as 1.25.
    const Color t = rec.Tint;
    const Vec4 uv = rec.UvTransform;
    for (GLint i = rec.First; i < rec.First + rec.Count; ++i)
    {
        EffectVertex& v = vertices[static_cast<std::size_t>(i)];
        v.Color[0] *= t.r;
        v.Color[1] *= t.g;
        v.Color[2] *= t.b;
        v.Color[3] *= t.a;
        v.Uv[0] = v.Uv[0] * uv.z + uv.x;
        v.Uv[1] = v.Uv[1] * uv.w + uv.y;
    }
    rec.Tint = Color(1.0f);
    rec.UvTransform = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

// Baked records, and shadows with their default values, all have the same tint and transform, so
// texture, blend and emission decide. Emission is still a uniform, which is why it has to match.
bool SameEffectState(const EffectRecord& a, const EffectRecord& b)
{
    return a.Texture == b.Texture && a.Blend == b.Blend && a.Emission == b.Emission && a.Tint == b.Tint &&
           a.UvTransform == b.UvTransform;
}

// Copies the record's vertices to the tail and adds it to the draws, into the last one when it
// comes straight after that one in the drawing order (`chained`) with the same state; true then.
bool AppendEffectDraw(std::vector<EffectVertex>& vertices, std::vector<EffectRecord>& draws,
                      const EffectRecord& rec, bool chained)
{
    // Taken before the copying, so it is where this record's copy starts.
    const auto first = static_cast<GLint>(vertices.size());
    for (GLint i = rec.First; i < rec.First + rec.Count; ++i)
    {
        vertices.push_back(vertices[static_cast<std::size_t>(i)]);
    }
    if (chained && !draws.empty() && SameEffectState(draws.back(), rec))
    {
        // The copy lies right behind the last draw's vertices, so a longer count covers both. This
        // holds as long as nothing else is appended to `vertices` between the calls.
        draws.back().Count += rec.Count;
        return true;
    }
    EffectRecord draw = rec;
    draw.First = first;
    draws.push_back(draw);
    return false;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// GL state and per-frame buffers

struct SceneRenderer::Impl
{
    Detail::GlProgram MeshProgram;
    Detail::GlProgram EffectProgram;
    Detail::GlProgram SkyProgram;
    Detail::MeshCache Meshes;
    Detail::TextureCache Textures;
    Detail::StreamBuffer InstanceBuffer{GL_ARRAY_BUFFER};
    Detail::StreamBuffer EffectBuffer{GL_ARRAY_BUFFER};
    GLuint EffectVao = 0;
    GLuint EmptyVao = 0;
    GLuint White = 0;
    GLuint ParticleDot = 0;
    GLuint ShadowBlob = 0;
    std::unordered_map<std::string, RenderTarget> Targets;
    // Goes up by one at the start of each Render. The caches are given it on each lookup and again
    // when they are pruned.
    std::uint64_t Frame = 0;

    // Reused from frame to frame.
    std::vector<Engine::Camera*> Cameras;
    std::vector<Engine::RenderItem> Items;
    std::vector<Engine::Light*> PointLights;
    // The instances in collection order, followed by copies in drawing order. The draws read the
    // copies.
    std::vector<InstanceData> Instances;
    std::vector<MeshRecord> Opaque;
    std::vector<MeshRecord> TranslucentMeshes;
    // Laid out like Instances: first as collected, then copied in drawing order for EffectDraws.
    std::vector<EffectVertex> EffectVertices;
    std::vector<EffectRecord> OpaqueEffects;
    std::vector<EffectRecord> TranslucentEffects;
    std::vector<EffectRecord> ShadowEffects;
    std::vector<EffectRecord> EffectDraws; // the effects as drawn: merged, over the tail's vertices
    std::vector<TranslucentRef> Translucent;
    std::vector<std::uint32_t> ParticleOrder;
    std::vector<float> ParticleDepth;
    std::vector<BlobShadow> Shadows;
    std::vector<Engine::ShadowProjector*> Projectors;
    struct Receiver
    {
        // World-space box of a mesh a blob shadow may fall on. The owner is kept so that a
        // caster's own meshes can be passed over.
        Engine::Bounds Box;
        const Engine::Transform* Owner;
    };
    std::vector<Receiver> Receivers;

    // Uniform locations.
    struct
    {
        // Create fills these structs by position, so a field added or moved here has to be added
        // or moved in the matching list there.
        GLint ViewProj, CameraPos, FogColor, FogParams, MainTex, MetallicTex, HasMetallicMap, LightDir,
            LightColor, Ambient, PointCount, PointPos, PointColor, BlendMode, NearFade;
    } Mesh{};
    struct
    {
        GLint ViewProj, CameraPos, FogColor, FogParams, MainTex, UvTransform, Tint, Emission, BlendMode;
    } Effect{};
    struct
    {
        GLint InverseViewProj, Horizon, Zenith, SunDir, SunColor;
    } Sky{};

    // A target that was given a size but never drawn into still has names of 0, which GL ignores
    // on delete. The programs, caches and buffers clean up after themselves once this body is
    // done.
    ~Impl()
    {
        for (auto& [name, target] : Targets)
        {
            glDeleteFramebuffers(1, &target.Framebuffer);
            glDeleteTextures(1, &target.Color);
            glDeleteRenderbuffers(1, &target.Depth);
        }
        const GLuint textures[] = {White, ParticleDot, ShadowBlob};
        glDeleteTextures(3, textures);
        glDeleteVertexArrays(1, &EffectVao);
        glDeleteVertexArrays(1, &EmptyVao);
    }
};

// ---------------------------------------------------------------------------------------------
// Creation

SceneRenderer::SceneRenderer() : m_Impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as unique_ptr needs it to delete.
SceneRenderer::~SceneRenderer() = default;

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& error)
{
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer());
    Impl& g = *renderer->m_Impl;
    // The first program that fails stops the chain and leaves its message in `error`. The
    // half-built renderer is destroyed on return.
    if (!g.MeshProgram.Build("mesh", Detail::Shaders::MeshVertex, Detail::Shaders::MeshFragment, error) ||
        !g.EffectProgram.Build("effect", Detail::Shaders::EffectVertex, Detail::Shaders::EffectFragment,
                               error) ||
        !g.SkyProgram.Build("sky", Detail::Shaders::SkyVertex, Detail::Shaders::SkyFragment, error))
    {
        return nullptr;
    }
    const GLuint mp = g.MeshProgram.Id();
    // A uniform the driver has optimised away comes back as -1, and GL ignores writes to location
    // -1, so the lookups need no check.
    g.Mesh = {glGetUniformLocation(mp, "u_ViewProj"),       glGetUniformLocation(mp, "u_CameraPos"),
              glGetUniformLocation(mp, "u_FogColor"),       glGetUniformLocation(mp, "u_FogParams"),
              glGetUniformLocation(mp, "u_MainTex"),        glGetUniformLocation(mp, "u_MetallicTex"),
              glGetUniformLocation(mp, "u_HasMetallicMap"), glGetUniformLocation(mp, "u_LightDir"),
              glGetUniformLocation(mp, "u_LightColor"),     glGetUniformLocation(mp, "u_Ambient"),
              glGetUniformLocation(mp, "u_PointCount"),     glGetUniformLocation(mp, "u_PointPos"),
              glGetUniformLocation(mp, "u_PointColor"),     glGetUniformLocation(mp, "u_BlendMode"),
              glGetUniformLocation(mp, "u_NearFade")};
    const GLuint ep = g.EffectProgram.Id();
    g.Effect = {glGetUniformLocation(ep, "u_ViewProj"), glGetUniformLocation(ep, "u_CameraPos"),
                glGetUniformLocation(ep, "u_FogColor"), glGetUniformLocation(ep, "u_FogParams"),
                glGetUniformLocation(ep, "u_MainTex"),  glGetUniformLocation(ep, "u_UvTransform"),
                glGetUniformLocation(ep, "u_Tint"),     glGetUniformLocation(ep, "u_Emission"),
                glGetUniformLocation(ep, "u_BlendMode")};
    const GLuint sp = g.SkyProgram.Id();
    g.Sky = {glGetUniformLocation(sp, "u_InverseViewProj"), glGetUniformLocation(sp, "u_Horizon"),
             glGetUniformLocation(sp, "u_Zenith"), glGetUniformLocation(sp, "u_SunDir"),
             glGetUniformLocation(sp, "u_SunColor")};

    const std::uint8_t white[4] = {255, 255, 255, 255};
    g.White = Detail::MakeTexture(1, 1, white, false);
    const auto dot = SoftDisc(64, 0.0f);
    // Particles without a texture get the disc that fades from its centre; shadows get the one
    // with a solid core.
    g.ParticleDot = Detail::MakeTexture(64, 64, dot.data(), true);
    const auto blob = SoftDisc(64, 0.25f);
    g.ShadowBlob = Detail::MakeTexture(64, 64, blob.data(), true);
    for (GLuint tex : {g.ParticleDot, g.ShadowBlob})
    {
        // Clamped so that filtering at one edge of the sprite takes no texels from the opposite
        // edge.
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // The sky draws without any vertex data, but a core profile still wants a vertex array bound
    // for a draw.
    glGenVertexArrays(1, &g.EmptyVao);
    glGenVertexArrays(1, &g.EffectVao);
    // The vertex array remembers the buffer id given here. Drawing effects later only needs this
    // array bound, and relies on the stream buffer keeping its id over uploads.
    glBindVertexArray(g.EffectVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.EffectBuffer.Id());
    const GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, Color)));
    glBindVertexArray(0);
    // A starting size to spare the first frames some growth, not a limit.
    g.Instances.reserve(1024);
    g.EffectVertices.reserve(4096);
    return renderer;
}

unsigned SceneRenderer::WhiteTexture() const
{
    return m_Impl->White;
}

// Goes through the same cache as the scene's materials and passes the current frame number, so a
// texture used by both is looked up in one place.
unsigned SceneRenderer::TextureFor(const Engine::Texture* texture)
{
    return m_Impl->Textures.Get(texture, m_Impl->Frame);
}

// ---------------------------------------------------------------------------------------------
// Environment

void SceneRenderer::RefreshEnvironment(Engine::Application& app)
{
    // An override wins every frame and skips the scene's file altogether.
    if (m_Override)
    {
        m_Environment = *m_Override;
        return;
    }
    const Engine::Scene* scene = app.ActiveScene();
    if (!scene)
    {
        // Without an active scene the first one that is not the persistent scene stands in.
        for (const auto& s : app.Scenes())
        {
            if (s.get() != &app.DontDestroyScene())
            {
                scene = s.get();
                break;
            }
        }
    }
    static const std::string s_NoPath;
    const std::string& path = scene ? scene->AssetPath() : s_NoPath;
    // The scene file is read once per path, not once per frame. The flag is needed besides the
    // path, so that the first call gets through even if its path equals the initial one.
    if (m_EnvironmentRead && path == m_EnvironmentScene)
    {
        return;
    }
    // Remembered before loading, so a scene that fails to load is not tried again each frame. It
    // keeps the default environment set here until the path changes.
    m_EnvironmentRead = true;
    m_EnvironmentScene = path;
    m_Environment = Environment{};
    Engine::AssetStore* store = Engine::AssetSystem::Of(app);
    if (path.empty() || !store)
    {
        return;
    }
    auto loaded = store->LoadSceneSync(path);
    if (!loaded)
    {
        return;
    }
    const nlohmann::json& extra = loaded.Value->Extra();
    if (auto it = extra.find("environment"); it != extra.end())
    {
        std::string error;
        m_Environment = Environment::FromJson(*it, error);
        if (!error.empty())
        {
            // The environment FromJson returned stays in use; a bad entry is reported once, when
            // the scene is read.
            Engine::Log::Error("{0}: {1}", path, error);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Render targets

void SceneRenderer::SetRenderTargetSize(std::string_view name, int width, int height)
{
    // Creates the entry if the name is new. No GL call is made: the storage is allocated or
    // resized when a camera next draws into it. A size of 0 or less becomes 1.
    RenderTarget& target = m_Impl->Targets[std::string(name)];
    target.WantedWidth = std::max(width, 1);
    target.WantedHeight = std::max(height, 1);
}

unsigned SceneRenderer::RenderTargetTexture(std::string_view name) const
{
    // A handful of targets: a walk beats making a key string every frame.
    for (const auto& [targetName, target] : m_Impl->Targets)
    {
        if (targetName == name)
        {
            // Still 0 when the target was only given a size and no camera has drawn into it yet,
            // the same answer as for an unknown name.
            return target.Color;
        }
    }
    return 0;
}

bool SceneRenderer::ReadRenderTarget(std::string_view name, Engine::Texture& out) const
{
    auto it = m_Impl->Targets.find(std::string(name));
    // Without the second test an undrawn target would bind framebuffer 0 and read the window.
    if (it == m_Impl->Targets.end() || !it->second.Framebuffer)
    {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.Framebuffer);
    const bool ok = ReadPixels(it->second.Width, it->second.Height, out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

namespace
{
// Makes the target's storage match its wanted size and returns at once when it already does, so it
// can be called for each camera that shares the target. The framebuffer stays bound only when
// storage was made, so callers bind it themselves.
void PrepareTarget(RenderTarget& t)
{
    if (t.Framebuffer && t.Width == t.WantedWidth && t.Height == t.WantedHeight)
    {
        return;
    }
    // The names are made once and kept over resizes; only their storage is replaced. A texture id
    // handed out earlier therefore stays valid.
    if (!t.Framebuffer)
    {
        glGenFramebuffers(1, &t.Framebuffer);
        glGenTextures(1, &t.Color);
        glGenRenderbuffers(1, &t.Depth);
    }
    t.Width = t.WantedWidth;
    t.Height = t.WantedHeight;
    glBindTexture(GL_TEXTURE_2D, t.Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width, t.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps. GL's default minifying filter wants them, and the texture would count
    // as incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.Width, t.Height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.Depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        Engine::Log::Error("render texture of {0} x {1} is not usable by this driver", t.Width, t.Height);
    }
}

// Sets blending and depth writes together. Depth testing stays on, so translucent things are
// hidden behind opaque ones but do not hide each other. The switch has no default: a value outside
// it would leave the last state in place.
void ApplyBlend(Engine::BlendMode blend)
{
    switch (blend)
    {
    case Engine::BlendMode::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case Engine::BlendMode::Transparent:
        glEnable(GL_BLEND);
        // Colour is mixed by alpha, while alpha itself adds up as coverage: 0.5 drawn over 0.5
        // leaves 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    case Engine::BlendMode::Additive:
        glEnable(GL_BLEND);
        // Source and target are simply summed, which is what lets Render reorder runs of additive
        // things.
        glBlendFunc(GL_ONE, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
}

// Everything a camera needs to draw, fixed for the camera.
struct CameraView
{
    Mat4 View{1.0f};
    Mat4 Projection{1.0f};
    Mat4 ViewProj{1.0f};
    Vec3 Position{0.0f};
    Vec3 Forward{0.0f, 0.0f, 1.0f};
    Vec3 Right{1.0f, 0.0f, 0.0f};
    Vec3 Up{0.0f, 1.0f, 0.0f};
    // Each plane is an inward normal in xyz and its offset in w, scaled so that dot(normal, point)
    // + w is a distance in world units.
    Vec4 Planes[6];
    // The layers this pass shows. For a split minimap it is only part of the camera's own mask.
    std::uint32_t Mask = 0;
};

void ExtractPlanes(CameraView& v)
{
    // Rows of the clip matrix give the six planes (Gribb and Hartmann), normals pointing inwards.
    const Mat4& m = v.ViewProj;
    // glm indexes column first, so a row gathers one element from each of the four columns.
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x, y, z <= w in clip space, which gives the pairs left and
    // right, bottom and top, near and far. The depth pair assumes OpenGL's -1..1 range, as does
    // the orthographic matrix made for minimaps.
    const Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
    {
        // Dividing by the normal's length turns the plane value into a distance that can be
        // compared with a radius. A degenerate matrix can give length 0 and is left undivided.
        const float len = glm::length(Vec3(planes[i]));
        v.Planes[i] = len > 0.0f ? planes[i] / len : planes[i];
    }
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5 behind
// is kept and one 3 behind is dropped. Near the frustum's corners a sphere outside may pass, which
// costs a draw but loses nothing.
bool SphereVisible(const CameraView& v, const Vec3& center, float radius)
{
    for (const Vec4& p : v.Planes)
    {
        if (glm::dot(Vec3(p), center) + p.w < -radius)
        {
            return false;
        }
    }
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The frame

void SceneRenderer::Render(Engine::Application& app, int width, int height, unsigned screenFramebuffer)
{
    const GLuint screen = screenFramebuffer;
    Impl& g = *m_Impl;
    // Comes before the cache lookups and pruning below, which both use the new number.
    ++g.Frame;
    m_Stats = FrameStats{};
    RefreshEnvironment(app);
    // Pruning waits for each 120th frame instead of walking both caches every time.
    if (g.Frame % 120 == 0)
    {
        g.Meshes.Prune(g.Frame);
        g.Textures.Prune(g.Frame);
    }

    Engine::RenderWorld* world = Engine::RenderWorld::Of(app);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, width, height);
    // Scissoring would also clip the clears below.
    glDisable(GL_SCISSOR_TEST);
    if (!world)
    {
        glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Shadows added by hand count for one frame, so they are dropped here as well and do not
        // pile up while there is no world.
        m_ExtraShadows.clear();
        return;
    }

    // Light of the frame.
    const Engine::Light* sun = world->MainLight();
    // Used when the world has no main light, so that a bare scene is still lit.
    Vec3 lightDir = Engine::Math::Normalize(Vec3(0.4f, 0.55f, 0.7f));
    Vec3 lightColor(1.0f, 0.9f, 0.75f);
    Vec3 ambient(0.35f, 0.4f, 0.5f);
    if (sun)
    {
        // The shader is given the direction towards the light, the reverse of the way the light
        // shines.
        lightDir = -sun->Direction();
        // Intensity goes into the sun's colour here. The ambient part is not scaled by it.
        lightColor = Vec3(sun->LightColor) * sun->Intensity;
        ambient = Vec3(sun->Ambient);
    }
    g.PointLights.clear();
    for (Engine::Light* l : world->Lights())
    {
        if (l->Type == Engine::LightType::Point && l->IsActive() && l->Intensity > 0.0f)
        {
            g.PointLights.push_back(l);
        }
    }

    // Shadow casters of the frame: the kit's markers and the ones added by hand.
    g.Shadows.clear();
    // Copied and then cleared, so each request lasts one Render while all cameras of this frame
    // can still see it.
    g.Shadows.insert(g.Shadows.end(), m_ExtraShadows.begin(), m_ExtraShadows.end());
    m_ExtraShadows.clear();
    if (const int shadowLayer = app.Layers().NameToLayer(Engine::ShadowProjector::LayerName);
        shadowLayer >= 0)
    {
        g.Projectors.clear();
        app.FindObjectsOfType<Engine::ShadowProjector>(g.Projectors);
        for (const Engine::ShadowProjector* p : g.Projectors)
        {
            const Engine::GameObject& go = p->GetGameObject();
            // A projector moved off the shadow layer casts nothing, just like a disabled one.
            if (!p->Enabled() || go.Layer() != shadowLayer)
            {
                continue;
            }
            // The marker sits under its owner; the owner's own meshes never catch its shadow.
            const Engine::Transform& t = go.GetTransform();
            // The blob is flat, so height scaling is left out and the larger of the two ground
            // axes counts: size 2 under scale (1, 5, 3) gives 6. Mirrored, negative scales are
            // taken as positive.
            const Vec3 scale = t.LossyScale();
            BlobShadow b;
            b.Position = t.Position();
            b.Size = p->Size * std::max(std::abs(scale.x), std::abs(scale.z));
            b.Opacity = p->Opacity;
            b.MaxDistance = p->MaxDistance;
            // A marker without a parent is its own caster.
            b.Caster = t.Parent() ? t.Parent() : &t;
            // A camera shows the blob only if its mask holds the shadow layer.
            b.LayerMask = 1u << shadowLayer;
            g.Shadows.push_back(b);
        }
    }

    const int keepLayer = app.Layers().NameToLayer(m_NearFade.KeepLayer);
    // Solid is kept at least 0.01 beyond gone, so the fade has a width even when both settings are
    // equal or swapped.
    const float fadeGone = std::max(m_NearFade.GoneWithin, 0.0f);
    const float fadeSolid = std::max(m_NearFade.SolidFrom, fadeGone + 0.01f);
    const float fadeBelowEye = m_NearFade.BelowEye;

    // Cameras that draw into textures first, so the screen cameras (and the HUD) see this frame's;
    // then by depth, ties in registration order. An insertion sort: a few cameras, no allocation.
    g.Cameras.clear();
    for (Engine::Camera* c : world->Cameras())
    {
        if (!c->IsActive())
        {
            continue;
        }
        // True when c has to be drawn before `other`. Take screen cameras of depth 0 and 1, then a
        // texture camera of depth 5: it moves past both and ends up first. Equal depths give
        // false, so the later one stays behind.
        auto before = [c](const Engine::Camera* other)
        {
            const bool cTex = !c->TargetTexture.empty(), oTex = !other->TargetTexture.empty();
            return cTex != oTex ? cTex : c->Depth < other->Depth;
        };
        std::size_t at = g.Cameras.size();
        g.Cameras.push_back(c);
        while (at > 0 && before(g.Cameras[at - 1]))
        {
            g.Cameras[at] = g.Cameras[at - 1];
            --at;
        }
        g.Cameras[at] = c;
    }
    // Texture cameras sort to the front, so if the last one draws into a texture, they all do.
    if (g.Cameras.empty() || !g.Cameras.back()->TargetTexture.empty())
    {
        // No camera draws to the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glViewport(0, 0, width, height);
        glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a mesh drawn again for its second material covers the first pass
    // instead of failing against its own depth.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // our world is left-handed: outward faces wind clockwise on screen

    // Each camera is one pass; a minimap camera that shows more than its map layer gets a second,
    // the map layer alone over a cleared depth buffer, so markers stay on top of the roofs.
    for (std::size_t slot = 0; slot < g.Cameras.size() * 2; ++slot)
    {
        // Slots 0 and 1 are camera 0, slots 2 and 3 camera 1. The odd slot is the possible marker
        // pass and is skipped unless the mask splits.
        Engine::Camera* camera = g.Cameras[slot / 2];
        const bool markerPass = slot % 2 == 1;
        const auto* minimap = camera->GetGameObject().GetComponentInParent<Engine::Minimap>();
        // A disabled minimap leaves its camera an ordinary one, with its own projection, fog and
        // mask.
        if (minimap && !minimap->Enabled())
        {
            minimap = nullptr;
        }
        std::uint32_t mask = camera->CullingMask;
        bool splitMarkers = false;
        if (minimap)
        {
            const int mapLayer = app.Layers().NameToLayer(minimap->MapLayer);
            // Without such a layer the bit is 0, so the mask stays as it is and no split happens.
            const std::uint32_t mapBit = mapLayer >= 0 ? 1u << mapLayer : 0u;
            if (mask == 0xFFFFFFFFu && mapBit != 0)
            {
                mask = mapBit; // a minimap with no mask of its own shows its map layer only
            }
            // Splits only if the mask holds the map layer and something else. Mask 0111 with map
            // bit 0100 gives 0011 in the first pass and 0100 in the second.
            splitMarkers = (mask & mapBit) != 0 && (mask & ~mapBit) != 0;
            if (splitMarkers)
            {
                mask = markerPass ? mapBit : mask & ~mapBit;
            }
        }
        // Left before the framebuffer is touched, so the unused second slot clears nothing.
        if (markerPass && !splitMarkers)
        {
            continue;
        }
        int targetW = width, targetH = height;
        if (!camera->TargetTexture.empty())
        {
            // Indexing creates the entry if no size was ever asked for, which then starts at
            // DefaultTargetSize in both directions.
            RenderTarget& target = g.Targets[camera->TargetTexture];
            PrepareTarget(target);
            glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
            targetW = target.Width;
            targetH = target.Height;
        }
        else
        {
            glBindFramebuffer(GL_FRAMEBUFFER, screen);
        }
        const Vec4& vp = camera->Viewport;
        // The viewport is given in fractions of the target: x = 0.25 on a target 1280 wide starts
        // at pixel 320. Width and height are at least 1, so the aspect ratio below never divides
        // by zero.
        const int vx = static_cast<int>(std::lround(vp.x * static_cast<float>(targetW)));
        const int vy = static_cast<int>(std::lround(vp.y * static_cast<float>(targetH)));
        const int vw = std::max(1, static_cast<int>(std::lround(vp.z * static_cast<float>(targetW))));
        const int vh = std::max(1, static_cast<int>(std::lround(vp.w * static_cast<float>(targetH))));
        glViewport(vx, vy, vw, vh);
        // glClear ignores the viewport but obeys the scissor box. Without it a camera in a corner
        // would wipe the whole target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        // Clearing depth does nothing while depth writes are off.
        glDepthMask(GL_TRUE);
        if (camera->ClearMode == Engine::CameraClear::Color && !markerPass)
        {
            const Color& c = camera->ClearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        else
        {
            // Keeps the colours already there, for an overlay camera and for the marker pass,
            // while old depth can no longer hide what is drawn now.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        CameraView view;
        const Engine::Transform& ct = camera->GetTransform();
        const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
        view.View = camera->ViewMatrix();
        view.Projection = camera->ProjectionMatrix(aspect);
        view.Mask = mask;
        // A minimap camera shows ViewSize metres around its target, straight down.
        if (minimap)
        {
            // ViewSize is half the visible height, and the width follows the aspect: 50 at aspect
            // 1.5 shows 100 from bottom to top and 150 from side to side.
            const float h = minimap->ViewSize;
            view.Projection =
                glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, camera->NearClip, camera->FarClip);
        }
        // glm multiplies column vectors, so the view is applied first. The culling planes are
        // taken from this product and have to be extracted after it.
        view.ViewProj = view.Projection * view.View;
        view.Position = ct.Position();
        view.Forward = ct.Forward();
        view.Right = ct.Right();
        view.Up = ct.Up();
        ExtractPlanes(view);
        // A minimap drawn in two passes counts as one camera.
        if (!markerPass)
        {
            ++m_Stats.Cameras;
        }

        // A map seen from high above has nothing in front of its lens.
        const bool nearFade = m_NearFade.Enabled && minimap == nullptr && !camera->Orthographic;

        const Environment& env = m_Environment;
        if (camera->ClearMode == Engine::CameraClear::Color && !camera->Orthographic &&
            env.SkyHorizon.a > 0.0f && camera->TargetTexture.empty())
        {
            // The sky covers the viewport without touching depth, so anything drawn after it lands
            // in front.
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            g.SkyProgram.Use();
            // Lets the shader turn a screen position back into a world direction.
            glUniformMatrix4fv(g.Sky.InverseViewProj, 1, GL_FALSE,
                               glm::value_ptr(glm::inverse(view.ViewProj)));
            glUniform3fv(g.Sky.Horizon, 1, glm::value_ptr(Vec3(env.SkyHorizon)));
            glUniform3fv(g.Sky.Zenith, 1, glm::value_ptr(Vec3(env.SkyZenith)));
            glUniform3fv(g.Sky.SunDir, 1, glm::value_ptr(lightDir));
            // The sun's own colour without its intensity; without a sun the default light colour.
            glUniform3fv(g.Sky.SunColor, 1, glm::value_ptr(sun ? Vec3(sun->LightColor) : lightColor));
            glBindVertexArray(g.EmptyVao);
            // One triangle large enough to cover the viewport. Its corners come from the vertex
            // shader, as no attribute is bound.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++m_Stats.DrawCalls;
            ++m_Stats.Triangles;
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        }

        // ---- collecting ----
        const auto buildStart = std::chrono::steady_clock::now();
        // Clearing keeps the capacity. The indices in the records below are valid for this pass
        // alone.
        g.Instances.clear();
        g.Opaque.clear();
        g.TranslucentMeshes.clear();
        g.EffectVertices.clear();
        g.OpaqueEffects.clear();
        g.TranslucentEffects.clear();
        g.ShadowEffects.clear();
        g.Translucent.clear();
        g.Receivers.clear();

        // Leaves only items on the pass's layers in g.Items, meshes and effects mixed. Their
        // distance and frustum are dealt with here.
        world->CollectVisible(view.Mask, g.Items);
        const std::vector<Engine::RenderItem>& items = g.Items;
        const bool wantsReceivers = !g.Shadows.empty();
        for (const Engine::RenderItem& item : items)
        {
            const Engine::Renderer& r = *item.Source;
            const std::vector<Engine::MaterialPtr>& materials = r.SharedMaterials();
            const Engine::Material* first =
                materials.empty() || !materials[0] ? world->DefaultMaterial().get() : materials[0].get();
            if (item.Kind == Engine::RendererKind::Mesh)
            {
                const Engine::Mesh& mesh = *item.MeshData;
                const Mat4& m = item.LocalToWorld;
                const Vec3 center = Vec3(m * Vec4(mesh.LocalBounds.Center(), 1.0f));
                // The largest axis scale keeps the sphere big enough under uneven scaling. Extents
                // of (1, 2, 2) have length 3, so a largest scale of 2 gives radius 6.
                const float scale =
                    std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
                const float radius = glm::length(mesh.LocalBounds.Extents()) * scale;
                // Gathered before the frustum test, so that the ground a shadow finds does not
                // change when the camera turns the mesh out of view.
                if (wantsReceivers)
                {
                    g.Receivers.push_back({mesh.LocalBounds.Transformed(m), &r.GetTransform()});
                }
                if (!SphereVisible(view, center, radius))
                {
                    ++m_Stats.Culled;
                    continue;
                }
                Detail::GpuMesh* gpu = g.Meshes.Get(mesh, g.Frame);
                // A mesh with nothing to draw on the GPU is skipped, but it has already been added
                // as a receiver.
                if (!gpu)
                {
                    continue;
                }
                // Only what may reach into the fade is looked at; the parent walk is for those few.
                // What lies wholly below the lens (the ground, roads, kerbs) is only ever looked down
                // on: dithered, it would open holes onto the clear colour under the camera.
                const bool fades = nearFade && glm::length(center - view.Position) - radius < fadeSolid &&
                                   mesh.LocalBounds.Transformed(m).Max.y > view.Position.y - fadeBelowEye &&
                                   (keepLayer < 0 || !OnOrUnderLayer(r.GetTransform(), keepLayer));
                const std::size_t passes = std::max<std::size_t>(materials.size(), 1);
                for (std::size_t i = 0; i < passes; ++i)
                {
                    const Engine::Material* mat =
                        i < materials.size() && materials[i] ? materials[i].get() : first;
                    InstanceData inst;
                    WriteMatrix(inst.Model, m);
                    Write4(inst.Color, mat->BaseColor);
                    Write4(inst.Emission, Vec4(Vec3(mat->Emission), mat->Unlit ? 1.0f : 0.0f));
                    // The fade is decided per mesh and travels with the instance, so fading and
                    // solid copies can share a draw.
                    Write4(inst.Surface, Vec4(mat->Metallic, mat->Smoothness, fades ? 1.0f : 0.0f, 0.0f));
                    MeshRecord rec;
                    rec.MeshId = gpu->Id;
                    rec.Mesh = gpu;
                    rec.DoubleSided = mat->DoubleSided;
                    rec.Blend = mat->Blend;
                    // Offset and tiling follow the main texture only; the metallic map is drawn
                    // with the same values.
                    Vec2 offset(0.0f), tiling(1.0f);
                    for (const Engine::TextureSlot& slot : mat->Textures())
                    {
                        if (slot.Name == Engine::Material::MainTex)
                        {
                            rec.MainTex = g.Textures.Get(slot.Texture.get(), g.Frame);
                            offset = slot.Offset;
                            tiling = slot.Scale;
                        }
                        else if (slot.Name == Engine::Material::MetallicGlossMap)
                        {
                            rec.MetallicTex = g.Textures.Get(slot.Texture.get(), g.Frame);
                        }
                    }
                    Write4(inst.UvTransform, Vec4(offset, tiling));
                    // Taken before the push, so it is the index this instance is about to get.
                    rec.Instance = static_cast<std::uint32_t>(g.Instances.size());
                    g.Instances.push_back(inst);
                    if (rec.Blend == Engine::BlendMode::Opaque)
                    {
                        g.Opaque.push_back(rec);
                    }
                    else
                    {
                        // Depth along the view direction, not straight-line distance. Effects use
                        // the same measure, so both kinds can be sorted together.
                        rec.Distance = glm::dot(center - view.Position, view.Forward);
                        g.Translucent.push_back(
                            {rec.Distance, static_cast<std::uint32_t>(g.TranslucentMeshes.size()), true});
                        g.TranslucentMeshes.push_back(rec);
                    }
                }
                continue;
            }

            // Lines and particles: vertices in world space, facing the camera.
            EffectRecord rec;
            // Marks where this effect's vertices start; Count is found at the end from how far the
            // array has grown.
            rec.First = static_cast<GLint>(g.EffectVertices.size());
            rec.Tint = first->BaseColor;
            rec.Emission = Vec3(first->Emission);
            rec.Blend = first->Blend;
            const Engine::TextureSlot* mainSlot = nullptr;
            for (const Engine::TextureSlot& slot : first->Textures())
            {
                if (slot.Name == Engine::Material::MainTex)
                {
                    mainSlot = &slot;
                }
            }
            if (mainSlot)
            {
                rec.Texture = g.Textures.Get(mainSlot->Texture.get(), g.Frame);
                rec.UvTransform = Vec4(mainSlot->Offset, mainSlot->Scale);
            }
            Vec3 centerSum(0.0f);
            if (item.Kind == Engine::RendererKind::Line)
            {
                const auto& line = static_cast<const Engine::LineRenderer&>(r);
                const std::vector<Vec3>& points = line.Positions();
                const std::size_t n = points.size();
                // Positions in local space are transformed on each access, so the rest of the code
                // sees world space alone.
                auto pointAt = [&](std::size_t i)
                { return line.UseWorldSpace ? points[i] : Vec3(item.LocalToWorld * Vec4(points[i], 1.0f)); };
                // The full length is needed first, since width, colour and u follow the share of
                // length covered so far and not the point's index.
                float total = 0.0f;
                for (std::size_t i = 1; i < n; ++i)
                {
                    total += glm::length(pointAt(i) - pointAt(i - 1));
                }
                float run = 0.0f;
                Vec3 prevLeft(0.0f), prevRight(0.0f);
                Color prevColor(1.0f);
                float prevU = 0.0f;
                for (std::size_t i = 0; i < n; ++i)
                {
                    const Vec3 p = pointAt(i);
                    if (i > 0)
                    {
                        run += glm::length(p - pointAt(i - 1));
                    }
                    // Points at 0, 1 and 4 along a line give t = 0, 0.25 and 1. If all points
                    // coincide the length is 0 and t is spread by index instead: 0, 0.5 and 1 for
                    // three points.
                    const float t =
                        total > 0.0f ? run / total : static_cast<float>(i) / static_cast<float>(n - 1);
                    // Inner points take the direction between both neighbours, which bends the
                    // ribbon evenly at a corner. The end points use themselves for the missing
                    // neighbour.
                    const Vec3 ahead = pointAt(std::min(i + 1, n - 1));
                    const Vec3 behind = pointAt(i > 0 ? i - 1 : 0);
                    Vec3 tangent = ahead - behind;
                    if (glm::dot(tangent, tangent) < 1e-12f)
                    {
                        // Neighbours on the same spot give no direction, and normalizing a zero
                        // vector would spread NaN into the vertices.
                        tangent = view.Forward;
                    }
                    // At right angles to both the line and the ray from the eye, so the ribbon
                    // turns its flat side to the camera. A line running straight at the eye gives
                    // zero, and the camera's right side is taken.
                    Vec3 side = glm::cross(tangent, p - view.Position);
                    if (glm::dot(side, side) < 1e-12f)
                    {
                        side = view.Right;
                    }
                    // Half the width to each side: from width 2 to 4, t = 0.5 gives 3 and a half
                    // width of 1.5.
                    side = glm::normalize(side) *
                           (0.5f * Engine::Math::LerpUnclamped(line.StartWidth, line.EndWidth, t));
                    const Color color = glm::mix(line.StartColor, line.EndColor, t);
                    const Vec3 left = p - side, right = p + side;
                    // Each segment joins the last point's edges to this one's, so n points make n
                    // - 1 quads. A single point makes none, and its record is dropped below as
                    // empty.
                    if (i > 0)
                    {
                        const EffectVertex quad[6] = {
                            {{prevLeft.x, prevLeft.y, prevLeft.z},
                             {prevU, 0.0f},
                             {prevColor.r, prevColor.g, prevColor.b, prevColor.a}},
                            {{left.x, left.y, left.z}, {t, 0.0f}, {color.r, color.g, color.b, color.a}},
                            {{right.x, right.y, right.z}, {t, 1.0f}, {color.r, color.g, color.b, color.a}},
                            {{prevLeft.x, prevLeft.y, prevLeft.z},
                             {prevU, 0.0f},
                             {prevColor.r, prevColor.g, prevColor.b, prevColor.a}},
                            {{right.x, right.y, right.z}, {t, 1.0f}, {color.r, color.g, color.b, color.a}},
                            {{prevRight.x, prevRight.y, prevRight.z},
                             {prevU, 1.0f},
                             {prevColor.r, prevColor.g, prevColor.b, prevColor.a}},
                        };
                        g.EffectVertices.insert(g.EffectVertices.end(), std::begin(quad), std::end(quad));
                    }
                    centerSum += p;
                    prevLeft = left;
                    prevRight = right;
                    prevColor = color;
                    prevU = t;
                }
                centerSum /= static_cast<float>(n);
                // A line without a texture is plain colour. Particles in the same case get the
                // soft dot.
                if (rec.Texture == 0)
                {
                    rec.Texture = g.White;
                }
            }
            else
            {
                const auto& ps = static_cast<const Engine::ParticleSystem&>(r);
                const Engine::Particle* particles = ps.Particles();
                const std::size_t count = ps.ParticleCount();
                const bool local = ps.SimulationSpace == Engine::ParticleSpace::Local;
                if (rec.Blend == Engine::BlendMode::Opaque)
                {
                    rec.Blend = Engine::BlendMode::Transparent; // soft sprites need blending
                }
                if (rec.Texture == 0)
                {
                    rec.Texture = g.ParticleDot;
                }
                // Alpha-blended particles are drawn far to near within their system.
                g.ParticleOrder.resize(count);
                g.ParticleDepth.resize(count);
                // The first walk finds each particle's depth and adds up the centre used to sort
                // the whole system. The order starts as the particles' own.
                for (std::size_t i = 0; i < count; ++i)
                {
                    const Vec3 p = local ? Vec3(item.LocalToWorld * Vec4(particles[i].Position, 1.0f))
                                         : particles[i].Position;
                    g.ParticleOrder[i] = static_cast<std::uint32_t>(i);
                    g.ParticleDepth[i] = glm::dot(p - view.Position, view.Forward);
                    centerSum += p;
                }
                // Only indices are sorted, with the depths looked up beside them; the particles
                // stay where they are. Additive ones keep their order, as their sum does not
                // depend on it.
                if (rec.Blend == Engine::BlendMode::Transparent)
                {
                    std::sort(g.ParticleOrder.begin(), g.ParticleOrder.end(),
                              [&](std::uint32_t a, std::uint32_t b)
                              { return g.ParticleDepth[a] > g.ParticleDepth[b]; });
                }
                for (std::uint32_t index : g.ParticleOrder)
                {
                    const Engine::Particle& particle = particles[index];
                    const Vec3 p =
                        local ? Vec3(item.LocalToWorld * Vec4(particle.Position, 1.0f)) : particle.Position;
                    const float half = 0.5f * ps.SizeOf(particle);
                    const Color c = ps.ColorOf(particle);
                    // The camera's right and up axes span the quad, so it stays parallel to the
                    // image plane.
                    const Vec3 rx = view.Right * half, uy = view.Up * half;
                    const Vec3 a = p - rx - uy, b = p + rx - uy, cc = p + rx + uy, d = p - rx + uy;
                    const EffectVertex quad[6] = {
                        {{a.x, a.y, a.z}, {0.0f, 0.0f}, {c.r, c.g, c.b, c.a}},
                        {{cc.x, cc.y, cc.z}, {1.0f, 1.0f}, {c.r, c.g, c.b, c.a}},
                        {{b.x, b.y, b.z}, {1.0f, 0.0f}, {c.r, c.g, c.b, c.a}},
                        {{a.x, a.y, a.z}, {0.0f, 0.0f}, {c.r, c.g, c.b, c.a}},
                        {{d.x, d.y, d.z}, {0.0f, 1.0f}, {c.r, c.g, c.b, c.a}},
                        {{cc.x, cc.y, cc.z}, {1.0f, 1.0f}, {c.r, c.g, c.b, c.a}},
                    };
                    g.EffectVertices.insert(g.EffectVertices.end(), std::begin(quad), std::end(quad));
                }
                // The floor of 1 avoids dividing by zero in an empty system, which is then dropped
                // for having no vertices.
                centerSum /= static_cast<float>(std::max<std::size_t>(count, 1));
            }
            rec.Count = static_cast<GLsizei>(g.EffectVertices.size()) - rec.First;
            if (rec.Count == 0)
            {
                continue;
            }
            // Has to come before the copying further down, which takes over the baked vertices and
            // the reset state.
            BakeTintAndUv(g.EffectVertices, rec);
            if (rec.Blend == Engine::BlendMode::Opaque)
            {
                g.OpaqueEffects.push_back(rec);
            }
            else
            {
                // One distance for the whole effect, from the mean of its points. A long line is
                // therefore sorted as if it were all at its middle.
                rec.Distance = glm::dot(centerSum - view.Position, view.Forward);
                g.Translucent.push_back(
                    {rec.Distance, static_cast<std::uint32_t>(g.TranslucentEffects.size()), false});
                g.TranslucentEffects.push_back(rec);
            }
        }

        // Blob shadows: a flat quad on the highest receiver top below each caster.
        for (const BlobShadow& s : g.Shadows)
        {
            if ((s.LayerMask & view.Mask) == 0)
            {
                continue;
            }
            // The plane y = 0 serves as ground if the caster is above it within MaxDistance, so a
            // scene without a floor mesh still shows shadows. Receivers then have to be higher
            // than that to take over.
            float ground = 0.0f;
            bool found = s.Position.y >= 0.0f && s.Position.y <= s.MaxDistance;
            for (const Impl::Receiver& rc : g.Receivers)
            {
                // Boxes are used instead of triangles, so a sloped mesh catches the shadow at the
                // height of its highest point.
                if (s.Position.x < rc.Box.Min.x || s.Position.x > rc.Box.Max.x ||
                    s.Position.z < rc.Box.Min.z || s.Position.z > rc.Box.Max.z)
                {
                    continue;
                }
                const float top = rc.Box.Max.y;
                // With the caster at 3 and MaxDistance 5, a roof at 4 is passed over for being
                // above it and a crate top at 1 replaces the plane at 0. The 0.05 lets a caster
                // stand slightly sunk into its floor.
                if (top > s.Position.y + 0.05f || s.Position.y - top > s.MaxDistance ||
                    (found && top <= ground))
                {
                    continue;
                }
                // Otherwise the caster's own body could be the highest top and carry the shadow.
                if (s.Caster && IsUnder(*rc.Owner, static_cast<const Engine::Transform*>(s.Caster)))
                {
                    continue;
                }
                ground = top;
                found = true;
            }
            if (!found)
            {
                continue;
            }
            // The shadow weakens in step with height: 2 above the ground with MaxDistance 5 gives
            // a fade of 0.6. The small floor keeps a MaxDistance of 0 from dividing by zero.
            const float height = std::max(s.Position.y - ground, 0.0f);
            const float fade = std::clamp(1.0f - height / std::max(s.MaxDistance, 1e-3f), 0.0f, 1.0f);
            const float alpha = s.Opacity * fade;
            // Too faint to see, so no quad and no draw are spent on it.
            if (alpha <= 0.001f)
            {
                continue;
            }
            // It also widens as it fades, by up to 30 percent. A fade of 0.6 gives 1.12 times the
            // size.
            const float half = 0.5f * s.Size * (1.0f + 0.3f * (1.0f - fade));
            // Lifted slightly so that it does not fight for depth with the surface it lies on.
            const float y = ground + 0.02f;
            const Color c = m_Environment.ShadowColor;
            const float x0 = s.Position.x - half, x1 = s.Position.x + half;
            const float z0 = s.Position.z - half, z1 = s.Position.z + half;
            // Tint and texture transform stay at their defaults and the colour is written into the
            // vertices, so these records need no baking.
            EffectRecord rec;
            rec.First = static_cast<GLint>(g.EffectVertices.size());
            rec.Count = 6;
            rec.Texture = g.ShadowBlob;
            rec.Blend = Engine::BlendMode::Transparent;
            const float r = c.r, gr = c.g, b = c.b;
            const EffectVertex quad[6] = {
                {{x0, y, z0}, {0, 0}, {r, gr, b, alpha}}, {{x1, y, z1}, {1, 1}, {r, gr, b, alpha}},
                {{x1, y, z0}, {1, 0}, {r, gr, b, alpha}}, {{x0, y, z0}, {0, 0}, {r, gr, b, alpha}},
                {{x0, y, z1}, {0, 1}, {r, gr, b, alpha}}, {{x1, y, z1}, {1, 1}, {r, gr, b, alpha}},
            };
            g.EffectVertices.insert(g.EffectVertices.end(), std::begin(quad), std::end(quad));
            g.ShadowEffects.push_back(rec);
            ++m_Stats.BlobShadows;
        }

        // ---- opaque meshes, grouped ----
        std::sort(g.Opaque.begin(), g.Opaque.end(),
                  [](const MeshRecord& a, const MeshRecord& b)
                  {
                      // The keys compared first are the ones the draw loop groups by, so each
                      // group ends up as one unbroken run. Mesh comes first, then textures, then
                      // culling.
                      if (a.MeshId != b.MeshId)
                          return a.MeshId < b.MeshId;
                      if (a.MainTex != b.MainTex)
                          return a.MainTex < b.MainTex;
                      if (a.MetallicTex != b.MetallicTex)
                          return a.MetallicTex < b.MetallicTex;
                      if (a.DoubleSided != b.DoubleSided)
                          return a.DoubleSided < b.DoubleSided;
                      // The instance index settles ties, so that equal records keep their
                      // collection order, which std::sort alone does not promise.
                      return a.Instance < b.Instance;
                  });
        // Instances were appended in collection order; the opaque ones are copied once more to the
        // tail in sorted order, so that every group reads one contiguous run.
        const std::uint32_t sortedBase = static_cast<std::uint32_t>(g.Instances.size());
        // After this, the record at place i reads instance sortedBase + i. With 12 instances
        // collected, the sorted opaque ones sit at 12, 13, 14 and so on; the records' own Instance
        // is left pointing at the originals.
        for (const MeshRecord& rec : g.Opaque)
        {
            g.Instances.push_back(g.Instances[rec.Instance]);
        }

        // ---- effects in draw order ----
        // The translucent pass's order is known now; each effect's vertices are copied once more
        // to the tail in the order they are drawn, so that neighbours in that order that share
        // their state (a fight's sparks and trails, the blob shadows) go out in one draw.
        std::sort(g.Translucent.begin(), g.Translucent.end(),
                  [](const TranslucentRef& a, const TranslucentRef& b) { return a.Distance > b.Distance; });
        // Additive light sums the same whatever its order, so a run of additive things with
        // nothing alpha-blended between them is drawn grouped by what they draw with (insertion
        // order kept within a group; an insertion sort: no allocation, the runs are short).
        auto additiveKey = [&](const TranslucentRef& ref, std::uint64_t& key)
        {
            if (ref.IsMesh)
            {
                const MeshRecord& m = g.TranslucentMeshes[ref.Index];
                // The top bit places meshes behind the effects of the run. Below it come the mesh
                // and then its texture, so equal meshes become neighbours.
                key = (std::uint64_t{1} << 63) | (std::uint64_t{m.MeshId} << 32) | m.MainTex;
                return m.Blend == Engine::BlendMode::Additive;
            }
            const EffectRecord& e = g.TranslucentEffects[ref.Index];
            key = e.Texture;
            // Both branches set the key whether or not the thing is additive; the result tells if
            // it may be reordered.
            return e.Blend == Engine::BlendMode::Additive;
        };
        for (std::size_t from = 0; from < g.Translucent.size();)
        {
            // Finds the end of the additive run that starts at `from`. Something alpha-blended
            // ends it and keeps its place, because what lies before and after it must not change
            // sides.
            std::uint64_t key = 0;
            std::size_t to = from;
            while (to < g.Translucent.size() && additiveKey(g.Translucent[to], key))
            {
                ++to;
            }
            for (std::size_t i = from + 1; i < to; ++i)
            {
                const TranslucentRef moving = g.Translucent[i];
                std::uint64_t movingKey = 0, otherKey = 0;
                additiveKey(moving, movingKey);
                std::size_t j = i;
                // The comma calls additiveKey for the key alone, its result being known inside the
                // run. The strict comparison leaves equal keys in order: textures 7, 3, 7 become
                // 3, 7, 7 with the two sevens unswapped.
                while (j > from && (additiveKey(g.Translucent[j - 1], otherKey), otherKey > movingKey))
                {
                    g.Translucent[j] = g.Translucent[j - 1];
                    --j;
                }
                g.Translucent[j] = moving;
            }
            // If the thing at `from` is not additive, `to` has not moved; the + 1 steps over it
            // and keeps the loop going.
            from = std::max(to, from + 1);
        }
        // Translucent meshes' instances, copied to the tail in drawing order: neighbours of one
        // mesh and state then read one run and go out in one instanced draw.
        for (const TranslucentRef& ref : g.Translucent)
        {
            if (ref.IsMesh)
            {
                MeshRecord& m = g.TranslucentMeshes[ref.Index];
                g.Instances.push_back(g.Instances[m.Instance]);
                // Points the record at its copy. Neighbouring meshes now have consecutive
                // instances, which is what the translucent pass checks before joining them.
                m.Instance = static_cast<std::uint32_t>(g.Instances.size() - 1);
            }
        }
        // With room to spare: a fight's effects come and go, and an exact fit would grow again
        // at every new most.
        if (g.EffectVertices.capacity() < g.EffectVertices.size() * 2)
        {
            // Each effect is copied at most once, so twice the present size is enough for all the
            // appends below, and they run without reallocating.
            g.EffectVertices.reserve(g.EffectVertices.size() * 3);
        }
        g.EffectDraws.clear();
        // EffectDraws holds three sections one after another: opaque, shadows, translucent. The
        // three start indices mark where each begins.
        const std::size_t opaqueEffectsFrom = g.EffectDraws.size();
        bool chained = false;
        for (const EffectRecord& rec : g.OpaqueEffects)
        {
            AppendEffectDraw(g.EffectVertices, g.EffectDraws, rec, chained);
            chained = true;
        }
        const std::size_t shadowsFrom = g.EffectDraws.size();
        // Reset at each section, so that its first effect cannot be merged into the last draw of
        // the section before.
        chained = false;
        for (const EffectRecord& rec : g.ShadowEffects)
        {
            AppendEffectDraw(g.EffectVertices, g.EffectDraws, rec, chained);
            chained = true;
        }
        const std::size_t translucentFrom = g.EffectDraws.size();
        chained = false;
        for (TranslucentRef& ref : g.Translucent)
        {
            if (ref.IsMesh)
            {
                // A mesh in between ends the chain. Merging across it would draw the later effect
                // before the mesh it should cover.
                chained = false;
                continue;
            }
            const bool merged =
                AppendEffectDraw(g.EffectVertices, g.EffectDraws, g.TranslucentEffects[ref.Index], chained);
            // For effects A and B of equal state, a mesh, then C, A gets a draw that also holds B,
            // B gets NoDraw, and C gets a draw of its own.
            ref.Index = merged ? NoDraw : static_cast<std::uint32_t>(g.EffectDraws.size() - 1);
            chained = true;
        }

        // Added up over all passes of the frame. Uploads and GL draws are outside the measured
        // span.
        m_Stats.BuildMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();

        // ---- uploads ----
        if (!g.Instances.empty())
        {
            // Sent after all copying is done, in a single upload for both the opaque and the
            // translucent draws of this pass.
            g.InstanceBuffer.Upload(g.Instances.data(), g.Instances.size() * sizeof(InstanceData));
        }
        if (!g.EffectVertices.empty())
        {
            g.EffectBuffer.Upload(g.EffectVertices.data(), g.EffectVertices.size() * sizeof(EffectVertex));
        }

        // A map seen from high above is not seen through the city's haze.
        const bool fogged = env.Fog != FogMode::None && minimap == nullptr;
        // x selects the mode: 0 none, 1 linear, 2 any other kind. The rest carries start, end and
        // density, whichever of them the mode needs.
        const Vec4 fogParams(static_cast<float>(!fogged                      ? 0
                                                : env.Fog == FogMode::Linear ? 1
                                                                             : 2),
                             env.FogStart, env.FogEnd, env.FogDensity);

        // Sets everything that is the same for all meshes of the pass. It is called again when the
        // translucent pass comes back from effects, since another program was in use in between.
        auto useMeshProgram = [&]()
        {
            g.MeshProgram.Use();
            glUniformMatrix4fv(g.Mesh.ViewProj, 1, GL_FALSE, glm::value_ptr(view.ViewProj));
            glUniform3fv(g.Mesh.CameraPos, 1, glm::value_ptr(view.Position));
            glUniform4fv(g.Mesh.FogColor, 1, glm::value_ptr(env.FogColor));
            glUniform4fv(g.Mesh.FogParams, 1, glm::value_ptr(fogParams));
            glUniform1i(g.Mesh.MainTex, 0);
            glUniform1i(g.Mesh.MetallicTex, 1);
            glUniform3fv(g.Mesh.LightDir, 1, glm::value_ptr(lightDir));
            glUniform3fv(g.Mesh.LightColor, 1, glm::value_ptr(lightColor));
            glUniform3fv(g.Mesh.Ambient, 1, glm::value_ptr(ambient));
            // A second value of 0 stands for no fading. When fading is on it is at least 0.01, so
            // the two cases cannot be confused.
            glUniform2f(g.Mesh.NearFade, fadeGone, nearFade ? fadeSolid : 0.0f);
            const int pointCount = std::min<int>(static_cast<int>(g.PointLights.size()), MaxPointLights);
            float pos[MaxPointLights * 4] = {};
            float col[MaxPointLights * 3] = {};
            for (int i = 0; i < pointCount; ++i)
            {
                const Engine::Light& l = *g.PointLights[static_cast<std::size_t>(i)];
                const Vec3 p = l.GetTransform().Position();
                pos[i * 4 + 0] = p.x;
                pos[i * 4 + 1] = p.y;
                pos[i * 4 + 2] = p.z;
                // Position in xyz and range in w, kept above zero. Unused places stay zero, and
                // PointCount tells the shader how many to read.
                pos[i * 4 + 3] = std::max(l.Range, 0.01f);
                col[i * 3 + 0] = l.LightColor.r * l.Intensity;
                col[i * 3 + 1] = l.LightColor.g * l.Intensity;
                col[i * 3 + 2] = l.LightColor.b * l.Intensity;
            }
            glUniform1i(g.Mesh.PointCount, pointCount);
            glUniform4fv(g.Mesh.PointPos, MaxPointLights, pos);
            glUniform3fv(g.Mesh.PointColor, MaxPointLights, col);
        };
        // Moves the attribute pointers to the first instance of a draw, because neither GL 3.3 nor
        // ES 3.0 can start an instanced draw at a given instance. The pointers are stored in the
        // bound vertex array, so the mesh's array has to be bound before this is called.
        auto bindInstances = [&](std::uint32_t firstInstance)
        {
            glBindBuffer(GL_ARRAY_BUFFER, g.InstanceBuffer.Id());
            // For instance 10 this is 1280 bytes; its colour then lies at 1280 + 64 = 1344.
            const auto base = static_cast<std::uintptr_t>(firstInstance) * sizeof(InstanceData);
            const GLsizei stride = sizeof(InstanceData);
            // A matrix attribute takes four locations, one for each column of 16 bytes.
            for (GLuint c = 0; c < 4; ++c)
            {
                glVertexAttribPointer(
                    Detail::AttrModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<const void*>(base + offsetof(InstanceData, Model) + c * 16));
            }
            glVertexAttribPointer(Detail::AttrInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, Color)));
            glVertexAttribPointer(Detail::AttrEmission, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, Emission)));
            glVertexAttribPointer(Detail::AttrSurface, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, Surface)));
            glVertexAttribPointer(Detail::AttrUvTransform, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, UvTransform)));
        };
        // Binds white where a texture is missing, so nothing is left over from the draw before.
        // Unit 0 is active at the end. Culling is set for each draw, since the effects turn it
        // off.
        auto bindMaterial = [&](const MeshRecord& rec)
        {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, rec.MetallicTex ? rec.MetallicTex : g.White);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, rec.MainTex ? rec.MainTex : g.White);
            glUniform1i(g.Mesh.HasMetallicMap, rec.MetallicTex ? 1 : 0);
            if (rec.DoubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        };

        // ---- opaque meshes, one instanced draw per group ----
        if (!g.Opaque.empty())
        {
            useMeshProgram();
            glUniform1i(g.Mesh.BlendMode, 0);
            ApplyBlend(Engine::BlendMode::Opaque);
            std::size_t i = 0;
            while (i < g.Opaque.size())
            {
                const MeshRecord& head = g.Opaque[i];
                // Extends the group while mesh, textures and culling match. These are the sort
                // keys, so nothing that would fit lies further on.
                std::size_t j = i + 1;
                while (j < g.Opaque.size() && g.Opaque[j].MeshId == head.MeshId &&
                       g.Opaque[j].MainTex == head.MainTex && g.Opaque[j].MetallicTex == head.MetallicTex &&
                       g.Opaque[j].DoubleSided == head.DoubleSided)
                {
                    ++j;
                }
                glBindVertexArray(head.Mesh->Vao);
                // i is the place in the sorted list, which is also the place in the copied run.
                bindInstances(sortedBase + static_cast<std::uint32_t>(i));
                bindMaterial(head);
                const auto instances = static_cast<GLsizei>(j - i);
                glDrawElementsInstanced(GL_TRIANGLES, head.Mesh->IndexCount, GL_UNSIGNED_INT, nullptr,
                                        instances);
                ++m_Stats.DrawCalls;
                m_Stats.Instances += instances;
                // The index count is divided first and widened to 64 bits before it is multiplied
                // by the instances.
                m_Stats.Triangles += static_cast<std::int64_t>(head.Mesh->IndexCount / 3) * instances;
                i = j;
            }
        }

        // ---- effects ----
        auto useEffectProgram = [&]()
        {
            // The effect shader is given no light values, only the camera, fog and texture unit.
            // Culling goes off because the quads face the camera and their winding is not kept
            // consistent.
            g.EffectProgram.Use();
            glUniformMatrix4fv(g.Effect.ViewProj, 1, GL_FALSE, glm::value_ptr(view.ViewProj));
            glUniform3fv(g.Effect.CameraPos, 1, glm::value_ptr(view.Position));
            glUniform4fv(g.Effect.FogColor, 1, glm::value_ptr(env.FogColor));
            glUniform4fv(g.Effect.FogParams, 1, glm::value_ptr(fogParams));
            glUniform1i(g.Effect.MainTex, 0);
            glBindVertexArray(g.EffectVao);
            glDisable(GL_CULL_FACE);
        };
        // Draws one merged range. Tint and transform are neutral by now, so the texture, emission
        // and blend are what really changes from call to call.
        auto drawEffect = [&](const EffectRecord& rec)
        {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, rec.Texture ? rec.Texture : g.White);
            glUniform4fv(g.Effect.UvTransform, 1, glm::value_ptr(rec.UvTransform));
            glUniform4fv(g.Effect.Tint, 1, glm::value_ptr(rec.Tint));
            glUniform3fv(g.Effect.Emission, 1, glm::value_ptr(rec.Emission));
            glUniform1i(g.Effect.BlendMode, static_cast<int>(rec.Blend));
            ApplyBlend(rec.Blend);
            glDrawArrays(GL_TRIANGLES, rec.First, rec.Count);
            ++m_Stats.DrawCalls;
            m_Stats.Triangles += rec.Count / 3;
        };
        // True if there are opaque effects, shadows or both; the translucent section is left for
        // later.
        if (translucentFrom > opaqueEffectsFrom)
        {
            useEffectProgram();
            for (std::size_t i = opaqueEffectsFrom; i < shadowsFrom; ++i)
            {
                drawEffect(g.EffectDraws[i]);
            }
            if (translucentFrom > shadowsFrom)
            {
                // Pulls the shadows towards the camera in depth, on top of their small lift, so
                // that they do not flicker on distant ground. It is switched off again, as it
                // would shift the translucent draws too.
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-1.0f, -4.0f);
                for (std::size_t i = shadowsFrom; i < translucentFrom; ++i)
                {
                    drawEffect(g.EffectDraws[i]);
                }
                glDisable(GL_POLYGON_OFFSET_FILL);
            }
        }

        // ---- translucent, far to near ----
        if (!g.Translucent.empty())
        {
            // Starts at neither, so the first thing drawn sets up its program whatever the opaque
            // passes left in use.
            int bound = -1; // 0 mesh program, 1 effect program
            for (std::size_t k = 0; k < g.Translucent.size(); ++k)
            {
                const TranslucentRef& ref = g.Translucent[k];
                if (ref.IsMesh)
                {
                    const MeshRecord& rec = g.TranslucentMeshes[ref.Index];
                    // The same mesh and state straight after: one instanced draw.
                    GLsizei instances = 1;
                    // Looks ahead for meshes that can join, and moves k past them so that the
                    // outer loop does not draw them again. The instance test makes sure that their
                    // data really is one consecutive run.
                    while (k + 1 < g.Translucent.size() && g.Translucent[k + 1].IsMesh)
                    {
                        const MeshRecord& next = g.TranslucentMeshes[g.Translucent[k + 1].Index];
                        if (next.MeshId != rec.MeshId || next.MainTex != rec.MainTex ||
                            next.MetallicTex != rec.MetallicTex || next.DoubleSided != rec.DoubleSided ||
                            next.Blend != rec.Blend || next.Instance != rec.Instance + instances)
                        {
                            break;
                        }
                        ++instances;
                        ++k;
                    }
                    if (bound != 0)
                    {
                        // Programs are switched only when the kind changes, so a run of meshes or
                        // of effects sets its shared uniforms once.
                        useMeshProgram();
                        bound = 0;
                    }
                    glUniform1i(g.Mesh.BlendMode, static_cast<int>(rec.Blend));
                    ApplyBlend(rec.Blend);
                    // The array comes first: bindInstances writes its pointers into whichever one
                    // is bound.
                    glBindVertexArray(rec.Mesh->Vao);
                    bindInstances(rec.Instance);
                    bindMaterial(rec);
                    glDrawElementsInstanced(GL_TRIANGLES, rec.Mesh->IndexCount, GL_UNSIGNED_INT, nullptr,
                                            instances);
                    ++m_Stats.DrawCalls;
                    m_Stats.Instances += instances;
                    m_Stats.Triangles += static_cast<std::int64_t>(rec.Mesh->IndexCount / 3) * instances;
                }
                else if (ref.Index != NoDraw) // else drawn with the one before it
                {
                    if (bound != 1)
                    {
                        useEffectProgram();
                        bound = 1;
                    }
                    // The index now counts into EffectDraws, and this range may hold the vertices
                    // of several effects.
                    drawEffect(g.EffectDraws[ref.Index]);
                }
            }
        }
        // Turns depth writes back on after the translucent draws, so that the next camera starts
        // from a known state.
        ApplyBlend(Engine::BlendMode::Opaque);
        glBindVertexArray(0);
    }

    // Leaves the screen bound at full size with culling, blending and scissoring off, whatever the
    // last camera drew into. Depth testing stays on.
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------------------------------------
// Read-back

bool SceneRenderer::ReadPixels(int width, int height, Engine::Texture& out)
{
    // Refused before `out` is touched. Past this point `out` is changed even if the read fails.
    if (width <= 0 || height <= 0)
    {
        return false;
    }
    out.Width = width;
    out.Height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    // Only the read's own error counts: drop what earlier calls left (ImGui's backend asks for the
    // desktop polygon mode under ES, which is an error there and nothing worse).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    // Rows are packed without padding, as the row size used for the copying below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    out.Pixels.resize(flipped.size());
    for (int y = 0; y < height; ++y)
    {
        // GL returns the bottom row first and a picture starts at the top: with a height of 3, row
        // 0 is taken from row 2.
        std::memcpy(&out.Pixels[static_cast<std::size_t>(y) * row],
                    &flipped[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // The framebuffer's alpha is whatever blending left there; a picture is opaque.
    for (std::size_t i = 3; i < out.Pixels.size(); i += 4)
    {
        out.Pixels[i] = 255;
    }
    // Tells users of this texture that its pixels have changed.
    ++out.Version;
    // The error queue was emptied before the read, so an error found here belongs to it.
    return glGetError() == GL_NO_ERROR;
}
} // namespace Render
