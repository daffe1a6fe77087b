#include "game/hostservices/JsonAdapter.h"

#include <stdexcept>

namespace Corvath
{
nlohmann::json JsonAdapter::ToObject(std::type_index objectType, std::string_view /*json*/) const
{
    throw std::logic_error(std::string("ToObject by run-time type is not supported (") + objectType.name() +
                           ")");
}
} // namespace Corvath
