/*
 * Keeps a text's content and turns it on demand into plain text with styled runs, in two separate
 * caches: one for the content as set, one for its translation. Changing an input parses nothing;
 * the getters first call a refresh, which compares the inputs with those of the last parse and
 * works again only on a difference. When there is no translation, the getters of the shown text
 * hand out the content's cache instead of filling their own.
 */
#include "engine/ui/UIText.h"

#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UITextTranslator.h"

#include <array>

namespace Engine
{
namespace
{
// Indexed by the value of TextAlignment, so the order must stay that of the enum: "MiddleCenter"
// is at 4, which Deserialize casts to TextAlignment::MiddleCenter.
constexpr std::array<const char*, 9> s_AlignmentNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
}

void UIText::SetText(std::string_view text)
{
    if (m_Text == text)
    {
        return;
    }
    m_Text.assign(text.data(), text.size());
    // Two flags, as each cache is refreshed at its own time and resets only its own.
    m_Dirty = true;
    m_ShownDirty = true;
}

void UIText::RefreshShown(const UITextTranslator* translator) const
{
    const std::uint32_t version = translator ? translator->Version() : 0;
    // The version is compared as well as the address, since Add and Clear change the answers of
    // the same translator.
    if (!m_ShownDirty && m_ShownTranslator == translator && m_ShownVersion == version &&
        m_ShownColor == Color && m_ShownRich == SupportRichText)
    {
        return;
    }
    m_ShownDirty = false;
    m_ShownTranslator = translator;
    m_ShownVersion = version;
    m_ShownColor = Color;
    m_ShownRich = SupportRichText;
    m_ShownIsContent = translator == nullptr || !translator->Translate(m_Text, m_Translated);
    if (m_ShownIsContent)
    {
        m_ShownPlain.clear();
        m_ShownRuns.clear();
        return;
    }
    if (SupportRichText)
    {
        RichText::Parse(m_Translated, Color, m_ShownPlain, m_ShownRuns);
        return;
    }
    m_ShownPlain.assign(m_Translated);
    m_ShownRuns.clear();
    // An empty text gets no run at all; "12" gets one run of Length 2, counted in bytes.
    if (!m_ShownPlain.empty())
    {
        RichTextRun run;
        run.Length = static_cast<std::uint32_t>(m_ShownPlain.size());
        run.Color = Color;
        m_ShownRuns.push_back(run);
    }
}

const std::string& UIText::ShownPlainText(const UITextTranslator* translator) const
{
    RefreshShown(translator);
    return m_ShownIsContent ? PlainText() : m_ShownPlain;
}

const std::vector<RichTextRun>& UIText::ShownRuns(const UITextTranslator* translator) const
{
    RefreshShown(translator);
    return m_ShownIsContent ? Runs() : m_ShownRuns;
}

void UIText::Refresh() const
{
    // SupportRichText is a public field that sets no flag when written, so it and Color are
    // compared with the values of the last parse.
    if (!m_Dirty && m_ParsedColor == Color && m_ParsedRich == SupportRichText)
    {
        return;
    }
    m_Dirty = false;
    m_ParsedColor = Color;
    m_ParsedRich = SupportRichText;
    if (SupportRichText)
    {
        RichText::Parse(m_Text, Color, m_Plain, m_Runs);
        return;
    }
    m_Plain.assign(m_Text);
    m_Runs.clear();
    if (!m_Plain.empty())
    {
        RichTextRun run;
        run.Length = static_cast<std::uint32_t>(m_Plain.size());
        run.Color = Color;
        m_Runs.push_back(run);
    }
}

const std::string& UIText::PlainText() const
{
    Refresh();
    return m_Plain;
}

const std::vector<RichTextRun>& UIText::Runs() const
{
    Refresh();
    return m_Runs;
}

void UIText::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    ReadGraphicFields(fields, context);
    std::string text;
    if (Json::Read(fields, "text", text, context))
    {
        SetText(text);
    }
    Json::Read(fields, "fontSize", FontSize, context);
    Json::Read(fields, "outline", Outline, context);
    Json::Read(fields, "outlineColor", OutlineColor, context);
    Json::Read(fields, "richText", SupportRichText, context);
    Json::Read(fields, "font", Font, context);
    std::string alignment;
    if (Json::Read(fields, "alignment", alignment, context))
    {
        bool found = false;
        for (std::size_t i = 0; i < s_AlignmentNames.size(); ++i)
        {
            if (alignment == s_AlignmentNames[i])
            {
                Alignment = static_cast<TextAlignment>(i);
                found = true;
            }
        }
        // An unknown name, or one in another case, is reported and leaves Alignment as it was.
        if (!found)
        {
            context.Error(fmt::format("unknown text alignment '{0}' (UpperLeft ... LowerRight)", alignment));
        }
    }
    if (FontSize <= 0)
    {
        context.Error("field 'fontSize' must be positive");
        FontSize = DefaultFontSize;
    }
}
} // namespace Engine
