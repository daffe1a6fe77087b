/*
 * Keeps the list of live animators and advances them each frame. Each animator stores its own slot
 * number, so leaving takes constant time; the slot is only emptied then, and the gaps are closed
 * before the next pass.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

namespace Engine
{
// Detaches the animators still listed, so their destructors don't call into a system that is gone.
AnimationSystem::~AnimationSystem()
{
    for (Animator* a : m_Animators)
    {
        if (a)
        {
            a->m_SystemIndex = -1;
            a->m_System = nullptr;
        }
    }
}

void AnimationSystem::Add(Animator& animator)
{
    animator.m_SystemIndex = static_cast<int>(m_Animators.size());
    m_Animators.push_back(&animator);
    ++m_Count;
}

void AnimationSystem::Remove(Animator& animator)
{
    if (animator.m_SystemIndex < 0)
    {
        return;
    }
    // Emptied, not erased: OnAnimate may be walking the list, and erasing would shift entries
    // under it.
    m_Animators[animator.m_SystemIndex] = nullptr;
    animator.m_SystemIndex = -1;
    --m_Count;
    m_NeedsCompact = true;
}

void AnimationSystem::Compact()
{
    m_NeedsCompact = false;
    std::size_t kept = 0;
    // Packs in place and keeps the order: [A, null, C] becomes [A, C], with C's slot number now 1.
    for (Animator* a : m_Animators)
    {
        if (a)
        {
            a->m_SystemIndex = static_cast<int>(kept);
            m_Animators[kept++] = a;
        }
    }
    m_Animators.resize(kept);
}

void AnimationSystem::OnAnimate(float dt)
{
    if (m_NeedsCompact)
    {
        Compact();
    }
    // The count is fixed up front, and indexing stays valid if Add makes the vector grow during
    // the pass.
    const std::size_t n = m_Animators.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (Animator* a = m_Animators[i])
        {
            a->Advance(dt);
        }
    }
}
} // namespace Engine
