/*
 * Reads typed values out of JSON for components and templates. The Read overloads share one
 * contract: they return true only when out was written, a missing field is passed over silently,
 * and a wrong type is reported through the context. In both failing cases out keeps its old value,
 * so a caller can set defaults first and ignore the result. The context counts each error and logs
 * it with the source and the object being built.
 */
#include "engine/templates/TemplateContext.h"

#include "engine/core/Log.h"

namespace Engine
{
// Only counts and logs, so the caller carries on. The path is the one last given to SetObjectPath.
void TemplateContext::Error(std::string_view message)
{
    ++m_Errors;
    Log::Error("{0}: object '{1}': {2}", m_Source, m_ObjectPath, message);
}

namespace Json
{
namespace
{
// Points into j, so the result is valid only while j lives unchanged. A value that is not an
// object counts as having no fields.
const nlohmann::json* Field(const nlohmann::json& j, std::string_view key)
{
    if (!j.is_object())
    {
        return nullptr;
    }
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

void WrongType(std::string_view key, std::string_view expected, TemplateContext& ctx)
{
    ctx.Error(fmt::format("field '{0}' should be {1}", key, expected));
}

// Needs exactly count numbers. They are all checked before the first write, so [1, "a", 3] fails
// with out untouched.
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t count)
{
    if (!v.is_array() || v.size() != count)
    {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!v[i].is_number())
        {
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        out[i] = v[i].get<float>();
    }
    return true;
}

// Gives 0 to 15 in either letter case, 'c' being 12, or -1 for any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool ReadVec3(const nlohmann::json& value, Vec3& out)
{
    float f[3];
    if (!ReadFloats(value, f, 3))
    {
        return false;
    }
    out = Vec3(f[0], f[1], f[2]);
    return true;
}

// Takes [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa"; alpha is 1 when left out. Array values
// are used as they stand, while hex pairs are scaled to the range 0 to 1.
bool ReadColor(const nlohmann::json& v, Vec4& out)
{
    float f[4] = {0, 0, 0, 1};
    if (v.is_array() && v.size() == 3 && ReadFloats(v, f, 3))
    {
        out = Vec4(f[0], f[1], f[2], 1.0f);
        return true;
    }
    if (ReadFloats(v, f, 4))
    {
        out = Vec4(f[0], f[1], f[2], f[3]);
        return true;
    }
    if (v.is_string())
    {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#')
        {
            float c[4] = {0, 0, 0, 1};
            // Seven characters give three passes and nine give four. "#ff8000" becomes 1, 128/255
            // (about 0.5) and 0, with alpha left at 1.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i)
            {
                int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                if (hi < 0 || lo < 0)
                {
                    return false;
                }
                c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = Vec4(c[0], c[1], c[2], c[3]);
            return true;
        }
    }
    return false;
}

bool Read(const nlohmann::json& j, std::string_view key, float& out, TemplateContext& ctx)
{
    const nlohmann::json* v = Field(j, key);
    if (!v)
        return false;
    // Whole numbers are accepted as well, so 2 reads as 2.0.
    if (!v->is_number())
    {
        WrongType(key, "a number", ctx);
        return false;
    }
    out = v->get<float>();
    return true;
}

bool Read(const nlohmann::json& j, std::string_view key, int& out, TemplateContext& ctx)
{
    const nlohmann::json* v = Field(j, key);
    if (!v)
        return false;
    // A number written with a fraction is refused, even 2.0.
    if (!v->is_number_integer())
    {
        WrongType(key, "a whole number", ctx);
        return false;
    }
    out = v->get<int>();
    return true;
}

bool Read(const nlohmann::json& j, std::string_view key, bool& out, TemplateContext& ctx)
{
    const nlohmann::json* v = Field(j, key);
    if (!v)
        return false;
    // Numbers do not count as booleans: 0 and 1 are reported as errors.
    if (!v->is_boolean())
    {
        WrongType(key, "true or false", ctx);
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool Read(const nlohmann::json& j, std::string_view key, std::string& out, TemplateContext& ctx)
{
    const nlohmann::json* v = Field(j, key);
    if (!v)
        return false;
    if (!v->is_string())
    {
        WrongType(key, "a text", ctx);
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool Read(const nlohmann::json& j, std::string_view key, Vec2& out, TemplateContext& ctx)
{
    const nlohmann::json* v = Field(j, key);
    if (!v)
        return false;
    float f[2];
    if (!ReadFloats(*v, f, 2))
    {
        WrongType(key, "[x, y]", ctx);
        return false;
    }
    out = Vec2(f[0], f[1]);
    return true;
}

bool Read(const nlohmann::json& j, std::string_view key, Vec3& out, TemplateContext& ctx)
{
    const nlohmann::json* v = Field(j, key);
    if (!v)
        return false;
    if (!ReadVec3(*v, out))
    {
        WrongType(key, "[x, y, z]", ctx);
        return false;
    }
    return true;
}

bool Read(const nlohmann::json& j, std::string_view key, Vec4& out, TemplateContext& ctx)
{
    const nlohmann::json* v = Field(j, key);
    if (!v)
        return false;
    // Every Vec4 goes through the colour reader, so a three-number array is accepted and gets 1 as
    // its fourth value.
    if (!ReadColor(*v, out))
    {
        WrongType(key, "a colour ([r, g, b(, a)] or \"#rrggbb\")", ctx);
        return false;
    }
    return true;
}

bool Read(const nlohmann::json& j, std::string_view key, Quat& out, TemplateContext& ctx)
{
    // Rotations are stored as Euler degrees, so the Vec3 overload does the lookup and the error
    // report. [0, 90, 0] is a quarter turn about Y.
    Vec3 euler;
    if (!Read(j, key, euler, ctx))
    {
        return false;
    }
    out = Math::Euler(euler);
    return true;
}
} // namespace Json
} // namespace Engine
