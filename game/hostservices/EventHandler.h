#pragma once

#include <functional>

namespace Engine
{
class Object;
}

namespace Corvath
{
// A handler of the library's event pool: a bound member function void(Engine::Object* sender,
// const T& e). Two handlers are equal when they bind the same method of the same owner, so
// unsubscribing with a freshly bound handler removes the subscription made with it.
template <typename T> class EventHandler
{
  public:
    EventHandler() = default;

    template <auto Method, typename TOwner> static EventHandler Bind(TOwner* owner)
    {
        EventHandler handler;
        if (owner != nullptr)
        {
            handler.m_Owner = owner;
            handler.m_Method = &MethodTag<Method>::s_Tag;
            handler.m_Call = [owner](Engine::Object* sender, const T& e) { (owner->*Method)(sender, e); };
        }
        return handler;
    }

    explicit operator bool() const { return static_cast<bool>(m_Call); }
    void Invoke(Engine::Object* sender, const T& e) const { m_Call(sender, e); }

    friend bool operator==(const EventHandler& a, const EventHandler& b)
    {
        return a.m_Owner == b.m_Owner && a.m_Method == b.m_Method;
    }

  private:
    template <auto Method> struct MethodTag
    {
        static inline char s_Tag = 0;
    };

    const void* m_Owner = nullptr;
    const char* m_Method = nullptr;
    std::function<void(Engine::Object*, const T&)> m_Call;
};
} // namespace Corvath
