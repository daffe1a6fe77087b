#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Engine
{
// 64-bit FNV-1a over raw bytes; the navigation files store these to notice changed sources.
// Floats are hashed by their bits, so the same scene always gives the same hash.
class NavHash
{
  public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            m_Value ^= p[i];
            m_Value *= 1099511628211ull;
        }
    }
    template <typename T> void Value(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(T));
    }
    std::uint64_t Result() const { return m_Value; }

  private:
    std::uint64_t m_Value = 14695981039346656037ull;
};
} // namespace Engine
