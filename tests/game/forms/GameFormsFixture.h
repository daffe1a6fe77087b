#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/ui/UIManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRUISound.h"
#include "game/forms/FormComponents.h"
#include "game/forms/UIExtension.h"
#include "game/hud/HudComponents.h"
#include "tests/game/support/GameFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace FormTests
{
// The whole game (GameEntry and its services, the game's wiring) with the form layouts of the
// content folder in the template loader, their sprites from the content folder, and the UIForm and
// UISound tables of the content.
struct GameFormsFixture : GameTests::GameFixture
{
    GameFormsFixture() : GameTests::GameFixture(Options())
    {
        App.GetSubsystem<Engine::UIEventSystem>()->SetSpriteResolver([this](const std::string& path)
                                                                     { return ResolveSprite(path); });
        Quorvane::RegisterFormComponents(App.Components());
        Quorvane::RegisterHudComponents(App.Components());
        AddAuthoredTable<Quorvane::DRUIForm>("UIForm");
        AddAuthoredTable<Quorvane::DRUISound>("UISound");
        for (const char* name : {"GameForm", "ResultForm", "TipsForm", "TipsSmallForm"})
        {
            Assets.SetTemplate(Quorvane::AssetUtility::GetUIFormAsset(name), ReadLayout(name));
        }
    }

    Engine::AssetStore& Store() { return *Engine::AssetSystem::Of(App); }
    Framework::UIManager& UI() { return Root.UI(); }

    // Opens the form by id and lets its layout load; its logic, or null.
    template <typename TForm> TForm* Open(Quorvane::UIFormId formId, Engine::UserData userData = {})
    {
        const auto serialId =
            Quorvane::UIExtension::OpenUIForm(UI(), Root.DataTable(), formId, std::move(userData));
        LoadAndFrame();
        Framework::UIForm* form = serialId ? UI().GetUIForm(*serialId) : nullptr;
        return form != nullptr ? dynamic_cast<TForm*>(form->Logic()) : nullptr;
    }
    template <typename TForm> TForm* Find(Quorvane::UIFormId formId)
    {
        return dynamic_cast<TForm*>(Quorvane::UIExtension::GetUIForm(UI(), Root.DataTable(), formId));
    }

    // Presses the control at `path` below the form's root like a finger (the scene path is worked
    // out from the form's place in the form groups).
    Engine::UIClickResult Press(const Framework::UIFormLogic& form, const std::string& path,
                                Engine::PointerButton button = Engine::PointerButton::Left)
    {
        return Engine::UIDriver::PressButton(App, ScenePath(form.GetGameObject()) + "/" + path, button);
    }
    Engine::GameObject& Child(const Framework::UIFormLogic& form, const std::string& path)
    {
        Engine::GameObject* go = form.GetGameObject().Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / Dt + 0.5f)); }
    static int ErrorCount(const Engine::LogCapture& log)
    {
        int count = 0;
        for (const auto& line : log.Lines())
        {
            count += line.Level == Engine::LogLevel::Error ? 1 : 0;
        }
        return count;
    }

    static std::string ScenePath(const Engine::GameObject& go)
    {
        std::string path = go.Name();
        for (const Engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
        {
            path = t->GetGameObject().Name() + "/" + path;
        }
        return path;
    }
    // As the desktop game resolves them: a render texture (the minimap) stands for itself.
    Engine::SpritePtr ResolveSprite(const std::string& path)
    {
        static constexpr std::string_view RenderTextures = "Assets/GameMain/RenderTextures/";
        if (path.rfind(RenderTextures, 0) == 0)
        {
            auto texture = std::make_shared<Engine::Texture>();
            texture->Name = path.substr(RenderTextures.size());
            return std::make_shared<Engine::Sprite>(texture->Name, texture);
        }
        return Store().LoadSpriteSync(path).Value;
    }
    static std::string ReadLayout(const std::string& name)
    {
        std::ifstream file(std::string(QUORVANE_CONTENT_DIR) + "/Assets/GameMain/UI/UIForms/" + name +
                           ".json");
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_FALSE(text.str().empty()) << name;
        return text.str();
    }

  private:
    static GameTests::GameFixtureOptions Options()
    {
        GameTests::GameFixtureOptions options;
        options.UseAssetStore = true;
        return options;
    }
};
} // namespace FormTests
