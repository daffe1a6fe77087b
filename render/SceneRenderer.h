#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "render/Environment.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class Camera;
} // namespace Engine

namespace Render
{
// What the last frame cost the GPU: every glDraw* call and the triangles they drew.
struct FrameStats
{
    int DrawCalls = 0;
    std::int64_t Triangles = 0;
    int Cameras = 0;
    int Instances = 0; // mesh instances drawn
    int Culled = 0;    // mesh renderers outside their camera's view
    int BlobShadows = 0;
    // CPU time of building the frame's draw lists (collecting, culling, instance data, sorting),
    // apart from the GL calls that hand them over.
    double BuildMilliseconds = 0.0;
};

// A blob shadow to draw this frame: a soft dark disc of Size metres, laid flat on whatever lies
// below Position within MaxDistance (the highest mesh top under it, else the ground plane y = 0),
// fading as the caster rises. Meshes of the Caster's own object tree never catch it.
struct BlobShadow
{
    Engine::Vec3 Position{0.0f};
    float Size = 1.0f;
    float Opacity = 0.5f;
    float MaxDistance = 10.0f;
    const void* Caster = nullptr;          // the caster's Engine::Transform, or null
    std::uint32_t LayerMask = 0xFFFFFFFFu; // cameras whose culling mask has none of these skip it
};

// World geometry nearer a perspective camera than SolidFrom metres is screen-door dithered away,
// more of it the nearer it is and all of it within GoneWithin, so a canopy or a wall right in
// front of the lens no longer hides the fight behind it. Never faded: objects on KeepLayer (or
// under one: the fighter's parts), meshes whose top lies BelowEye metres or more under the lens
// (the ground it looks down on), lines, particles, blob shadows, and the minimap's cameras.
struct NearFade
{
    float GoneWithin = 2.0f;
    float SolidFrom = 5.5f;
    float BelowEye = 0.5f;
    std::string KeepLayer = "Player";
    bool Enabled = true;
};

// Draws an Application's scenes with OpenGL 3.3 or ES 3.0: every active camera, lowest depth first, cameras
// with a target texture (the minimap) before the screen. Owns every GL object it makes; create and
// destroy it with its GLContext current, on the thread of that context.
//
// Per camera: clear (and the environment's sky), opaque meshes grouped by mesh and textures into
// instanced draws, opaque lines and particles, blob shadows, then transparent and additive things
// back to front; mesh fragments close to a perspective screen camera are dithered away (NearFade).
// Blob shadows come from the shadow kit's markers (enabled ShadowProjectors on the
// kit's layer, drawn by cameras that see that layer, sized by the marker's scale) and AddBlobShadow.
// A camera on (or under) the minimap kit's object draws orthographically, ViewSize metres up and
// down, and only the kit's map layer unless its culling mask was narrowed by the content. Meshes, textures
// and render targets are cached across frames; the frame loop reuses its buffers, so a steady scene allocates
// nothing per frame.
class SceneRenderer
{
  public:
    // nullptr and `error` when the shaders do not build (the context must be current).
    static std::unique_ptr<SceneRenderer> Create(std::string& error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the frame into the window's framebuffer (or the given GL framebuffer, e.g. an
    // OffscreenTarget's) of `width` x `height` pixels, and the cameras' render textures.
    void Render(Engine::Application& app, int width, int height, unsigned screenFramebuffer = 0);
    const FrameStats& LastFrame() const { return m_Stats; }

    // The environment comes from the active scene's file ("environment" block) unless set here.
    void SetEnvironment(const Environment& environment) { m_Override = environment; }
    void UseSceneEnvironment() { m_Override.reset(); }
    const Environment& CurrentEnvironment() const { return m_Environment; }

    void SetNearFade(const NearFade& fade) { m_NearFade = fade; }
    const NearFade& CurrentNearFade() const { return m_NearFade; }

    // Blob shadows of this frame, besides the ones of the shadow kit; cleared by Render.
    void AddBlobShadow(const BlobShadow& shadow) { m_ExtraShadows.push_back(shadow); }

    // Size of a named render texture (default 512 x 512); takes effect from the next frame.
    void SetRenderTargetSize(std::string_view name, int width, int height);
    // The GL texture a camera with this TargetTexture draws into; 0 until it has drawn once.
    unsigned RenderTargetTexture(std::string_view name) const;
    // Reads a render texture back (rows top to bottom); false when it has not been drawn.
    bool ReadRenderTarget(std::string_view name, Engine::Texture& out) const;
    // The GL texture of an engine texture (uploaded now, or again after its Version changed); 0
    // for an empty one. Valid until the texture is gone or unused for a while.
    unsigned TextureFor(const Engine::Texture* texture);
    unsigned WhiteTexture() const;

    // Reads the bound framebuffer (the window's before the swap) into an RGBA8 texture, rows top to
    // bottom, opaque.
    static bool ReadPixels(int width, int height, Engine::Texture& out);

  private:
    struct Impl;
    SceneRenderer();
    void RefreshEnvironment(Engine::Application& app);

    std::unique_ptr<Impl> m_Impl;
    FrameStats m_Stats;
    Environment m_Environment;
    std::optional<Environment> m_Override;
    std::string m_EnvironmentScene; // asset path the environment was read from
    bool m_EnvironmentRead = false;
    std::vector<BlobShadow> m_ExtraShadows;
    NearFade m_NearFade;
};
} // namespace Render
