/*
 * Gives a view of the world its matrices and its template settings. While on an object, the camera
 * is registered with the RenderWorld found when it was added; Main asks the application's world
 * for the current camera. WorldToViewportPoint chains the view and projection matrices, which are
 * worked out afresh on each call, so changed fields count at once.
 */
#include "engine/rendering/Camera.h"

#include "engine/app/Application.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/templates/TemplateContext.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace Engine
{
Camera* Camera::Main(const Application& app)
{
    RenderWorld* world = RenderWorld::Of(app);
    return world ? world->MainCamera() : nullptr;
}

Camera::~Camera() = default;

void Camera::OnAddedToObject()
{
    m_World = RenderWorld::Of(GetApplication());
    if (m_World)
    {
        m_World->AddCamera(*this);
    }
}

void Camera::OnRemovedFromObject()
{
    // Removal goes to the world that was remembered on adding; it is null when there was none.
    if (m_World)
    {
        m_World->RemoveCamera(*this);
        m_World = nullptr;
    }
}

Mat4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    // Scale is fixed at 1, so scaling the camera's object does not stretch the picture.
    return glm::inverse(Math::TRS(t.Position(), t.Rotation(), Vec3(1.0f)));
}

Mat4 Camera::ProjectionMatrix(float aspect) const
{
    if (Orthographic)
    {
        // Half height 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
        const float h = OrthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, NearClip, FarClip);
    }
    return glm::perspectiveLH_NO(FieldOfView * Math::Deg2Rad, aspect, NearClip, FarClip);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const
{
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(aspect) * view;
    // In perspective w equals view.z, so a point in the camera's own plane would divide by zero.
    // Behind the camera w is negative and x and y come out mirrored, so callers must check that z
    // is positive before using them.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

void Camera::Deserialize(const nlohmann::json& fields, TemplateContext& ctx)
{
    Json::Read(fields, "enabled", m_Enabled, ctx);
    Json::Read(fields, "fieldOfView", FieldOfView, ctx);
    Json::Read(fields, "near", NearClip, ctx);
    Json::Read(fields, "far", FarClip, ctx);
    Json::Read(fields, "orthographic", Orthographic, ctx);
    Json::Read(fields, "orthographicSize", OrthographicSize, ctx);
    Json::Read(fields, "clearColor", ClearColor, ctx);
    Json::Read(fields, "depth", Depth, ctx);
    Json::Read(fields, "targetTexture", TargetTexture, ctx);
    Json::Read(fields, "viewport", Viewport, ctx);
    std::string clear;
    if (Json::Read(fields, "clear", clear, ctx))
    {
        if (clear == "color")
            ClearMode = CameraClear::Color;
        else if (clear == "depth")
            ClearMode = CameraClear::DepthOnly;
        else
            ctx.Error(fmt::format("unknown clear '{0}' (color or depth)", clear));
    }
    if (auto it = fields.find("cullingMask"); it != fields.end())
    {
        if (it->is_number_integer())
        {
            CullingMask = it->get<std::uint32_t>();
        }
        else if (it->is_array())
        {
            // Layers 0 and 3 give 1 | 8 = 9. A bad entry is reported and skipped while the others
            // still count; an empty list gives 0, which draws no layer.
            std::uint32_t mask = 0;
            for (const auto& name : *it)
            {
                const int layer = name.is_string()
                                      ? ctx.GetApplication().Layers().NameToLayer(name.get<std::string>())
                                      : -1;
                if (layer < 0)
                {
                    ctx.Error(fmt::format("unknown layer {0} in 'cullingMask'", name.dump()));
                    continue;
                }
                mask |= 1u << layer;
            }
            CullingMask = mask;
        }
        else
        {
            ctx.Error("field 'cullingMask' should be a list of layer names or a whole number");
        }
    }
}
} // namespace Engine
