#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace Render
{
// A framebuffer of our own (colour and depth) that stands in for the window: tests and headless
// screenshots draw into it, since a hidden window's pixels are not guaranteed to exist. Create and
// destroy it with its GL context current.
class OffscreenTarget
{
  public:
    // nullptr and `error` when the driver can not make it.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height, std::string& error);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    unsigned Framebuffer() const { return m_Framebuffer; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Binds it for drawing (viewport over all of it) and, with a colour, clears it.
    void Bind() const;
    void Clear(const Engine::Color& color) const;
    // Binds it and reads it back (rows top to bottom, opaque).
    bool Read(Engine::Texture& out) const;
    // Copies it onto a framebuffer (0: the window's) of the given size, stretched to fit.
    void BlitTo(unsigned framebuffer, int width, int height) const;

  private:
    OffscreenTarget() = default;
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;
    unsigned m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
};
} // namespace Render
