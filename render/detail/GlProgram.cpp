/*
 * Turns GLSL source pairs into linked programs and keeps GL buffers that are refilled for
 * streaming. Build sends both stages through Compile, links them, and swaps the result in only
 * when everything succeeded. StreamBuffer::Upload gets its buffer from Id, which creates it on
 * first use, so constructing either object makes no GL call. Building, uploading and destroying
 * live objects need the context current.
 */
#include "render/detail/GlProgram.h"

#include "render/GLContext.h"

#include <fmt/format.h>
#include <vector>

namespace Render::Detail
{
namespace
{
// Returns a shader the caller must delete, or 0 with the compiler's message in `log`, which is
// left untouched on success.
GLuint Compile(GLenum stage, const char* source, std::string& log)
{
    GLuint shader = glCreateShader(stage);
    const char* parts[2] = {GLContext::ShaderPrelude(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A driver may report a log length of 0; one zeroed byte still gives a terminated string.
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlProgram::~GlProgram()
{
    if (m_Program)
    {
        glDeleteProgram(m_Program);
    }
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error)
{
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs)
    {
        error = fmt::format("shader {0}: vertex stage: {1}", name, log);
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs)
    {
        glDeleteShader(vs);
        error = fmt::format("shader {0}: fragment stage: {1}", name, log);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program keeps its own code, so the shader objects can go whether or not the link
    // worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        glDeleteProgram(program);
        error = fmt::format("shader {0}: link: {1}", name, text.data());
        return false;
    }
    // The old program is dropped only now, so a failed rebuild leaves it usable. Uniform locations
    // looked up before a rebuild must be fetched again.
    if (m_Program)
    {
        glDeleteProgram(m_Program);
    }
    m_Program = program;
    return true;
}

StreamBuffer::~StreamBuffer()
{
    if (m_Buffer)
    {
        glDeleteBuffers(1, &m_Buffer);
    }
}

GLuint StreamBuffer::Id()
{
    if (!m_Buffer)
    {
        glGenBuffers(1, &m_Buffer);
    }
    return m_Buffer;
}

void StreamBuffer::Upload(const void* data, std::size_t bytes)
{
    glBindBuffer(m_Target, Id());
    if (bytes > m_Capacity)
    {
        // Capacity starts at 4096 and never shrinks: a first upload of 10000 bytes goes 4096,
        // 8192, 16384.
        std::size_t capacity = m_Capacity ? m_Capacity : 4096;
        while (capacity < bytes)
        {
            capacity *= 2;
        }
        m_Capacity = capacity;
    }
    glBufferData(m_Target, static_cast<GLsizeiptr>(m_Capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0)
    {
        glBufferSubData(m_Target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}
} // namespace Render::Detail
