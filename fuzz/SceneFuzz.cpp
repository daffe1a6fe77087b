// Scene files (*.scene.json): parsed, then built in a running game with the engine's and the
// game's components.
#include "engine/templates/Template.h"
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    (void)Fuzz::TheGame();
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
    Engine::Application& app = Fuzz::TheGame().App();
    Engine::Scene& scene = parsed->Instantiate(app, "Assets/GameMain/Scenes/Fuzz.scene.json");
    app.Tick(1.0f / 60);
    app.UnloadSceneImmediate(scene);
    return 0;
}
