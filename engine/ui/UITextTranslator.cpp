/*
 * Finds the translation of a text, first among the exact keys and then among the keys with slots.
 * Add splits a slotted key once into fixed pieces and slot numbers; Translate tries these patterns
 * in their stored order, and the first that Match accepts is written out by Fill. Each change of
 * the entries raises the version, by which users such as UIText know that what they looked up is
 * out of date. Translate is const but writes to shared buffers, so calls on one translator must
 * not overlap.
 */
#include "engine/ui/UITextTranslator.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Splits "a{0}b{1}" into pieces "a", "b", "" and slots 0, 1; false when the key has no slot.
bool SplitSlots(std::string_view key, std::vector<std::string>& pieces, std::vector<int>& slots)
{
    // Starting with one empty piece and adding one per slot keeps pieces one longer than slots,
    // which Match and Fill rely on when they read index + 1.
    pieces.assign(1, std::string());
    slots.clear();
    std::size_t i = 0;
    while (i < key.size())
    {
        if (key[i] == '{')
        {
            std::size_t end = i + 1;
            // At most two digits are taken, so {0} to {99} are slots, while "{}" and "{123}" stay
            // plain text.
            while (end < key.size() && key[end] >= '0' && key[end] <= '9' && end - i <= 2)
            {
                ++end;
            }
            if (end > i + 1 && end < key.size() && key[end] == '}')
            {
                int slot = 0;
                for (std::size_t d = i + 1; d < end; ++d)
                {
                    slot = slot * 10 + (key[d] - '0');
                }
                slots.push_back(slot);
                pieces.emplace_back();
                i = end + 1;
                continue;
            }
        }
        pieces.back().push_back(key[i]);
        ++i;
    }
    return !slots.empty();
}
} // namespace

void UITextTranslator::Clear()
{
    m_Exact.clear();
    m_Patterns.clear();
    ++m_Version;
}

bool UITextTranslator::Add(std::string_view key, std::string_view value)
{
    if (key.empty())
    {
        return false;
    }
    Pattern pattern;
    if (!SplitSlots(key, pattern.Pieces, pattern.Slots))
    {
        // An entry already there is kept, not replaced.
        if (!m_Exact.emplace(std::string(key), std::string(value)).second)
        {
            return false;
        }
        ++m_Version;
        return true;
    }
    const bool present =
        std::any_of(m_Patterns.begin(), m_Patterns.end(), [key](const Pattern& p) { return p.Key == key; });
    if (present)
    {
        return false;
    }
    pattern.Key.assign(key);
    pattern.Value.assign(value);
    if (!SplitSlots(value, pattern.ValuePieces, pattern.ValueSlots))
    {
        // The split leaves one piece even without a slot; emptying the list is the sign for Fill
        // to copy Value whole.
        pattern.ValuePieces.clear();
    }
    for (int slot : pattern.Slots)
    {
        // The highest number counts, not the number of slots: "{2} of {0}" gives 3, and slot 1
        // stays empty.
        pattern.SlotCount = std::max(pattern.SlotCount, slot + 1);
    }
    // Longer keys first: the more fixed text a key has, the surer its match.
    const auto at = std::find_if(m_Patterns.begin(), m_Patterns.end(),
                                 [&](const Pattern& p) { return p.Key.size() < pattern.Key.size(); });
    // Keys of equal length keep the order they were added in, as the comparison is strict.
    m_Patterns.insert(at, std::move(pattern));
    ++m_Version;
    return true;
}

bool UITextTranslator::Match(const Pattern& pattern, std::string_view text,
                             std::vector<std::string_view>& captures) const
{
    captures.clear();
    const std::string& first = pattern.Pieces.front();
    if (text.substr(0, first.size()) != first)
    {
        return false;
    }
    std::size_t at = first.size();
    for (std::size_t slot = 0; slot < pattern.Slots.size(); ++slot)
    {
        const std::string& next = pattern.Pieces[slot + 1];
        const bool last = slot + 1 == pattern.Slots.size();
        std::size_t end = 0;
        // The size test keeps the subtraction from going below zero and the last piece from
        // overlapping text already used.
        if (last)
        {
            // The last piece ends the text.
            if (text.size() < at + next.size() || text.substr(text.size() - next.size()) != next)
            {
                return false;
            }
            end = text.size() - next.size();
        }
        else
        {
            // Taking the earliest find leaves the most text for the later pieces, so no
            // backtracking is needed. For "{0}/{1} coins" and "3/10 coins", slot 0 takes "3" and
            // slot 1 "10". With nothing between two slots the first takes nothing.
            end = next.empty() ? at : text.find(next, at);
            if (end == std::string_view::npos)
            {
                return false;
            }
        }
        captures.push_back(text.substr(at, end - at));
        at = end + next.size();
    }
    return true;
}

void UITextTranslator::Fill(const Pattern& pattern, const std::vector<std::string_view>& captures,
                            std::string& out) const
{
    if (pattern.ValuePieces.empty())
    {
        out.assign(pattern.Value);
        return;
    }
    out.assign(pattern.ValuePieces.front());
    for (std::size_t i = 0; i < pattern.ValueSlots.size(); ++i)
    {
        const int slot = pattern.ValueSlots[i];
        // A number above the key's highest has no capture to read, so it adds nothing.
        if (slot < pattern.SlotCount)
        {
            // A slot's content by its number in the key, so a language may put them in its own order.
            std::string_view content = captures[static_cast<std::size_t>(slot)];
            // Only exact keys are tried here, so a capture never starts another pattern match.
            if (const auto exact = m_Exact.find(content); exact != m_Exact.end())
            {
                content = exact->second;
            }
            out.append(content);
        }
        out.append(pattern.ValuePieces[i + 1]);
    }
}

bool UITextTranslator::Translate(std::string_view text, std::string& out) const
{
    if (const auto exact = m_Exact.find(text); exact != m_Exact.end())
    {
        out = exact->second;
        return true;
    }
    for (const Pattern& pattern : m_Patterns)
    {
        if (!Match(pattern, text, m_Captures))
        {
            continue;
        }
        // Captures in the order of the key's slots, then by slot number.
        m_BySlot.assign(static_cast<std::size_t>(pattern.SlotCount), std::string_view());
        // For "{1} of {0}" and "3 of 10", index 1 gets "3" and index 0 gets "10". When a number is
        // repeated in the key, its last capture stays.
        for (std::size_t i = 0; i < pattern.Slots.size(); ++i)
        {
            m_BySlot[static_cast<std::size_t>(pattern.Slots[i])] = m_Captures[i];
        }
        Fill(pattern, m_BySlot, out);
        return true;
    }
    return false;
}
} // namespace Engine
