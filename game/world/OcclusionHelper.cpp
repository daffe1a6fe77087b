#include "game/world/OcclusionHelper.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "game/world/OcclusionItem.h"

namespace Quorvane
{
void OcclusionHelper::Start()
{
    StartRoutine("Init", Init(MaxViewerbleDistance));
}

Engine::Routine OcclusionHelper::Init(float maxViewerbleDistance)
{
    std::vector<Engine::Renderer*> renderers;
    GetGameObject().GetComponentsInChildren<Engine::Renderer>(renderers, true);
    m_MeshRenderers.assign(renderers.begin(), renderers.end());
    // Each renderer is equipped at the end of a frame, from the end of the starting frame on: a wait
    // that starts in a frame ends at that frame's end, so waiting after each one alone would handle
    // two in the first frame.
    for (m_Next = 0; m_Next < m_MeshRenderers.size(); ++m_Next)
    {
        co_await Engine::WaitForEndOfFrame{};
        if (Engine::Renderer* renderer = m_MeshRenderers[m_Next].Get())
        {
            renderer->GetGameObject().GetOrAddComponent<OcclusionItem>().SetMaxViewerbleDistance(
                maxViewerbleDistance);
        }
    }
}

void OcclusionHelper::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "maxViewerbleDistance", MaxViewerbleDistance, context);
}
} // namespace Quorvane
