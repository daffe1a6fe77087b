#pragma once

#include "tools/common/SceneNode.h"
#include "tools/entitygen/JsonText.h"

#include <string>

namespace Tools::EntityGen
{
using SceneNode = Tools::SceneNode;

// An entity's objects leave a position at the origin out.
inline constexpr SceneStyle EntitySceneStyle{&Num, false};

// A component entry: { "type": type, ...fields }.
Json Component(const std::string& type, Json fields = Json::object());
} // namespace Tools::EntityGen
