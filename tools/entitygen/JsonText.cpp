/*
 * Turns numbers, vectors and colours into compact JSON values, and prints a finished JSON tree
 * through JsonWriter with one fixed layout.
 */
#include "tools/entitygen/JsonText.h"

#include "tools/common/JsonWriter.h"

#include <cmath>
#include <cstdint>

namespace Tools::EntityGen
{
Json Num(double value)
{
    const double rounded = std::round(value * 10000.0) / 10000.0;
    // 2.00004 rounds to 2.0 and is written as 2. The 1e9 bound keeps the cast in range; NaN and
    // infinity stay doubles.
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
    if (c.A == 1.0)
    {
        return Json::array({Num(c.R), Num(c.G), Num(c.B)});
    }
    return Json::array({Num(c.R), Num(c.G), Num(c.B), Num(c.A)});
}

std::string PrettyText(const Json& value)
{
    static constexpr JsonLayout Layout{.LineWidth = 110, .WidthFromLineStart = true, .SpacedBraces = true};
    return JsonWriter::Write(value, Layout);
}
} // namespace Tools::EntityGen
