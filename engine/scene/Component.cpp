/*
 * Forwards a component's questions about its transform, application and activity to the GameObject
 * that holds it, so none of these calls work before the object has set itself as owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine
{
Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return m_GameObject->GetTransform();
}

Application& Component::GetApplication() const
{
    return m_GameObject->GetApplication();
}

bool Component::IsActiveInHierarchy() const
{
    return m_GameObject->ActiveInHierarchy();
}

void Component::Deserialize(const nlohmann::json& /*fields*/, TemplateContext& /*context*/) {}
} // namespace Engine
