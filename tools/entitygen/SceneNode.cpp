/*
 * Builds component entries, writing the type first; a "type" key among the fields overwrites it.
 */
#include "tools/entitygen/SceneNode.h"

namespace Tools::EntityGen
{
Json Component(const std::string& type, Json fields)
{
    Json j = Json::object();
    j["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it)
    {
        j[it.key()] = it.value();
    }
    return j;
}
} // namespace Tools::EntityGen
