/*
 * Registers a light with the application's RenderWorld while it sits on an object, takes its
 * direction from the object's transform, and reads its settings from template fields.
 */
#include "engine/rendering/Light.h"

#include "engine/app/Application.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/templates/TemplateContext.h"

#include <fmt/format.h>

namespace Engine
{
Light::~Light() = default;

void Light::OnAddedToObject()
{
    m_World = RenderWorld::Of(GetApplication());
    if (m_World)
    {
        m_World->AddLight(*this);
    }
}

void Light::OnRemovedFromObject()
{
    // Null when no RenderWorld was found on adding; then there is nothing to unregister.
    if (m_World)
    {
        m_World->RemoveLight(*this);
        m_World = nullptr;
    }
}

Vec3 Light::Direction() const
{
    return GetTransform().Forward();
}

void Light::Deserialize(const nlohmann::json& fields, TemplateContext& ctx)
{
    Json::Read(fields, "enabled", m_Enabled, ctx);
    Json::Read(fields, "color", LightColor, ctx);
    Json::Read(fields, "intensity", Intensity, ctx);
    Json::Read(fields, "range", Range, ctx);
    Json::Read(fields, "ambient", Ambient, ctx);
    // An unknown name is reported and leaves Type as it was.
    std::string type;
    if (Json::Read(fields, "lightType", type, ctx))
    {
        if (type == "directional")
            Type = LightType::Directional;
        else if (type == "point")
            Type = LightType::Point;
        else
            ctx.Error(fmt::format("unknown light type '{0}' (directional or point)", type));
    }
}
} // namespace Engine
