#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Engine
{
class UIEventSystem;

enum class CanvasScaleMode : std::uint8_t
{
    // The reference resolution fits inside the screen: scale = min(screen / reference).
    ScaleToFit,
    // Blends the width and height ratios logarithmically by MatchWidthOrHeight (0 width, 1 height).
    MatchWidthOrHeight,
    // Canvas units are screen pixels times ScaleFactor.
    ConstantPixelSize,
};

// A surface of UI drawn over the scene. A root canvas (one with no live canvas above it) covers the
// whole screen and scales its content from the reference resolution; a nested canvas lays out like
// any child and, with OverrideSorting, is drawn and hit-tested by its own sort order instead of its
// parent's. Higher sort orders are drawn later and get the pointer first; equal orders go by the
// order in which the canvases went live.
//
// Owned by its object; registers with the UIEventSystem while enabled and active.
class Canvas final : public Behaviour
{
  public:
    static constexpr float ReferenceWidth = 1920.0f;
    static constexpr float ReferenceHeight = 1080.0f;
    // Controls stay this far (canvas units) inside the screen edges.
    static constexpr float SafeMargin = 48.0f;

    int SortOrder = 0;
    bool OverrideSorting = false;
    Vec2 ReferenceResolution{ReferenceWidth, ReferenceHeight};
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleToFit;
    float MatchWidthOrHeight = 0.5f;
    float ScaleFactor = 1.0f; // ConstantPixelSize only

    // A root canvas or an override-sorting nested canvas: it starts a draw batch of its own.
    bool IsSortingRoot() const;
    // The canvas whose sort order this one draws with (itself when it is a sorting root).
    const Canvas* SortingCanvas() const;
    // The order this canvas's batch is drawn in among all live sorting roots (0 first); -1 while
    // not live. Refreshed by the UIEventSystem before each dispatch and on SortedCanvases().
    int RenderOrder() const;
    // Screen pixels per canvas unit for a screen of that size (root canvases; nested ones inherit).
    float ScaleFor(const Vec2& screenSize) const;

    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UIEventSystem;
    UIEventSystem* m_System = nullptr;
    std::uint64_t m_Sequence = 0;
    int m_RenderOrder = -1;
};
} // namespace Engine
