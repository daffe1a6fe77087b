/*
 * Keeps idle objects in a queue that is filled at the back and drawn from the front, so they are
 * reused in the order they came in. Acquire gives ownership away as a raw pointer and Release
 * takes it back, so a taken object must be released only once.
 */
#include "game/hostservices/ReferenceCollection.h"

namespace Corvath
{
IReference* ReferenceCollection::Acquire()
{
    Factory factory;
    {
        std::lock_guard lock(m_Lock);
        if (!m_References.empty())
        {
            IReference* reference = m_References.front().release();
            m_References.pop_front();
            return reference;
        }
        factory = m_Factory;
    }
    // Made outside the lock from a copy of the factory, so a constructor may itself use this
    // collection without a deadlock.
    return factory ? factory().release() : nullptr;
}

void ReferenceCollection::Release(IReference* reference)
{
    // Runs before the lock is taken, so Clear may release other objects here. The pointer must not
    // be null.
    reference->Clear();
    std::lock_guard lock(m_Lock);
    m_References.emplace_back(reference);
}

void ReferenceCollection::Add(int count)
{
    for (int i = 0; i < count; ++i)
    {
        std::unique_ptr<IReference> made;
        {
            std::lock_guard lock(m_Lock);
            if (!m_Factory)
            {
                return;
            }
            made = m_Factory();
            m_References.push_back(std::move(made));
        }
    }
}

void ReferenceCollection::Remove(int count)
{
    std::lock_guard lock(m_Lock);
    for (int i = 0; i < count && !m_References.empty(); ++i)
    {
        m_References.pop_front();
    }
}

void ReferenceCollection::RemoveAll()
{
    std::lock_guard lock(m_Lock);
    m_References.clear();
}

int ReferenceCollection::UnusedReferenceCount() const
{
    std::lock_guard lock(m_Lock);
    return static_cast<int>(m_References.size());
}

void ReferenceCollection::SetFactory(Factory factory)
{
    std::lock_guard lock(m_Lock);
    // The first factory stays; later ones are ignored.
    if (!m_Factory)
    {
        m_Factory = std::move(factory);
    }
}
} // namespace Corvath
