/*
 * Reads JSON text through the engine's parser and turns its reported error into an exception, so
 * callers get either a whole document or a throw and need no error string of their own.
 */
#include "game/hostservices/JsonAdapter.h"

#include "engine/core/JsonText.h"

#include <stdexcept>

namespace Corvath
{
nlohmann::json JsonAdapter::ToObject(std::string_view json) const
{
    nlohmann::json parsed;
    std::string error;
    if (!Engine::JsonText::Parse(json, "JsonAdapter", parsed, error))
    {
        throw std::invalid_argument(error);
    }
    return parsed;
}

nlohmann::json JsonAdapter::ToObject(std::type_index objectType, std::string_view /*json*/) const
{
    throw std::logic_error(std::string("ToObject by run-time type is not supported (") + objectType.name() +
                           ")");
}
} // namespace Corvath
