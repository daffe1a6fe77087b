/*
 * Prepares the application for a sandbox scene and then loads it. Load names the layers, registers
 * the component types and installs the sprite resolver before it touches the scene file, so that
 * all three are in place when the scene's objects are created.
 */
#include "app/SandboxScene.h"

#include "app/SandboxComponents.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/templates/Template.h"
#include "engine/ui/UIEventSystem.h"
#include "render/UiRenderer.h"

#include <fmt/format.h>

namespace App
{
namespace
{
// A name already in the table keeps its slot. Otherwise the preferred slot is taken if free, else
// the highest free one down to 8; the slots below 8 are never searched.
void EnsureLayer(Engine::LayerTable& layers, std::string_view name, int preferred)
{
    if (layers.NameToLayer(name) >= 0)
    {
        return;
    }
    if (layers.LayerToName(preferred).empty())
    {
        layers.SetName(preferred, std::string(name));
        return;
    }
    for (int i = Engine::LayerTable::Count - 1; i >= 8; --i)
    {
        if (layers.LayerToName(i).empty())
        {
            layers.SetName(i, std::string(name));
            return;
        }
    }
}
} // namespace

void SandboxScene::InstallSpriteResolver(Engine::Application& app)
{
    Engine::UIEventSystem* ui = app.GetSubsystem<Engine::UIEventSystem>();
    Engine::AssetStore* store = Engine::AssetSystem::Of(app);
    if (!ui || !store)
    {
        return;
    }
    // The lambda holds the bare store pointer, so the store has to outlive the resolver.
    ui->SetSpriteResolver(
        [store](const std::string& path) -> Engine::SpritePtr
        {
            static constexpr std::string_view RenderTextures = "Assets/GameMain/RenderTextures/";
            // rfind with position 0 tests for the prefix only, without searching the rest of the
            // path.
            if (path.rfind(RenderTextures, 0) == 0)
            {
                return Render::UiRenderer::RenderTextureSprite(path.substr(RenderTextures.size()));
            }
            auto loaded = store->LoadSpriteSync(path);
            return loaded.Value;
        });
}

std::string SandboxScene::AssetPath(std::string_view name)
{
    return fmt::format("Assets/GameMain/Scenes/{0}.scene.json", name);
}

Engine::Scene* SandboxScene::Load(Engine::Application& app, std::string_view name, std::string& error)
{
    Engine::AssetStore* store = Engine::AssetSystem::Of(app);
    if (!store)
    {
        error = "the application has no asset store";
        return nullptr;
    }
    EnsureLayer(app.Layers(), "Building", 8);
    EnsureLayer(app.Layers(), "Map", 9);
    // Both types are registered together, so finding one stands for both and a second Load does
    // not register them again.
    if (!app.Components().Find("SandboxFollowCamera"))
    {
        app.Components().Register<SandboxFollowCamera>("SandboxFollowCamera");
        app.Components().Register<SandboxMinimapTarget>("SandboxMinimapTarget");
    }
    InstallSpriteResolver(app);
    const std::string path = AssetPath(name);
    auto loaded = store->LoadSceneSync(path);
    if (!loaded)
    {
        error = loaded.Error;
        return nullptr;
    }
    Engine::Scene& scene = loaded.Value->Instantiate(app, path, store->Resolver());
    app.SetActiveScene(&scene);
    return &scene;
}
} // namespace App
