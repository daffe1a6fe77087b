/*
 * Draws into renderbuffers instead of a window, then hands the picture on by reading it back or
 * blitting it. Create allocates both attachments at one fixed size, Bind and Clear start a
 * drawing, and Read or BlitTo ends it. The methods change the framebuffer binding and do not
 * restore the previous one.
 */
#include "render/OffscreenTarget.h"

#include "render/SceneRenderer.h"

#include <epoxy/gl.h>

namespace Render
{
std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, std::string& error)
{
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    t->m_Width = width;
    t->m_Height = height;
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    // The names are stored before the completeness test, so a failed Create still deletes them
    // through the destructor.
    t->m_Framebuffer = fbo;
    t->m_Color = color;
    t->m_Depth = depth;
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        error = "the driver can not draw into an offscreen framebuffer";
        return nullptr;
    }
    return t;
}

OffscreenTarget::~OffscreenTarget()
{
    GLuint fbo = m_Framebuffer, color = m_Color, depth = m_Depth;
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
}

void OffscreenTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, m_Width, m_Height);
}

// glClear obeys the scissor box and the depth mask, so scissoring has to be off and depth writes
// on for a full clear.
void OffscreenTarget::Clear(const Engine::Color& color) const
{
    Bind();
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool OffscreenTarget::Read(Engine::Texture& out) const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    const bool ok = SceneRenderer::ReadPixels(m_Width, m_Height, out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}
void OffscreenTarget::BlitTo(unsigned framebuffer, int width, int height) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // At equal size nearest filtering copies pixel for pixel; otherwise linear smooths the
    // stretch. Linear is allowed here because only colour is copied.
    glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == m_Width && height == m_Height ? GL_NEAREST : GL_LINEAR);
    // The destination stays bound for both reading and drawing, ready for whatever is drawn on
    // top.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}
} // namespace Render
