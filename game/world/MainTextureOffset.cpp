/*
 * Picks one material in Start and shifts its texture offset a little every frame. The index is
 * used only in Start, so a later change to MaterialIndex has no effect, while MoveSpeed is read
 * anew each frame.
 */
#include "game/world/MainTextureOffset.h"

#include "engine/core/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

namespace Quorvane
{
void MainTextureOffset::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "moveSpeed", MoveSpeed, context);
    Engine::Json::Read(fields, "materialIndex", MaterialIndex, context);
}

void MainTextureOffset::Start()
{
    Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (renderer != nullptr && MaterialIndex >= 0 &&
        static_cast<std::size_t>(MaterialIndex) < renderer->MaterialCount())
    {
        m_Target = renderer->GetMaterial(static_cast<std::size_t>(MaterialIndex));
    }
}

void MainTextureOffset::Update()
{
    if (Engine::Material* material = m_Target.Get())
    {
        // At speed 0.1, a frame of 0.02 seconds adds 0.002 to both axes.
        const float step = MoveSpeed * Time().DeltaTime();
        material->SetMainTextureOffset(material->MainTextureOffset() + Engine::Vec2(step, step));
    }
}
} // namespace Quorvane
