/*
 * Times a touch HUD under load and counts its heap allocations. Both benchmarks build their own
 * Hud, which holds an Application with one scene, and tick it before timing so that first-use
 * growth stays out of the figures. One then plays a scripted frame of dragging, text, fill and
 * shake changes; the other clicks the jump button by path. Changes go in before each Tick, so the
 * frame being measured is the one that handles them.
 */
#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/input/ICharacterMover.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/kits/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace
{
using namespace Engine;

// Moves the player without physics: the one obstacle is a floor at y = 0. From y = 0.5 a delta of
// -2 stops at 0 and reports -0.5.
struct BenchMover : Component, ICharacterMover
{
    Vec3 Move(const Vec3& delta) override
    {
        Transform& t = GetTransform();
        const Vec3 from = t.Position();
        Vec3 to = from + delta;
        to.y = std::max(to.y, 0.0f);
        t.SetPosition(to);
        // The distance really covered, which is shorter than delta when the floor cut the fall.
        return to - from;
    }
    // The small tolerance absorbs float error in a position that rests on the floor.
    bool IsGrounded() const override { return GetTransform().Position().y <= 1e-4f; }
    bool MoverEnabled() const override { return true; }
};

struct HudLogic : Behaviour
{
    int Jumps = 0;
    void OnJump() { ++Jumps; }
};

// Both anchors share one point, so the rect keeps its own size and does not stretch with the
// parent. An image is added to each widget, which the health bar relies on below.
GameObject& Widget(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size)
{
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.AnchorMin = rt.AnchorMax = anchor;
    rt.AnchoredPosition = position;
    rt.SizeDelta = size;
    go.AddComponent<UIImage>();
    return go;
}

// A HUD like the game form's: a joystick, a jump button, a dozen buttons with labels, a health bar
// and a timer, over a player driven by the touch controls.
struct Hud
{
    // Owns the scene. The pointers below are borrowed from it and are valid as long as it lives.
    Application App;
    GameObject* Form = nullptr;
    UIText* Timer = nullptr;
    UIImage* HpBar = nullptr;
    TouchButton* Jump = nullptr;

    Hud()
    {
        // The binding added to the jump button refers to this method by the string "OnJump", so
        // both names must change together.
        App.Components().Register<HudLogic>("HudLogic").Method<&HudLogic::OnJump>("OnJump");
        Scene& scene = App.CreateScene("Main");
        GameObject& player = scene.CreateGameObject("Player");
        player.SetTag("Player");
        player.AddComponent<BenchMover>();

        Form = &scene.CreateGameObject("GameForm");
        Form->AddComponent<RectTransform>().StretchOverParent();
        Form->AddComponent<Canvas>().SortOrder = 10;
        Form->AddComponent<CanvasGroup>();
        Form->AddComponent<HudLogic>();
        // BM_HudFrame puts its finger down at 168, 168, the same numbers as this position; move
        // one and the drag may miss the joystick.
        Widget(*Form, "Joystick", Vec2(0.0f), Vec2(168.0f), Vec2(240.0f)).AddComponent<TouchJoystick>();
        GameObject& jump = Widget(*Form, "JumpBtn", Vec2(1.0f, 0.0f), Vec2(-168.0f), Vec2(160.0f));
        Jump = &jump.AddComponent<TouchButton>();
        Jump->Jump = true;
        Jump->OnDownBindings.Add("OnJump");
        // Four columns and three rows, counted from the right edge: i = 7 is column 3, row 1, at x
        // = -580 and y = 280.
        for (int i = 0; i < 12; ++i)
        {
            GameObject& b = Widget(*Form, "Btn", Vec2(1.0f, 0.0f),
                                   Vec2(-400.0f - 60.0f * static_cast<float>(i % 4),
                                        160.0f + 120.0f * static_cast<float>(i / 4)),
                                   Vec2(100.0f));
            b.AddComponent<UIButton>();
            GameObject& label = App.ActiveScene()->CreateGameObject("Label", &b.GetTransform());
            label.AddComponent<UIText>().SetText("<color=cyan>技能</color>");
        }
        GameObject& hp =
            Widget(*Form, "HpSlider", Vec2(0.0f, 1.0f), Vec2(248.0f, -60.0f), Vec2(400.0f, 40.0f));
        HpBar = hp.GetComponent<UIImage>();
        GameObject& timer =
            Widget(*Form, "TimeText", Vec2(0.5f, 1.0f), Vec2(0.0f, -60.0f), Vec2(300.0f, 60.0f));
        Timer = &timer.AddComponent<UIText>();
    }
};

// One frame of a run: a finger drags the joystick, the timer text and the health bar change, the
// jump button is tapped now and then, a camera shake runs.
void BM_HudFrame(benchmark::State& state)
{
    Hud hud;
    InputSystem& input = *hud.App.GetSubsystem<InputSystem>();
    Tween& tween = *hud.App.GetSubsystem<Tween>();
    GameObject& camera = hud.App.ActiveScene()->CreateGameObject("Main Camera");
    PointerInput finger;
    // One id for the whole run makes the Down and the later Moves the same finger. No Up is
    // queued, so the drag lasts to the end.
    finger.PointerId = 0;
    finger.IsTouch = true;
    finger.Phase = PointerPhase::Down;
    finger.Position = Vec2(168.0f, 168.0f);
    input.QueuePointer(finger);
    finger.Phase = PointerPhase::Move;
    char text[32];
    std::int64_t frame = 0;
    auto runFrame = [&]
    {
        ++frame;
        // Sweeps x between 88 and 248 about once in 126 frames, with y held 62 above the starting
        // point.
        finger.Position = Vec2(168.0f + 80.0f * std::sin(static_cast<float>(frame) * 0.05f), 230.0f);
        input.QueuePointer(finger);
        // Frame 3900 gives "01:05". No terminator is written, and r.size is the untruncated
        // length, so the view below is valid only while the text fits the buffer; five characters
        // do.
        auto r =
            fmt::format_to_n(text, sizeof(text) - 1, "{0:02}:{1:02}", (frame / 3600) % 60, (frame / 60) % 60);
        hud.Timer->SetText(std::string_view(text, r.size));
        hud.HpBar->SetFillAmount(static_cast<float>(frame % 100) / 100.0f);
        if (frame % 120 == 0)
        {
            hud.Jump->Press();
        }
        // Starts the next one-second shake when no tween is left, so shakes follow one another and
        // do not pile up.
        if (tween.RunningCount() == 0)
        {
            tween.ShakePosition(camera.GetTransform(), 1.0f, Vec3(0.06f, 0.06f, 0.0f), 10, 90.0f);
        }
        hud.App.Tick(1.0f / 60.0f);
    };
    for (int i = 0; i < 600; ++i)
    {
        runFrame(); // warm up: every list reaches its steady size
    }
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        // Opened inside the loop so that the count covers the frame alone, not the benchmark's own
        // bookkeeping.
        Bench::AllocationScope scope;
        runFrame();
        allocs += scope.Stop();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HudFrame);

// A scripted click through the hit test, delivered to a button and its layout binding.
void BM_PressButtonByPath(benchmark::State& state)
{
    Hud hud;
    for (int i = 0; i < 10; ++i)
    {
        // The path is made of object names given in Hud; renaming the form or the button there
        // breaks the lookup.
        UIDriver::PressButton(hud.App, "GameForm/JumpBtn");
        hud.App.Tick(1.0f / 60.0f);
    }
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        // Covers the click and the tick after it, so allocs_per_click includes the cost of one
        // whole HUD frame.
        Bench::AllocationScope scope;
        UIDriver::PressButton(hud.App, "GameForm/JumpBtn");
        hud.App.Tick(1.0f / 60.0f);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_click"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PressButtonByPath);
} // namespace
