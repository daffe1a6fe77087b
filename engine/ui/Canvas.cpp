/*
 * Works out which canvas decides a UI surface's draw order and how large its units are, registers
 * the canvas with the event system when it is enabled, and loads its settings. The render order is
 * only read here, from the canvas that SortingCanvas finds.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILayout.h"

#include <cmath>

namespace Engine
{
bool Canvas::IsSortingRoot() const
{
    return OverrideSorting || UILayout::ParentCanvas(GetGameObject()) == nullptr;
}

// Climbs to the nearest canvas that overrides sorting, or to the topmost one. With root A,
// overriding B inside it and C inside B, C gives B; without the override it gives A.
const Canvas* Canvas::SortingCanvas() const
{
    const Canvas* c = this;
    while (c && !c->OverrideSorting)
    {
        const Canvas* parent = UILayout::ParentCanvas(c->GetGameObject());
        if (!parent)
        {
            break;
        }
        c = parent;
    }
    return c;
}

int Canvas::RenderOrder() const
{
    const Canvas* root = SortingCanvas();
    return root ? root->m_RenderOrder : -1;
}

float Canvas::ScaleFor(const Vec2& screenSize) const
{
    // Keeps both divisors at 1 or more.
    const Vec2 ref = glm::max(ReferenceResolution, Vec2(1.0f));
    float scale = 1.0f;
    switch (ScaleMode)
    {
    case CanvasScaleMode::ScaleToFit:
        scale = std::min(screenSize.x / ref.x, screenSize.y / ref.y);
        break;
    case CanvasScaleMode::MatchWidthOrHeight:
    {
        // Blending logarithms gives a geometric mean: 3840x1080 against 1920x1080 gives w = 1 and
        // h = 0, so a match of 0.5 scales by about 1.414, not 1.5. The inner max keeps log2 away
        // from zero.
        const float w = std::log2(std::max(screenSize.x, 1.0f) / ref.x);
        const float h = std::log2(std::max(screenSize.y, 1.0f) / ref.y);
        scale = std::exp2(Math::LerpUnclamped(w, h, Math::Clamp01(MatchWidthOrHeight)));
        break;
    }
    case CanvasScaleMode::ConstantPixelSize:
        scale = ScaleFactor;
        break;
    }
    // A zero-sized window still lays out (everything collapses) instead of dividing by zero.
    return scale > 1e-6f ? scale : 1e-6f;
}

void Canvas::OnEnable()
{
    if (auto* system = GetApplication().GetSubsystem<UIEventSystem>())
    {
        system->AddCanvas(*this);
    }
}

void Canvas::OnDisable()
{
    if (m_System)
    {
        m_System->RemoveCanvas(*this);
    }
}

void Canvas::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        // Templates call Deserialize before activation, so a false here is in place before the
        // tree goes live.
        SetEnabled(enabled);
    }
    Json::Read(fields, "sortOrder", SortOrder, context);
    Json::Read(fields, "overrideSorting", OverrideSorting, context);
    Json::Read(fields, "referenceResolution", ReferenceResolution, context);
    Json::Read(fields, "match", MatchWidthOrHeight, context);
    Json::Read(fields, "scaleFactor", ScaleFactor, context);
    std::string mode;
    if (Json::Read(fields, "scaleMode", mode, context))
    {
        if (mode == "ScaleToFit")
            ScaleMode = CanvasScaleMode::ScaleToFit;
        else if (mode == "MatchWidthOrHeight")
            ScaleMode = CanvasScaleMode::MatchWidthOrHeight;
        else if (mode == "ConstantPixelSize")
            ScaleMode = CanvasScaleMode::ConstantPixelSize;
        else
            context.Error(fmt::format("unknown canvas scale mode '{0}' (ScaleToFit, MatchWidthOrHeight, "
                                      "ConstantPixelSize)",
                                      mode));
    }
    // Checked after the read, and both axes are reset together: [0, 720] becomes 1920 by 1080.
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f)
    {
        context.Error("field 'referenceResolution' must be positive");
        ReferenceResolution = Vec2(ReferenceWidth, ReferenceHeight);
    }
}
} // namespace Engine
