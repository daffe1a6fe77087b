#pragma once

#include <string_view>

namespace Framework
{
// Walks a text line by line; a line ends at CR LF, LF or CR. Views point into the text, which must
// outlive the reader. Line numbers start at 1 and count every line, skipped ones included.
class TextLineReader
{
  public:
    explicit TextLineReader(std::string_view text) : m_Text(text) {}

    // The next line without its line break; false once the text is used up. A text that ends
    // with a line break has no empty line after it.
    bool Next(std::string_view& line)
    {
        if (m_Position >= m_Text.size())
        {
            return false;
        }
        const std::size_t end = m_Text.find_first_of("\r\n", m_Position);
        if (end == std::string_view::npos)
        {
            line = m_Text.substr(m_Position);
            m_Position = m_Text.size();
        }
        else
        {
            line = m_Text.substr(m_Position, end - m_Position);
            m_Position = end + 1;
            if (m_Text[end] == '\r' && m_Position < m_Text.size() && m_Text[m_Position] == '\n')
            {
                ++m_Position;
            }
        }
        ++m_LineNumber;
        return true;
    }

    // Number of the line last returned by Next.
    int LineNumber() const { return m_LineNumber; }

    // Empty lines and lines starting with '#' carry no data in any of our text formats.
    static bool IsBlankOrComment(std::string_view line) { return line.empty() || line.front() == '#'; }

  private:
    std::string_view m_Text;
    std::size_t m_Position = 0;
    int m_LineNumber = 0;
};
} // namespace Framework
