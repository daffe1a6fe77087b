#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class RenderWorld;
class Application;

enum class CameraClear
{
    Color,     // clear colour and depth
    DepthOnly, // draw over what earlier cameras drew
};

// A view of the world: perspective (vertical field of view in degrees) or orthographic (half height
// in metres), looking along its object's forward (+z) with its up (+y). Cameras draw in Depth order
// (lowest first) into the screen, or into the named render texture when TargetTexture is set (the
// minimap camera). Registered with the RenderWorld for its whole life.
class Camera final : public Component
{
  public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
    static Camera* Main(const Application& app);

    ~Camera() override;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    // Enabled and on an object active in the hierarchy.
    bool IsActive() const { return m_Enabled && IsActiveInHierarchy(); }

    float FieldOfView = 60.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f;
    CameraClear ClearMode = CameraClear::Color;
    Color ClearColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t CullingMask = 0xFFFFFFFFu; // bit n: layer n is drawn
    float Depth = 0.0f;
    std::string TargetTexture;             // empty: the screen
    Vec4 Viewport{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height as fractions of the target

    // World to view space (left-handed: the camera looks along +z of view space).
    Mat4 ViewMatrix() const;
    // View to clip space for an aspect ratio (width / height); depth -1..1 as OpenGL expects.
    Mat4 ProjectionMatrix(float aspect) const;
    // (0, 0) bottom left to (1, 1) top right of the viewport; z is the distance in front of the camera.
    Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;

    // Fields: "enabled", "fieldOfView", "near", "far", "orthographic", "orthographicSize",
    // "clear" ("color" or "depth"), "clearColor", "cullingMask" (a list of layer names, or a whole
    // number), "depth", "targetTexture", "viewport" ([x, y, w, h] as a colour-like list).
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    void OnAddedToObject() override;
    void OnRemovedFromObject() override;

  private:
    bool m_Enabled = true;
    RenderWorld* m_World = nullptr;
};
} // namespace Engine
