#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Framework
{
// The column rules of data-table rows: split at every tab (empty columns kept, nothing trimmed,
// no quoting) and values read with invariant rules. Every failure throws std::runtime_error with a
// message that names the value (and the column, for the column getters).
class DataRowText
{
  public:
    // Views into rowText; rowText must outlive them.
    static std::vector<std::string_view> Split(std::string_view rowText);

    // Optional sign and decimal digits, nothing else.
    static int ParseInt(std::string_view text);
    // Decimal number with '.' as the decimal point (exponent allowed); non-finite values fail.
    static float ParseFloat(std::string_view text);
    // "True" or "False" in any letter case.
    static bool ParseBool(std::string_view text);
    // The same as ParseBool but without throwing: false when text is not a bool.
    static bool TryParseBool(std::string_view text, bool& value);
    static bool TryParseInt(std::string_view text, int& value);
    static bool TryParseFloat(std::string_view text, float& value);

    // The column at index; throws when the row has too few columns.
    static std::string_view Column(const std::vector<std::string_view>& columns, std::size_t index);
    static int Int(const std::vector<std::string_view>& columns, std::size_t index);
    static float Float(const std::vector<std::string_view>& columns, std::size_t index);
    static bool Bool(const std::vector<std::string_view>& columns, std::size_t index);
    static std::string String(const std::vector<std::string_view>& columns, std::size_t index);
};
} // namespace Framework
