#pragma once

#include <cstdint>
#include <string_view>

namespace Quorvane
{
// The forms of the game, by their row id in the UIForm data table.
enum class UIFormId : std::int32_t
{
    Undefined = 0,
    MenuForm = 1,
    LevelForm = 2,
    LoadForm = 3,
    GameForm = 4,
    ResultForm = 5,
    TipsForm = 6,
    TipsSmallForm = 7,
    StoreForm = 8,
};

constexpr int ToInt(UIFormId uiFormId)
{
    return static_cast<int>(uiFormId);
}

// The member's name ("GameForm"); empty for a number that is no member.
constexpr std::string_view UIFormIdName(UIFormId uiFormId)
{
    switch (uiFormId)
    {
    case UIFormId::Undefined:
        return "Undefined";
    case UIFormId::MenuForm:
        return "MenuForm";
    case UIFormId::LevelForm:
        return "LevelForm";
    case UIFormId::LoadForm:
        return "LoadForm";
    case UIFormId::GameForm:
        return "GameForm";
    case UIFormId::ResultForm:
        return "ResultForm";
    case UIFormId::TipsForm:
        return "TipsForm";
    case UIFormId::TipsSmallForm:
        return "TipsSmallForm";
    case UIFormId::StoreForm:
        return "StoreForm";
    }
    return {};
}
} // namespace Quorvane
