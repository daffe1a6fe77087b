/*
 * Gives the desktop renderer's required OpenGL profile as fixed text.
 */
#include "render/RendererInfo.h"

namespace Render
{
std::string_view RequiredGLProfile()
{
    return "OpenGL 3.3 core";
}
} // namespace Render
