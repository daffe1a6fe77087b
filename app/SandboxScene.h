#pragma once

#include <string>
#include <string_view>

namespace Engine
{
class Application;
class Scene;
} // namespace Engine

namespace App
{
// Engine sandbox scenes: small scenes under Assets/GameMain/Scenes/<Name>.scene.json that show one
// part of the engine at work in the desktop build ("--scene Sandbox"; without --scene the app runs
// the game). Names the layers the sandboxes use ("Building", "Map") on free slots first,
// registers the sandbox components and installs the UI's sprite resolver.
class SandboxScene
{
  public:
    static std::string AssetPath(std::string_view name);
    // UI sprites by asset path through the asset store; "Assets/GameMain/RenderTextures/<Name>"
    // stands for the render texture of the camera whose TargetTexture is <Name> (the minimap).
    static void InstallSpriteResolver(Engine::Application& app);
    // Loads, instantiates and activates the scene; nullptr and `error` (naming the file) on failure.
    static Engine::Scene* Load(Engine::Application& app, std::string_view name, std::string& error);
};
} // namespace App
