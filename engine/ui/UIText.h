#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/UIGraphic.h"

namespace Engine
{
enum class TextAlignment : std::uint8_t
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text of the UI. With SupportRichText on, the content's <color=...> (and <b>, <i>, <size=n>) tags
// style it (see RichText); the renderer draws Runs() over PlainText(). Texts do not catch the
// pointer unless RaycastTarget is set, so labels never steal touches from the control under them.
// Owned by its object.
class UIText final : public UIGraphic
{
public:
    static constexpr int DefaultFontSize = 32;

    UIText() { RaycastTarget = false; }

    const std::string& Text() const { return m_Text; }
    void SetText(std::string_view text);

    int FontSize = DefaultFontSize;
    TextAlignment Alignment = TextAlignment::UpperLeft;
    bool Outline = false;
    Engine::Color OutlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    bool SupportRichText = true;
    std::string Font; // asset path or name of the font; empty: the game's main font

    // The visible text and its styled runs, parsed again only after the text or colour changed.
    const std::string& PlainText() const;
    const std::vector<RichTextRun>& Runs() const;

    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

private:
    void Refresh() const;

    std::string m_Text;
    mutable std::string m_Plain;
    mutable std::vector<RichTextRun> m_Runs;
    mutable Engine::Color m_ParsedColor{-1.0f};
    mutable bool m_ParsedRich = false;
    mutable bool m_Dirty = true;
};
} // namespace Engine
