// Scene files (*.scene.json): parsed, then built with the engine's components.
#include "engine/app/Application.h"
#include "engine/templates/Template.h"
#include "fuzz/FuzzSupport.h"

namespace
{
Engine::Application& App()
{
    static Engine::Application app;
    return app;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto parsed =
        Engine::SceneTemplate::Parse(Fuzz::Text(data, size), "Assets/GameMain/Scenes/Fuzz.scene.json", error);
    if (!parsed)
    {
        return 0;
    }
    Engine::Application& app = App();
    Engine::Scene& scene = parsed->Instantiate(app, "Assets/GameMain/Scenes/Fuzz.scene.json");
    app.Tick(1.0f / 60);
    app.UnloadSceneImmediate(scene);
    return 0;
}
