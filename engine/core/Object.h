#pragma once

#include <memory>
#include <type_traits>

namespace Engine
{
// Marks the lifetime of an Object for weak references; expires when the object is destroyed.
struct ObjectLife
{
};

// Base of everything that can be referenced weakly, passed as user data or sent as an event sender:
// game objects, components, event arguments, entity data, procedures, game modes.
// Ownership is never implied by deriving from it.
class Object
{
  public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    // The life token, made on first use; weak references watch it.
    const std::shared_ptr<ObjectLife>& Life() const
    {
        if (!m_Life)
        {
            m_Life = std::make_shared<ObjectLife>();
        }
        return m_Life;
    }

  private:
    mutable std::shared_ptr<ObjectLife> m_Life;
};

template <typename T> bool Is(const Object* o)
{
    return dynamic_cast<const T*>(o) != nullptr;
}

template <typename T> T* As(Object* o)
{
    return dynamic_cast<T*>(o);
}

template <typename T> const T* As(const Object* o)
{
    return dynamic_cast<const T*>(o);
}

// A weak reference that reads as null once its object is destroyed. Never keep raw pointers across
// frames to objects that may go away; keep a Ref and test it (`if (ref)`).
template <typename T> class Ref
{
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
    {
        if (object)
        {
            m_Object = object;
            m_Life = static_cast<const Object*>(object)->Life();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    T* Get() const { return m_Life.expired() ? nullptr : m_Object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset()
    {
        m_Object = nullptr;
        m_Life.reset();
    }
    // Same target, whether or not it is still alive.
    bool Refers(const T* object) const { return m_Object == object && object != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

  private:
    T* m_Object = nullptr;
    std::weak_ptr<ObjectLife> m_Life;
};

// User data handed to asynchronous requests and carried in their events: either an owned object
// (entity data made for one show request) or a weak reference to an object owned elsewhere
// (a procedure, a form, a game mode). Reads as null once a referenced object is gone.
class UserData
{
  public:
    UserData() = default;
    UserData(std::nullptr_t) {}
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Object, T>>>
    UserData(std::shared_ptr<T> owned) : m_Owned(std::move(owned)), m_Ref(m_Owned.get())
    {
    }
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Object, T>>>
    UserData(T* referenced) : m_Ref(referenced)
    {
    }

    Object* Get() const { return m_Owned ? m_Owned.get() : m_Ref.Get(); }
    template <typename T> T* As() const { return dynamic_cast<T*>(Get()); }
    template <typename T> bool Is() const { return As<T>() != nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool Refers(const Object* object) const { return object != nullptr && Get() == object; }
    const std::shared_ptr<Object>& Owned() const { return m_Owned; }

  private:
    std::shared_ptr<Object> m_Owned;
    Ref<Object> m_Ref;
};
} // namespace Engine
