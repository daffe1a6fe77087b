/*
 * Reads the method names a layout ties to a control's event and calls them when the event fires.
 * Read turns one JSON field into entries of Bindings, and Invoke later runs through them in order,
 * offering each to the control's object and then to its parents until one answers. The calls may
 * run code that destroys the control or rearranges the hierarchy, and Invoke's checks and early
 * exits are there for that.
 */
#include "engine/ui/UIMethodBinding.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

#include <nlohmann/json.hpp>

namespace Engine
{
void UIMethodBindings::Read(const nlohmann::json& fields, std::string_view key, TemplateContext& context)
{
    if (!fields.is_object())
    {
        return;
    }
    auto it = fields.find(key);
    if (it == fields.end())
    {
        return;
    }
    auto readOne = [&](const nlohmann::json& v)
    {
        if (v.is_string())
        {
            // A bare name leaves HasArgs false, so the method receives the event's own arguments.
            Add(v.get<std::string>());
            return;
        }
        // The contains check must come before v["method"]: on a const nlohmann::json, operator[]
        // requires the key to exist.
        if (v.is_object() && v.contains("method") && v["method"].is_string())
        {
            UIMethodBinding b;
            b.Method = v["method"].get<std::string>();
            // Every key is read, so that each malformed one is reported.
            const bool hasFloat = Json::Read(v, "float", b.Float, context);
            const bool hasFloat2 = Json::Read(v, "float2", b.Float2, context);
            const bool hasInt = Json::Read(v, "int", b.Int, context);
            const bool hasString = Json::Read(v, "string", b.String, context);
            // One fixed argument is enough to replace the whole set in Invoke. An entry with only
            // "int": 9002 is called with Float 0 and an empty String, whatever the event carried.
            b.HasArgs = hasFloat || hasFloat2 || hasInt || hasString;
            Bindings.push_back(std::move(b));
            return;
        }
        context.Error(fmt::format("field '{0}' must list method names or {{\"method\": ...}} entries", key));
    };
    if (it->is_array())
    {
        for (const auto& v : *it)
        {
            readOne(v);
        }
    }
    else
    {
        readOne(*it);
    }
}

void UIMethodBindings::Invoke(Component& from, const MethodArgs& eventArgs) const
{
    Ref<Component> alive(&from);
    const ComponentRegistry& registry = from.GetApplication().Components();
    // The count is taken once, so bindings added by a called method wait for the next event.
    const std::size_t n = Bindings.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (!alive)
        {
            return; // the bindings went with their control
        }
        const UIMethodBinding& b = Bindings[i];
        // A fresh copy per binding keeps one entry's fixed arguments from reaching the next.
        MethodArgs args = eventArgs;
        if (b.HasArgs)
        {
            args.Float = b.Float;
            args.Float2 = b.Float2;
            args.Int = b.Int;
            args.String = b.String;
        }
        bool answered = false;
        for (Transform* t = &from.GetTransform(); t; t = t->Parent())
        {
            if (registry.InvokeOnObject(t->GetGameObject(), b.Method, args) > 0)
            {
                answered = true; // the call may have changed the hierarchy: look no further
                break;
            }
        }
        if (!answered)
        {
            Log::Warning("UI binding '{0}' on '{1}': no component on it or above answers it", b.Method,
                         from.GetGameObject().Name());
        }
    }
}
} // namespace Engine
