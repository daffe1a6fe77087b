/*
 * Plugs user interface, input and the small kits into the engine. One function ties component
 * classes to the names templates use for them, and the other adds the services that run each
 * frame; both are called while an Application is set up.
 */
#include "engine/app/UIModule.h"

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchJoystick.h"
#include "engine/kits/Minimap.h"
#include "engine/kits/PathFollower.h"
#include "engine/kits/ShadowProjector.h"
#include "engine/kits/Tween.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace Engine
{
void RegisterUIComponents(ComponentRegistry& registry)
{
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    // The registered name differs from the class name here, as it does for the other UI-prefixed
    // classes; templates find the type by the string, so changing it breaks existing content.
    registry.Register<UIRaycaster>("GraphicRaycaster");
    registry.Register<UIText>("Text");
    registry.Register<UIImage>("Image");
    // Also registers Press under a name of its own, as TouchButton does below.
    registry.Register<UIButton>("Button").Method<&UIButton::Press>("Press");
    registry.Register<UIToggle>("Toggle");
    registry.Register<UISlider>("Slider");
    registry.Register<TouchJoystick>("TouchJoystick");
    registry.Register<TouchButton>("TouchButton").Method<&TouchButton::Press>("Press");
    registry.Register<PathFollower>("PathFollower");
    registry.Register<Minimap>("Minimap");
    registry.Register<ShadowProjector>("ShadowProjector");
}

void RegisterUISubsystems(Application& app)
{
    app.AddSubsystem<InputSystem>(app);
    app.AddSubsystem<UIEventSystem>(app);
    app.AddSubsystem<TouchControls>(app);
    app.AddSubsystem<Tween>(app);
    ShadowProjector::EnsureLayer(app.Layers());
}
} // namespace Engine
