/*
 * Finds the tagged object's first ICharacterMover component and keeps it until the object or
 * component stops qualifying.
 */
#include "engine/input/MoverTarget.h"

#include "engine/app/Application.h"
#include "engine/input/ICharacterMover.h"
#include "engine/scene/GameObject.h"

namespace Engine
{
ICharacterMover* MoverTarget::Resolve(const Application& app)
{
    GameObject* go = m_Object.Get();
    // m_Mover is a raw pointer, so it is trusted only while the weak m_Component is alive. An
    // object without a mover is searched again on each call.
    if (go && go->ActiveInHierarchy() && go->CompareTag(Tag) && m_Component)
    {
        return m_Mover;
    }
    Reset();
    go = app.FindWithTag(Tag);
    if (!go)
    {
        return nullptr;
    }
    m_Object = go;
    for (const auto& c : go->Components())
    {
        if (auto* mover = dynamic_cast<ICharacterMover*>(c.get()))
        {
            m_Component = c.get();
            m_Mover = mover;
            break;
        }
    }
    return m_Mover;
}

void MoverTarget::Reset()
{
    m_Object.Reset();
    m_Component.Reset();
    m_Mover = nullptr;
}
} // namespace Engine
