/*
 * Builds JSON values from numbers, vectors and colours, and prints JSON trees as text. Num does
 * the rounding for the vector and colour builders, while PrettyText prints whatever values it is
 * given without rounding them. Printing recurses: each value is first rendered on one line, and
 * only an array or object too wide for that is split into entries, which go through the same test.
 */
#include "tools/entitygen/JsonText.h"

#include <cmath>
#include <cstdint>

namespace Tools::EntityGen
{
namespace
{
constexpr std::size_t LineWidth = 110;

std::string Compact(const Json& value)
{
    if (value.is_array())
    {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            text += (i == 0 ? "" : ", ") + Compact(value[i]);
        }
        return text + "]";
    }
    if (value.is_object())
    {
        std::string text = "{ ";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            text += (first ? "" : ", ") + Json(it.key()).dump() + ": " + Compact(it.value());
            first = false;
        }
        // Without this case an empty object would come out as "{", two spaces and "}".
        return value.empty() ? "{}" : text + " }";
    }
    return value.dump();
}

void Write(const Json& value, std::size_t indent, std::size_t prefix, std::string& out)
{
    const std::string compact = Compact(value);
    // Scalars are never split, however long. An object at indent 4 after an 8-byte key prefix
    // stays on one line up to 98 bytes; a trailing comma is not counted.
    if ((!value.is_array() && !value.is_object()) || indent + prefix + compact.size() <= LineWidth)
    {
        out += compact;
        return;
    }
    const std::string inner(indent + 2, ' ');
    if (value.is_array())
    {
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            out += inner;
            Write(value[i], indent + 2, 0, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "]";
        return;
    }
    out += "{\n";
    std::size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i)
    {
        const std::string key = Json(it.key()).dump() + ": ";
        out += inner + key;
        Write(it.value(), indent + 2, key.size(), out);
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + "}";
}
} // namespace

Json Num(double value)
{
    const double rounded = std::round(value * 10000.0) / 10000.0;
    // 2.00001 becomes integer 2, and -0.0 becomes 0. The bound keeps the cast in range and leaves
    // infinity a double.
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9)
    {
        return Json(static_cast<std::int64_t>(rounded));
    }
    return Json(rounded);
}

Json Vec(const V3& v)
{
    return Json::array({Num(v.X), Num(v.Y), Num(v.Z)});
}

Json Col(const Rgba& c)
{
    // Tests alpha before rounding, so 0.99999 still writes a fourth entry, 1.
    if (c.A == 1.0)
    {
        return Json::array({Num(c.R), Num(c.G), Num(c.B)});
    }
    return Json::array({Num(c.R), Num(c.G), Num(c.B), Num(c.A)});
}

std::string PrettyText(const Json& value)
{
    std::string out;
    Write(value, 0, 0, out);
    return out + "\n";
}
} // namespace Tools::EntityGen
