#pragma once

#include "engine/ui/RichText.h"
#include "engine/ui/UIGraphic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class UITextTranslator;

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
    // What is drawn: the same for the content as the translator gives it (the content itself when
    // it has no translation or there is no translator). Looked up and parsed again only after the
    // text, the colour or the translations changed.
    const std::string& ShownPlainText(const UITextTranslator* translator) const;
    const std::vector<RichTextRun>& ShownRuns(const UITextTranslator* translator) const;

    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    void Refresh() const;
    void RefreshShown(const UITextTranslator* translator) const;

    std::string m_Text;
    mutable std::string m_Plain;
    mutable std::vector<RichTextRun> m_Runs;
    mutable Engine::Color m_ParsedColor{-1.0f};
    mutable bool m_ParsedRich = false;
    mutable bool m_Dirty = true;

    // The translated content; m_ShownIsContent when it is the content itself (most texts: numbers).
    mutable std::string m_ShownPlain;
    mutable std::string m_Translated; // kept for its room: a text that changes often reuses it
    mutable std::vector<RichTextRun> m_ShownRuns;
    mutable const UITextTranslator* m_ShownTranslator = nullptr;
    mutable std::uint32_t m_ShownVersion = 0;
    mutable Engine::Color m_ShownColor{-1.0f};
    mutable bool m_ShownRich = false;
    mutable bool m_ShownDirty = true;
    mutable bool m_ShownIsContent = true;
};
} // namespace Engine
