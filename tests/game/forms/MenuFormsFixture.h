#pragma once

#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/setting/SettingManager.h"
#include "game/data/DRMusic.h"
#include "game/entry/Constant.h"
#include "game/entry/ProcedureMenu.h"
#include "tests/game/forms/GameFormsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace FormTests
{
// The game's forms with the menu, level select and loading layouts of the content, the music table,
// and a menu procedure (not running: the forms only call it) to hand to the menu forms.
struct MenuFormsFixture : GameFormsFixture
{
    MenuFormsFixture()
    {
        AddAuthoredTable<Quorvane::DRMusic>("Music");
        for (const char* name : {"MenuForm", "LevelForm", "LoadForm"})
        {
            Assets.SetTemplate(Quorvane::AssetUtility::GetUIFormAsset(name), ReadLayout(name));
        }
    }

    void SetChannel(Quorvane::PlatformType channel)
    {
        Engine::TemplateContext context(App, "test");
        Platform->Deserialize(nlohmann::json{{"CurrentPlatformType", Quorvane::ToValue(channel)}}, context);
    }
    void SetLevelOpen(int level, bool open)
    {
        Root.Setting().SetBool(Quorvane::Constant::Setting::LevelKey(level), open);
    }

    bool Active(const Framework::UIFormLogic& form, const std::string& path)
    {
        return Child(form, path).ActiveSelf();
    }
    const std::string& Text(const Framework::UIFormLogic& form, const std::string& path)
    {
        return Child(form, path).GetComponent<Engine::UIText>()->Text();
    }
    Engine::UIImage& Image(const Framework::UIFormLogic& form, const std::string& path)
    {
        return *Child(form, path).GetComponent<Engine::UIImage>();
    }
    // The name of the picture's sprite ("music_on"); empty without one.
    std::string Picture(const Framework::UIFormLogic& form, const std::string& path)
    {
        const Engine::SpritePtr& sprite = Image(form, path).Sprite;
        return sprite != nullptr ? sprite->Name : std::string();
    }

    // The shown buttons of the form that something else covers at their centre, so that a finger
    // there would miss them.
    std::vector<std::string> CoveredButtons(const Framework::UIFormLogic& form)
    {
        auto& ui = *App.GetSubsystem<Engine::UIEventSystem>();
        std::vector<std::string> covered;
        for (Engine::UIButton* button : form.GetGameObject().GetComponentsInChildren<Engine::UIButton>())
        {
            Engine::GameObject& go = button->GetGameObject();
            const auto* rect = go.GetComponent<Engine::RectTransform>();
            if (rect == nullptr)
            {
                continue;
            }
            const Engine::GameObject* hit = ui.Raycast(rect->ScreenRect(ui.ScreenSize()).Center());
            while (hit != nullptr && hit != &go)
            {
                const Engine::Transform* parent = hit->GetTransform().Parent();
                hit = parent != nullptr ? &parent->GetGameObject() : nullptr;
            }
            if (hit == nullptr)
            {
                covered.push_back(go.Name());
            }
        }
        return covered;
    }

    // The reward keys of the rewarded videos asked for so far, in order, as the host saw them.
    std::vector<std::string> RewardRequests() const { return Host->RewardRequests(); }

    Quorvane::ProcedureMenu Procedure;
};
} // namespace FormTests
