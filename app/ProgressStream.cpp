/*
 * Passes each character to the console at once and also gathers it into a line, which goes to the
 * log file when its newline arrives.
 */
#include "app/ProgressStream.h"

#include "engine/core/Log.h"

namespace App
{
ProgressStream::ProgressStream(std::ostream& console) : std::ostream(nullptr), m_Buffer(console)
{
    // The base is built before m_Buffer, so it starts with none; rdbuf attaches it and clears the
    // bad state set by the null buffer.
    rdbuf(&m_Buffer);
}

ProgressStream::Buffer::int_type ProgressStream::Buffer::overflow(int_type ch)
{
    if (!traits_type::eq_int_type(ch, traits_type::eof()))
    {
        Put(traits_type::to_char_type(ch));
    }
    return traits_type::not_eof(ch);
}

std::streamsize ProgressStream::Buffer::xsputn(const char* text, std::streamsize count)
{
    for (std::streamsize i = 0; i < count; ++i)
    {
        Put(text[i]);
    }
    return count;
}

int ProgressStream::Buffer::sync()
{
    m_Console.flush();
    return 0;
}

void ProgressStream::Buffer::Put(char ch)
{
    m_Console.put(ch);
    if (ch == '\n')
    {
        Engine::Log::WriteFileOnly(Engine::LogLevel::Info, m_Line);
        m_Line.clear();
        return;
    }
    m_Line.push_back(ch);
}
} // namespace App
