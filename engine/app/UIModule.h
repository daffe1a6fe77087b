#pragma once

namespace Engine
{
class Application;
class ComponentRegistry;

// The UI canvas model, the input system with the touch-control kit, and the small kits (tween,
// path following, minimap, shadow), as one engine module.
//
// Template type names: "RectTransform", "Canvas", "CanvasGroup", "GraphicRaycaster", "Text",
// "Image", "Button", "Toggle", "Slider", "TouchJoystick", "TouchButton", "PathFollower", "Minimap",
// "ShadowProjector".
void RegisterUIComponents(ComponentRegistry& registry);
// InputSystem, UIEventSystem, TouchControls, Tween, in that order (their input steps depend on
// it); also names the shadow kit's layer.
void RegisterUISubsystems(Application& app);
} // namespace Engine
