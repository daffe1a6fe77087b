#pragma once

#include "engine/app/Subsystem.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIInputTap.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UITextTranslator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class Canvas;
class GameObject;
class TemplateContext;

// Turns a sprite's asset path into the sprite (the asset store provides it; tests give a fake).
using SpriteResolver = std::function<SpritePtr(const std::string& assetPath)>;

enum class UIClickResult : std::uint8_t
{
    Delivered,  // the press went to the target (or to something inside it)
    Blocked,    // something else was on top of the target's centre, or nothing caught it there
    NotVisible, // the target is inactive, not under a live canvas, or of zero size
    NotFound,   // no object has that path
};

// The UI's pointer dispatch. Fed raw pointer events (by the InputSystem each frame, or at once by
// tests and the autopilot through Dispatch / Click / ClickAt), it finds the graphic under the
// pointer and sends enter, exit, down, up, click, begin-drag, drag and end-drag to the handlers of
// PointerEvents.h.
//
// Hit testing: the live canvases that sort on their own are tried from the highest sort order down
// (later-registered first among equals); inside one, later children lie over earlier ones and over
// their parent. Only enabled graphics with RaycastTarget on active objects, under no canvas group
// with BlocksRaycasts off, whose screen rect holds the point, catch it; the first one caught is the
// hit, whether or not anything handles events there.
//
// Handlers are called synchronously on the main thread; they may change or destroy the UI (objects
// gone meanwhile get nothing more). No allocation per event: pointer state is held in fixed slots
// (MaxPointers pointers, hover chains up to UILayout::MaxDepth objects deep).
class UIEventSystem final : public Subsystem
{
  public:
    static constexpr int MaxPointers = 10;
    // The pointer used by Click and PressButton: a touch that lifts right after, so nothing stays
    // hovered.
    static constexpr int ScriptPointerId = 1000;

    explicit UIEventSystem(Application& app);
    ~UIEventSystem() override;

    const Vec2& ScreenSize() const { return m_ScreenSize; }
    // Every pointer event also sets it.
    void SetScreenSize(const Vec2& size);
    // Sees the pointers scripts dispatch and the screen size set from outside; null for none. Not
    // owned; the InputSystem sets its own tap here.
    void SetTap(IUIInputTap* tap) { m_Tap = tap; }
    IUIInputTap* Tap() const { return m_Tap; }
    // How far (pixels) a pressed pointer moves before a drag begins, for handlers that use it.
    float DragThresholdPixels = 10.0f;

    // Handles one pointer event now.
    void Dispatch(const PointerInput& input);
    // Hit-tests resting pointers again, so enter and exit follow UI that moved or appeared under a
    // pointer that did not move. Called by the InputSystem once per frame after the frame's events.
    void RefreshHover();

    // The object whose graphic catches a pointer at `position`, or null.
    GameObject* Raycast(const Vec2& position);
    // The object hit by the latest Dispatch.
    GameObject* LastHit() const { return m_LastHit.Get(); }
    // What pointer `pointerId` hovers (the deepest object), or null.
    GameObject* Hovered(int pointerId) const;
    // Where pointer `pointerId` was last seen; false when it has not been seen (or has lifted).
    bool PointerPosition(int pointerId, Vec2& out) const;

    // The live sorting-root canvases in draw order (first drawn first). Valid until the next UI
    // change; the renderer calls it once per frame.
    const std::vector<Canvas*>& SortedCanvases();

    // Scripted pointer input (tests, autopilot). A click is a down and an up of the script pointer
    // at the centre of the target's screen rect, with the same hit test as a finger, so a cover over
    // the target (a cooldown overlay, a dialog) takes it instead.
    UIClickResult Click(GameObject& target, PointerButton button = PointerButton::Left);
    void ClickAt(const Vec2& position, PointerButton button = PointerButton::Left);
    // Finds an object by path ("Canvas/Path/To/Button", from a scene root) in any loaded scene.
    GameObject* Find(std::string_view path) const;

    // The translations the renderer draws texts in (empty: texts are drawn as they are set).
    UITextTranslator& Translator() { return m_Translator; }
    const UITextTranslator& Translator() const { return m_Translator; }

    // Sprites for templates.
    void SetSpriteResolver(SpriteResolver resolver) { m_SpriteResolver = std::move(resolver); }
    // Null when no resolver is set or it has no such sprite.
    SpritePtr ResolveSprite(const std::string& assetPath) const;
    // Reads a sprite path field and resolves it; an unresolvable path is reported through the
    // context (the sprite stays null). False when the field is absent.
    static bool ReadSprite(const nlohmann::json& fields, std::string_view key, SpritePtr& sprite,
                           std::string& path, TemplateContext& context);
    // The same for a list of paths; unresolvable entries stay null so that indices keep their
    // meaning.
    static bool ReadSprites(const nlohmann::json& fields, std::string_view key,
                            std::vector<SpritePtr>& sprites, TemplateContext& context);

  private:
    // Click and ClickAt: a script's pointer, shown to the input tap first.
    void DispatchScripted(const PointerInput& input);
    UITextTranslator m_Translator;
    friend class Canvas;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void RefreshCanvases();

    struct PressState
    {
        bool Active = false;
        bool Dragging = false;
        bool UseThreshold = true;
        Vec2 PressPosition{0.0f};
        Ref<GameObject> Raw;
        Ref<GameObject> UpTarget;
        Ref<GameObject> ClickTarget;
        Ref<GameObject> DragTarget;
    };
    struct PointerSlot
    {
        bool Used = false;
        bool IsTouch = false;
        bool HasPosition = false;
        std::uint64_t FreshFrame = ~0ull; // the frame whose input step last hit-tested it
        int Id = 0;
        Vec2 Position{0.0f};
        std::array<Ref<GameObject>, UILayout::MaxDepth> Hovered;
        int HoveredCount = 0;
        std::array<PressState, PointerButtonCount> Presses;
    };

    PointerSlot* FindSlot(int pointerId);
    PointerSlot* AcquireSlot(int pointerId);
    void ReleaseSlot(PointerSlot& slot);
    PointerEventData MakeEvent(const PointerSlot& slot, PointerButton button, const Vec2& delta) const;
    void UpdateHover(PointerSlot& slot, GameObject* hit, const PointerEventData& e);
    void ExitAll(PointerSlot& slot, const PointerEventData& e);
    void BeginPress(PointerSlot& slot, PointerButton button, GameObject* hit, PointerEventData e);
    void ProcessDrag(PressState& press, PointerEventData e);
    void EndPress(PressState& press, GameObject* hit, PointerEventData e, bool allowClick);
    GameObject* HitNode(GameObject& go, const UIFrame& frame, const UIGroupState& groups,
                        const Vec2& point) const;

    Application& m_App;
    Vec2 m_ScreenSize{Canvas::ReferenceWidth, Canvas::ReferenceHeight};
    std::vector<Canvas*> m_Canvases;
    std::vector<Canvas*> m_Sorted;
    std::uint64_t m_NextSequence = 0;
    std::array<PointerSlot, MaxPointers> m_Slots;
    Ref<GameObject> m_LastHit;
    SpriteResolver m_SpriteResolver;
    bool m_WarnedNoSlot = false;
    IUIInputTap* m_Tap = nullptr;
};
} // namespace Engine
