#include "framework/datatable/DataRowText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Framework
{
namespace
{
// Folds ASCII letters only, so the result does not depend on the locale: 'T' (84) becomes 84 - 65
// + 97 = 116, which is 't'.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
        {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z')
        {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y)
        {
            return false;
        }
    }
    return true;
}

// from_chars takes no leading '+', which the invariant rules allow.
std::string_view WithoutPlus(std::string_view text)
{
    // Drops one plus, so "+5" becomes "5". A second sign keeps the text whole: cutting "+-5" down
    // to "-5" would let from_chars accept it. A lone "+" stays as well and then fails to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    {
        return text.substr(1);
    }
    return text;
}

template <typename Parse>
auto InColumn(const std::vector<std::string_view>& columns, std::size_t index, Parse parse)
{
    // Fetched outside the try block, because Column's own error already names the index; inside
    // it, that message would get the column prefix twice.
    std::string_view text = DataRowText::Column(columns, index);
    try
    {
        return parse(text);
    }
    catch (const std::exception& ex)
    {
        throw std::runtime_error(fmt::format("Column {0}: {1}", index, ex.what()));
    }
}
} // namespace

std::vector<std::string_view> DataRowText::Split(std::string_view rowText)
{
    std::vector<std::string_view> columns;
    // A row has one more column than it has tabs: a row with two tabs side by side between "7" and
    // "abc" gives "7", "" and "abc". Empty text gives one empty column.
    columns.reserve(static_cast<std::size_t>(std::count(rowText.begin(), rowText.end(), '\t')) + 1);
    std::size_t start = 0;
    while (true)
    {
        const std::size_t tab = rowText.find('\t', start);
        if (tab == std::string_view::npos)
        {
            columns.push_back(rowText.substr(start));
            return columns;
        }
        columns.push_back(rowText.substr(start, tab - start));
        start = tab + 1;
    }
}

bool DataRowText::TryParseInt(std::string_view text, int& value)
{
    text = WithoutPlus(text);
    if (text.empty())
    {
        return false;
    }
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops at the first character it can not use, so "12a" gives no error but ends
    // early, and the end check rejects it. A number outside the int range comes back as an error.
    // On failure value is left untouched.
    if (error != std::errc() || end != text.data() + text.size())
    {
        return false;
    }
    value = parsed;
    return true;
}

bool DataRowText::TryParseFloat(std::string_view text, float& value)
{
    text = WithoutPlus(text);
    if (text.empty())
    {
        return false;
    }
    float parsed = 0.0f;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed))
    {
        return false;
    }
    value = parsed;
    return true;
}

bool DataRowText::TryParseBool(std::string_view text, bool& value)
{
    if (EqualsIgnoringCase(text, "true"))
    {
        value = true;
        return true;
    }
    if (EqualsIgnoringCase(text, "false"))
    {
        value = false;
        return true;
    }
    return false;
}

int DataRowText::ParseInt(std::string_view text)
{
    int value = 0;
    if (!TryParseInt(text, value))
    {
        throw std::runtime_error(fmt::format("'{0}' is not an int.", text));
    }
    return value;
}

float DataRowText::ParseFloat(std::string_view text)
{
    float value = 0.0f;
    if (!TryParseFloat(text, value))
    {
        throw std::runtime_error(fmt::format("'{0}' is not a float.", text));
    }
    return value;
}

bool DataRowText::ParseBool(std::string_view text)
{
    bool value = false;
    if (!TryParseBool(text, value))
    {
        throw std::runtime_error(fmt::format("'{0}' is not a bool.", text));
    }
    return value;
}

std::string_view DataRowText::Column(const std::vector<std::string_view>& columns, std::size_t index)
{
    if (index >= columns.size())
    {
        throw std::runtime_error(
            fmt::format("Column {0} is missing; the row has {1} columns.", index, columns.size()));
    }
    return columns[index];
}

int DataRowText::Int(const std::vector<std::string_view>& columns, std::size_t index)
{
    return InColumn(columns, index, [](std::string_view t) { return ParseInt(t); });
}

float DataRowText::Float(const std::vector<std::string_view>& columns, std::size_t index)
{
    return InColumn(columns, index, [](std::string_view t) { return ParseFloat(t); });
}

bool DataRowText::Bool(const std::vector<std::string_view>& columns, std::size_t index)
{
    return InColumn(columns, index, [](std::string_view t) { return ParseBool(t); });
}

std::string DataRowText::String(const std::vector<std::string_view>& columns, std::size_t index)
{
    return std::string(Column(columns, index));
}
} // namespace Framework
