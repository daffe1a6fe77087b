// Entity templates and form layouts: parsed, then built into a scene with the engine's components,
// whose readers see every field. Built twice, once per corpus (see CMakeLists.txt).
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
    auto parsed = Engine::Template::Parse(Fuzz::Text(data, size), "Assets/GameMain/Fuzz.json", error);
    if (!parsed)
    {
        return 0;
    }
    Engine::Application& app = App();
    Engine::Scene& scene = app.CreateScene("Fuzz");
    parsed->Instantiate(app, scene);
    app.Tick(1.0f / 60);
    app.UnloadSceneImmediate(scene);
    return 0;
}
