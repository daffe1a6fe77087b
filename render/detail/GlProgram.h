#pragma once

#include <epoxy/gl.h>
#include <string>
#include <string_view>

namespace Render::Detail
{
// A linked GLSL program; deleted with the object (the context must still be current).
class GlProgram
{
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False and `error` (with the compiler's log) when a stage does not compile or link.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    GLuint Id() const { return m_Program; }
    void Use() const { glUseProgram(m_Program); }
    // -1 for a uniform the program does not use (GL ignores writes to -1).
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }

  private:
    GLuint m_Program = 0;
};

// A GL buffer that grows by doubling and is refilled whole each frame (orphaned first, so the
// driver never stalls on a buffer still being drawn from).
class StreamBuffer
{
  public:
    explicit StreamBuffer(GLenum target) : m_Target(target) {}
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    void Upload(const void* data, std::size_t bytes);
    GLuint Id();

  private:
    GLenum m_Target;
    GLuint m_Buffer = 0;
    std::size_t m_Capacity = 0;
};
} // namespace Render::Detail
