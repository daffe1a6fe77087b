#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// What the UI shows for a text's content in the player's language. The game sets its texts as
// they are written (the model, the tests and the log keep them); the renderer draws the
// translation of each, looked up once per change of the text or of the translations.
//
// A key is a content as the game sets it. A key with positional slots ({0}, {1}, ...) also matches
// a content made from it, such as "coins: {0}" for "coins: 12": each slot takes the shortest run
// of text that lets the rest match, and what a slot took is itself looked up before it goes into
// the value's slot of the same number. A content with no key is shown as it is.
class UITextTranslator
{
  public:
    // Drops every entry (the language changed).
    void Clear();
    // False when the key is empty or already there.
    bool Add(std::string_view key, std::string_view value);
    int Count() const { return static_cast<int>(m_Exact.size() + m_Patterns.size()); }

    // The translation of `text` into `out`; false, leaving `out` alone, when there is none. Reuses
    // `out`'s room and buffers of its own, so a changing HUD text allocates nothing once warm.
    bool Translate(std::string_view text, std::string& out) const;
    // Changes whenever an entry is added or the entries are cleared.
    std::uint32_t Version() const { return m_Version; }

  private:
    struct Pattern
    {
        std::string Key;
        std::vector<std::string> Pieces; // the fixed text around the slots: one more than Slots
        std::vector<int> Slots;
        std::string Value;
        std::vector<std::string> ValuePieces; // the value split as the key is; empty: it has no slot
        std::vector<int> ValueSlots;
        int SlotCount = 0; // the key's highest slot number and one
    };

    bool Match(const Pattern& pattern, std::string_view text, std::vector<std::string_view>& captures) const;
    void Fill(const Pattern& pattern, const std::vector<std::string_view>& captures, std::string& out) const;

    std::map<std::string, std::string, std::less<>> m_Exact;
    std::vector<Pattern> m_Patterns;
    mutable std::vector<std::string_view> m_Captures;
    mutable std::vector<std::string_view> m_BySlot;
    std::uint32_t m_Version = 1;
};
} // namespace Engine
