#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine
{
// Reads the JSON of one animation asset (a controller or a clip) and reports every fault with the
// asset's name and the place inside it ("layer 'Base', state 'Idle', transition 0"). Made on the
// stack by the parsers; counts errors so the parser can fall back to a safe empty asset.
class AnimationDataReader
{
  public:
    explicit AnimationDataReader(std::string sourceName) : m_Source(std::move(sourceName)) {}

    const std::string& SourceName() const { return m_Source; }
    int ErrorCount() const { return m_Errors; }

    // Logs "<source>: <where>: <message>" as an error (or a warning).
    void Error(std::string_view where, std::string_view message);
    void Warning(std::string_view where, std::string_view message);

    // Parses text into `out`; a syntax error is logged with its line and column.
    bool ParseText(std::string_view text, nlohmann::json& out);

    // Typed fields of an object. An absent key returns false and leaves `out` alone (an error when
    // required); a value of the wrong type is an error and also leaves `out` alone.
    bool Number(const nlohmann::json& object, const char* key, float& out, std::string_view where,
                bool required = false);
    bool Integer(const nlohmann::json& object, const char* key, int& out, std::string_view where,
                 bool required = false);
    bool Boolean(const nlohmann::json& object, const char* key, bool& out, std::string_view where,
                 bool required = false);
    bool Text(const nlohmann::json& object, const char* key, std::string& out, std::string_view where,
              bool required = false);
    // The array under `key`, or nullptr (an error when present but not an array, or required).
    const nlohmann::json* Array(const nlohmann::json& object, const char* key, std::string_view where,
                                bool required = false);

    // Warns about keys the format does not know: usually a typing mistake in hand-written content.
    void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                   std::string_view where);

  private:
    const nlohmann::json* Field(const nlohmann::json& object, const char* key, std::string_view where,
                                bool required);

    std::string m_Source;
    int m_Errors = 0;
};
} // namespace Engine
