#pragma once

#include "engine/templates/ComponentRegistry.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Component;
class TemplateContext;

// A method named in a layout for a control's event, with fixed arguments or with the event's own
// (a slider's value, a toggle's state).
struct UIMethodBinding
{
    std::string Method;
    bool HasArgs = false;
    float Float = 0.0f;
    float Float2 = 0.0f;
    int Int = 0;
    std::string String;
};

// The methods a layout binds to one event of a control, e.g.
//   "onClick": "OnPlayerJump"
//   "onClick": ["OnStartGameBtnClick", {"method": "OnLevelBtnClick", "int": 9002}]
// Each is called through the ComponentRegistry on the nearest object, from the control's own object
// up through its parents, that has a component answering it: the form logic on the form's root.
class UIMethodBindings
{
  public:
    std::vector<UIMethodBinding> Bindings;

    bool Empty() const { return Bindings.empty(); }
    void Add(std::string method)
    {
        UIMethodBinding b;
        b.Method = std::move(method);
        Bindings.push_back(std::move(b));
    }

    // Reads `key`; a malformed entry is reported through the context and skipped.
    void Read(const nlohmann::json& fields, std::string_view key, TemplateContext& context);

    // Calls the bindings in order. A binding that nothing answers is logged as a warning. Stops when
    // a call destroys `from`.
    void Invoke(Component& from, const MethodArgs& eventArgs = {}) const;
};
} // namespace Engine
