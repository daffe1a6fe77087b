/*
 * Forwards scripted presses, clicks and drags to the application's UIEventSystem. One shared
 * lookup fetches that system and logs an error when it is absent; the click calls that return a
 * result then give NotFound, and the others do nothing.
 */
#include "engine/ui/UIDriver.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Engine
{
namespace
{
UIEventSystem* System(Application& app)
{
    UIEventSystem* system = app.GetSubsystem<UIEventSystem>();
    if (!system)
    {
        Log::Error("UIDriver: the application has no UIEventSystem");
    }
    return system;
}
} // namespace

UIClickResult UIDriver::PressButton(Application& app, std::string_view path, PointerButton button)
{
    UIEventSystem* system = System(app);
    GameObject* target = system ? system->Find(path) : nullptr;
    if (!target)
    {
        return UIClickResult::NotFound;
    }
    return system->Click(*target, button);
}

UIClickResult UIDriver::Press(Application& app, GameObject& target, PointerButton button)
{
    UIEventSystem* system = System(app);
    return system ? system->Click(target, button) : UIClickResult::NotFound;
}

void UIDriver::ClickAt(Application& app, float x, float y, PointerButton button)
{
    if (UIEventSystem* system = System(app))
    {
        system->ClickAt(Vec2(x, y), button);
    }
}

void UIDriver::DragFromTo(Application& app, const Vec2& from, const Vec2& to, int steps, PointerButton button)
{
    UIEventSystem* system = System(app);
    if (!system)
    {
        return;
    }
    // The whole drag runs inside this call. It is marked as a touch so that the final Up ends the
    // hover and frees the pointer's slot.
    PointerInput input;
    input.PointerId = UIEventSystem::ScriptPointerId;
    input.Button = button;
    input.ScreenSize = system->ScreenSize();
    input.IsTouch = true;
    input.Phase = PointerPhase::Down;
    input.Position = from;
    system->Dispatch(input);
    input.Phase = PointerPhase::Move;
    // A count below 1 still gives one move and avoids a division by zero. With n = 4 from x = 0 to
    // x = 100 the moves land on 25, 50, 75 and 100.
    const int n = steps < 1 ? 1 : steps;
    for (int i = 1; i <= n; ++i)
    {
        input.Position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
        system->Dispatch(input);
    }
    input.Phase = PointerPhase::Up;
    system->Dispatch(input);
}
} // namespace Engine
