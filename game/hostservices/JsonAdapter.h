#pragma once

#include "game/hostservices/Utility.h"

namespace Corvath
{
// The library's JSON service on nlohmann-json: its default mapping both ways. Text is read as the
// game reads any outside JSON (Engine::JsonText: no number beyond a double, no nesting beyond its
// bound, whose documents every walk, ToJson's too, can recurse through); text it refuses throws
// std::invalid_argument naming the fault. The run-time typed ToObject is not supported and throws
// std::logic_error.
class JsonAdapter final : public Utility::Json::IJsonHelper
{
  public:
    std::string ToJson(const nlohmann::json& obj) const override { return obj.dump(); }
    nlohmann::json ToObject(std::string_view json) const override;
    nlohmann::json ToObject(std::type_index objectType, std::string_view json) const override;
    using Utility::Json::IJsonHelper::ToObject;
};
} // namespace Corvath
