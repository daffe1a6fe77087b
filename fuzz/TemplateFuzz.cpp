// Entity templates and form layouts: parsed, then built into a scene of a running game with the
// engine's and the game's components, whose readers see every field. Built twice, once per corpus
// (see CMakeLists.txt).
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
    auto parsed = Engine::Template::Parse(Fuzz::Text(data, size), "Assets/GameMain/Fuzz.json", error);
    if (!parsed)
    {
        return 0;
    }
    Engine::Application& app = Fuzz::TheGame().App();
    Engine::Scene& scene = app.CreateScene("Fuzz");
    parsed->Instantiate(app, scene);
    app.Tick(1.0f / 60);
    app.UnloadSceneImmediate(scene);
    return 0;
}
