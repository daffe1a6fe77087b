/*
 * Assembles a working engine while an Application is being constructed. The constructor creates
 * the persistent scene first, then fills the component registry, then adds the subsystems, whose
 * order of registration is also the order in which their hooks run each frame. UI, physics and
 * rendering contribute through functions of their own modules.
 */
#include "engine/app/EngineSetup.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/UIModule.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderingSetup.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine
{
// An Application is a whole engine from its construction on: it installs every module here, on
// top of them all, so that the Application's own file knows none of them.
Application::Application(ApplicationDesc desc)
    : m_Desc(std::move(desc)), m_Random(m_Desc.Seed), m_Routines(m_Time)
{
    // m_Scenes owns the scene; m_DontDestroy is a plain pointer to the same heap object, so it is
    // valid only as long as that element is kept.
    m_Scenes.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad", ""));
    m_DontDestroy = m_Scenes.back().get();
    RegisterEngineComponents(m_Components);
    RegisterEngineSubsystems(*this);
}

void RegisterEngineComponents(ComponentRegistry& registry)
{
    RegisterRenderingComponents(registry);
    registry.Register<Animator>("Animator");
    RegisterUIComponents(registry);
    registry.Register<NavMeshAgent>("NavMeshAgent");
    RegisterPhysicsComponents(registry);
}

void RegisterEngineSubsystems(Application& app)
{
    app.AddSubsystem<AssetSystem>(app.ContentRoot());
    RegisterUISubsystems(app);
    app.AddSubsystem<PhysicsSystem>(app);
    app.AddSubsystem<NavigationSystem>(app);
    app.AddSubsystem<AnimationSystem>(app.ContentRoot());
    // The lambda holds the application by reference and looks up the main camera on each call, so
    // a camera switch is followed. Without a camera it returns false and leaves both outputs
    // untouched.
    app.AddSubsystem<AudioSystem>(app).SetListenerPoseSource(
        [&app](Vec3& position, Quat& orientation)
        {
            const Camera* camera = Camera::Main(app);
            if (!camera)
            {
                return false;
            }
            position = camera->GetTransform().Position();
            orientation = camera->GetTransform().Rotation();
            return true;
        });
    AddRenderingSubsystems(app);
}
} // namespace Engine
