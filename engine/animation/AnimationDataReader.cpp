/*
 * Pulls typed values out of parsed JSON and turns faults into log lines that carry the asset's
 * name and the place inside it. The typed getters share one path: Field looks the key up, the
 * getter checks the JSON type, and `out` is assigned only after both succeed, so a caller can
 * preload a default. Errors raise a running count that the parser can read at the end; warnings
 * leave it alone.
 */
#include "engine/animation/AnimationDataReader.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine
{
void AnimationDataReader::Error(std::string_view where, std::string_view message)
{
    ++m_Errors;
    if (where.empty())
    {
        Log::Error("{0}: {1}", m_Source, message);
    }
    else
    {
        Log::Error("{0}: {1}: {2}", m_Source, where, message);
    }
}

void AnimationDataReader::Warning(std::string_view where, std::string_view message)
{
    if (where.empty())
    {
        Log::Warning("{0}: {1}", m_Source, message);
    }
    else
    {
        Log::Warning("{0}: {1}: {2}", m_Source, where, message);
    }
}

bool AnimationDataReader::ParseText(std::string_view text, nlohmann::json& out)
{
    std::string error;
    if (!JsonText::Parse(text, m_Source, out, error))
    {
        // The message from JsonText::Parse is logged as it comes, without Error's source prefix,
        // so the error has to be counted here by hand.
        ++m_Errors;
        Log::Error("{0}", error);
        return false;
    }
    return true;
}

// The returned pointer points into `object` and is good only while that JSON lives unchanged. A
// key that is present with the value null counts as found, so it fails the caller's type check
// instead of being reported as missing.
const nlohmann::json* AnimationDataReader::Field(const nlohmann::json& object, const char* key,
                                                 std::string_view where, bool required)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        if (required)
        {
            Error(where, fmt::format("missing field '{0}'", key));
        }
        return nullptr;
    }
    return &*it;
}

bool AnimationDataReader::Number(const nlohmann::json& object, const char* key, float& out,
                                 std::string_view where, bool required)
{
    const nlohmann::json* v = Field(object, key, where, required);
    if (!v)
    {
        return false;
    }
    // Whole numbers pass as well: 2 in the text is read as 2.0f.
    if (!v->is_number())
    {
        Error(where, fmt::format("field '{0}' should be a number", key));
        return false;
    }
    out = v->get<float>();
    return true;
}

bool AnimationDataReader::Integer(const nlohmann::json& object, const char* key, int& out,
                                  std::string_view where, bool required)
{
    const nlohmann::json* v = Field(object, key, where, required);
    if (!v)
    {
        return false;
    }
    // Stricter than Number: 2 passes, but 2.0 is held as a floating-point value and is refused.
    if (!v->is_number_integer())
    {
        Error(where, fmt::format("field '{0}' should be a whole number", key));
        return false;
    }
    out = v->get<int>();
    return true;
}

bool AnimationDataReader::Boolean(const nlohmann::json& object, const char* key, bool& out,
                                  std::string_view where, bool required)
{
    const nlohmann::json* v = Field(object, key, where, required);
    if (!v)
    {
        return false;
    }
    if (!v->is_boolean())
    {
        Error(where, fmt::format("field '{0}' should be true or false", key));
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool AnimationDataReader::Text(const nlohmann::json& object, const char* key, std::string& out,
                               std::string_view where, bool required)
{
    const nlohmann::json* v = Field(object, key, where, required);
    if (!v)
    {
        return false;
    }
    if (!v->is_string())
    {
        Error(where, fmt::format("field '{0}' should be a text", key));
        return false;
    }
    out = v->get<std::string>();
    return true;
}

const nlohmann::json* AnimationDataReader::Array(const nlohmann::json& object, const char* key,
                                                 std::string_view where, bool required)
{
    const nlohmann::json* v = Field(object, key, where, required);
    if (!v)
    {
        return nullptr;
    }
    if (!v->is_array())
    {
        Error(where, fmt::format("field '{0}' should be a list", key));
        return nullptr;
    }
    return v;
}

// `object` must be a JSON object, because the iterators of an array have no key. An unknown key is
// just a warning, so the asset still loads with the fields that were understood.
void AnimationDataReader::CheckKeys(const nlohmann::json& object,
                                    std::initializer_list<std::string_view> known, std::string_view where)
{
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        if (std::find(known.begin(), known.end(), std::string_view(it.key())) == known.end())
        {
            Warning(where, fmt::format("unknown field '{0}' is ignored", it.key()));
        }
    }
}
} // namespace Engine
