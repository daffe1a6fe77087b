/*
 * Sends pointer input through the event system and checks which object receives it and in what
 * order. Most tests build canvases with buttons or recorders that append to one shared log, act
 * through UIDriver or raw pointer events, then compare the log with the exact sequence expected.
 * They cover canvas sorting, canvas groups, inactive objects, hover, drags, mouse buttons, and
 * buttons bound to methods by a layout.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/app/Application.h"
#include "engine/templates/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDriver.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Engine;
using namespace UITest;

using Log = std::vector<std::string>;

// Members are destroyed in reverse order. Recorders and listeners hold the log's address, so the
// log is declared first and is still alive while the application tears its objects down.
struct UIEventSystemTest : ::testing::Test
{
    Log log; // outlives the application
    Application app;
    Scene& scene = app.CreateScene("UI");
    UIEventSystem& ui = *app.GetSubsystem<UIEventSystem>();

    // A full-screen button on its own canvas whose clicks are written to the log.
    UIButton& MakeButtonCanvas(const std::string& name, int sortOrder)
    {
        GameObject& canvas = MakeCanvas(scene, name, sortOrder);
        GameObject& go = MakeImage(canvas, "Button", Vec2(0.0f), Vec2(1920.0f, 1080.0f));
        auto& button = go.AddComponent<UIButton>();
        // The name is captured by value, since the listener runs long after the caller's string
        // may be gone.
        button.OnClick.AddListener([this, name] { log.push_back(name); });
        return button;
    }

    // Each call sends a new event that carries nothing over; what is hovered, pressed or dragged
    // between calls is remembered by the event system.
    void Mouse(PointerPhase phase, Vec2 position, PointerButton button = PointerButton::Left)
    {
        PointerInput input;
        input.Phase = phase;
        input.Position = position;
        input.Button = button;
        ui.Dispatch(input);
    }
};

TEST_F(UIEventSystemTest, TheCanvasWithTheHighestSortOrderGetsTheClick)
{
    // Top is made first, so a rule that favoured the newest canvas would fail here.
    MakeButtonCanvas("Top", 5);
    MakeButtonCanvas("Bottom", 0);
    UIDriver::ClickAt(app, 960, 540);
    EXPECT_EQ(log, (Log{"Top"}));

    // The field is written directly, and the next click must already use the new order. The sorted
    // list runs from lowest to highest, so the canvas on top is at the back.
    scene.Find("Bottom")->GetComponent<Canvas>()->SortOrder = 9;
    UIDriver::ClickAt(app, 960, 540);
    EXPECT_EQ(log, (Log{"Top", "Bottom"}));
    EXPECT_EQ(ui.SortedCanvases().back()->GetGameObject().Name(), "Bottom");
}

TEST_F(UIEventSystemTest, ANestedCanvasWithOverrideSortingIsHitByItsOwnOrder)
{
    MakeButtonCanvas("Middle", 5);
    GameObject& low = MakeCanvas(scene, "Low", 0);
    GameObject& nested = scene.CreateGameObject("Popup", &low.GetTransform());
    auto& canvas = nested.AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    // The popup's 10 beats Middle's 5 although its parent canvas sorts at 0.
    canvas.SortOrder = 10;
    MakeImage(nested, "Ok", Vec2(0.0f), Vec2(200.0f))
        .AddComponent<UIButton>()
        .OnClick.AddListener([this] { log.push_back("Popup"); });

    UIDriver::ClickAt(app, 960, 540);
    // The popup's button covers 860 to 1060 across and 440 to 640 up, so this point falls through
    // to Middle's full-screen button.
    UIDriver::ClickAt(app, 100, 100); // outside the popup's button
    EXPECT_EQ(log, (Log{"Popup", "Middle"}));
}

TEST_F(UIEventSystemTest, CanvasGroupsLetClicksThroughOrBlockTheButtonsBelowThem)
{
    UIButton& top = MakeButtonCanvas("Top", 5);
    MakeButtonCanvas("Bottom", 0);
    // The group sits on the canvas object, the button's parent, so the test also shows that a
    // group acts on its descendants.
    auto& group = top.GetGameObject().GetTransform().Parent()->GetGameObject().AddComponent<CanvasGroup>();

    // With raycasts let through, the top button is no longer a hit and the canvas below gets the
    // click.
    group.BlocksRaycasts = false;
    UIDriver::ClickAt(app, 960, 540);
    EXPECT_EQ(log, (Log{"Bottom"}));

    group.BlocksRaycasts = true;
    group.Interactable = false;
    UIDriver::ClickAt(app, 960, 540);
    EXPECT_EQ(log, (Log{"Bottom"})); // the top one still catches the touch but does nothing
    EXPECT_FALSE(top.IsInteractable());
}

TEST_F(UIEventSystemTest, InactiveObjectsGetNothing)
{
    UIButton& top = MakeButtonCanvas("Top", 5);
    MakeButtonCanvas("Bottom", 0);
    // The recorder shares the button's object, which lets the second half tell a disabled
    // component from an inactive object.
    auto& recorder = top.GetGameObject().AddComponent<PointerRecorder>(&log, "rec");
    top.GetGameObject().SetActive(false);

    UIDriver::ClickAt(app, 960, 540);
    EXPECT_EQ(log, (Log{"Bottom"}));
    EXPECT_EQ(UIDriver::Press(app, top.GetGameObject()), UIClickResult::NotVisible);

    top.GetGameObject().SetActive(true);
    recorder.SetEnabled(false);
    UIDriver::ClickAt(app, 960, 540);
    EXPECT_EQ(log, (Log{"Bottom", "Top"})); // the disabled recorder hears nothing
}

TEST_F(UIEventSystemTest, EnterAndExitFollowThePointer)
{
    GameObject& canvas = MakeCanvas(scene, "Canvas", 0);
    GameObject& panel = MakeImage(canvas, "Panel", Vec2(0.0f), Vec2(800.0f, 400.0f));
    panel.AddComponent<PointerRecorder>(&log, "P");
    MakeImage(panel, "A", Vec2(-200.0f, 0.0f), Vec2(100.0f)).AddComponent<PointerRecorder>(&log, "A");
    MakeImage(panel, "B", Vec2(200.0f, 0.0f), Vec2(100.0f)).AddComponent<PointerRecorder>(&log, "B");

    // The panel covers x 560 to 1360, A 710 to 810 and B 1110 to 1210, all centred on y 540.
    // Entering goes from child to parent. Moving from A to B exits A but not the panel, because B
    // is also its child and the pointer has not left that branch; a second move inside A logs
    // nothing.
    Mouse(PointerPhase::Move, Vec2(760, 540));  // over A
    Mouse(PointerPhase::Move, Vec2(765, 545));  // still over A
    Mouse(PointerPhase::Move, Vec2(1160, 540)); // over B
    Mouse(PointerPhase::Move, Vec2(960, 540));  // the panel only
    Mouse(PointerPhase::Move, Vec2(10, 10));    // nothing
    EXPECT_EQ(log, (Log{"A:Enter", "P:Enter", "A:Exit", "B:Enter", "B:Exit", "P:Exit"}));

    // UI that appears under a resting mouse is entered on the next frame.
    log.clear();
    // Its centre is at 960 - 950 = 10 and 540 - 530 = 10, exactly where the mouse was left. No
    // pointer event follows, so the enter has to come from Tick.
    MakeImage(canvas, "Late", Vec2(-950.0f, -530.0f), Vec2(40.0f))
        .AddComponent<PointerRecorder>(&log, "Late");
    app.Tick(1.0f / 60);
    EXPECT_EQ(log, (Log{"Late:Enter"}));
}

// Keeps each delta apart rather than a sum, so the test can see what every single move carried.
struct DragRecorder : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler
{
    std::vector<Vec2> Deltas;
    int Begins = 0;
    int Ends = 0;
    void OnBeginDrag(const PointerEventData&) override { ++Begins; }
    void OnDrag(const PointerEventData& e) override { Deltas.push_back(e.Delta); }
    void OnEndDrag(const PointerEventData&) override { ++Ends; }
};

TEST_F(UIEventSystemTest, DragsBeginPastTheThresholdAndCarryPixelDeltas)
{
    GameObject& canvas = MakeCanvas(scene, "Canvas", 0);
    GameObject& area = MakeImage(canvas, "Area", Vec2(0.0f), Vec2(1920.0f, 1080.0f));
    auto& drag = area.AddComponent<DragRecorder>();
    area.AddComponent<PointerRecorder>(&log, "area");

    // The first move is 5 pixels and starts nothing. The next is over 22 pixels from the press and
    // begins the drag, yet its delta is measured from the previous position: 120 - 105 = 15 and
    // 110 - 100 = 10. The 5 pixels spent under the threshold are therefore not made up later.
    Mouse(PointerPhase::Down, Vec2(100, 100));
    Mouse(PointerPhase::Move, Vec2(105, 100)); // under the 10 px threshold
    EXPECT_EQ(drag.Begins, 0);
    Mouse(PointerPhase::Move, Vec2(120, 110));
    Mouse(PointerPhase::Move, Vec2(130, 80));
    Mouse(PointerPhase::Up, Vec2(130, 80));

    EXPECT_EQ(drag.Begins, 1);
    EXPECT_EQ(drag.Ends, 1);
    EXPECT_EQ(drag.Deltas, (std::vector<Vec2>{Vec2(15, 10), Vec2(10, -30)}));
    // The dragged object took the press too, so the release still clicks it.
    EXPECT_EQ(log, (Log{"area:Enter", "area:Down", "area:Up", "area:Click"}));
}

TEST_F(UIEventSystemTest, ARightClickOnALeftOnlyButtonDoesNothing)
{
    UIButton& button = MakeButtonCanvas("Only", 0);
    button.GetGameObject().AddComponent<PointerRecorder>(&log, "rec");

    // Delivered tells that the press reached the object, not that the button acted: the recorder
    // hears the right click while "Only" is missing from the log. Press also ends by taking the
    // pointer away, hence the Exit.
    EXPECT_EQ(UIDriver::Press(app, button.GetGameObject(), PointerButton::Right), UIClickResult::Delivered);
    EXPECT_EQ(log, (Log{"rec:Enter", "rec:Down(right)", "rec:Up(right)", "rec:Click(right)", "rec:Exit"}));

    log.clear();
    UIDriver::Press(app, button.GetGameObject(), PointerButton::Left);
    // Every handler on the object hears the click, in component order: the button, then the recorder.
    EXPECT_EQ(log, (Log{"rec:Enter", "rec:Down", "rec:Up", "Only", "rec:Click", "rec:Exit"}));
}

// Stands in for a form's script whose methods a layout binds by name. Calls is null until the test
// sets it, and both methods use it unchecked, so it must be set before the first press.
struct FormLogic : Behaviour
{
    std::vector<std::string>* Calls = nullptr;
    void OnPlayerJump() { Calls->push_back("OnPlayerJump"); }
    void OnLevelBtnClick(int level) { Calls->push_back("OnLevelBtnClick " + std::to_string(level)); }
};

TEST_F(UIEventSystemTest, PressingAButtonByPathCallsItsBoundMethodsOnTheForm)
{
    // Registration comes before parsing and instantiating, because the layout refers to the
    // component type and both methods by these strings.
    app.Components()
        .Register<FormLogic>("FormLogic")
        .Method<&FormLogic::OnPlayerJump>("OnPlayerJump")
        .Method<&FormLogic::OnLevelBtnClick>("OnLevelBtnClick");
    // JumpBtn and Cover have the same anchors, position and size, so they overlap fully. Cover is
    // the later sibling and lies on top, but it starts inactive and does not get in the way of the
    // first press.
    const char* layout = R"({
        "name": "GameForm",
        "components": [ { "type": "RectTransform", "stretch": true }, { "type": "Canvas", "sortOrder": 3 },
                        { "type": "FormLogic" } ],
        "children": [ { "name": "Buttons", "components": [ { "type": "RectTransform", "stretch": true } ],
          "children": [
            { "name": "JumpBtn",
              "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                                "anchoredPosition": [-200, 200], "sizeDelta": [160, 160] },
                              { "type": "Image" },
                              { "type": "Button", "onClick": ["OnPlayerJump", {"method": "OnLevelBtnClick", "int": 9002}] } ],
              "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "跳" } ] } ] },
            { "name": "Cover", "active": false,
              "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                                "anchoredPosition": [-200, 200], "sizeDelta": [160, 160] },
                              { "type": "Image" } ] } ] } ]
    })";
    std::string error;
    auto t = Template::Parse(layout, "GameForm.json", error);
    // Stops the test before the template is dereferenced and prints the parser's message.
    ASSERT_TRUE(t) << error;
    GameObject& form = t->Instantiate(app, scene);
    form.GetComponent<FormLogic>()->Calls = &log;
    form.Find("Buttons/JumpBtn")
        ->GetComponent<UIButton>()
        ->OnClick.AddListener([this] { log.push_back("listener"); });

    // This path begins with the root object's name, whereas form.Find starts below the form. The
    // listener added in code runs before the methods bound by the layout, and those run in the
    // layout's order, with 9002 passed as the argument.
    EXPECT_EQ(UIDriver::PressButton(app, "GameForm/Buttons/JumpBtn"), UIClickResult::Delivered);
    EXPECT_EQ(log, (Log{"listener", "OnPlayerJump", "OnLevelBtnClick 9002"}));

    // An overlay that catches touches (a cooldown cover) takes the press instead.
    form.Find("Buttons/Cover")->SetActive(true);
    EXPECT_EQ(UIDriver::PressButton(app, "GameForm/Buttons/JumpBtn"), UIClickResult::Blocked);
    EXPECT_EQ(UIDriver::PressButton(app, "GameForm/Buttons/Nothing"), UIClickResult::NotFound);
    // Neither the blocked press nor the unknown path called anything: the three entries are those
    // of the first press.
    EXPECT_EQ(log.size(), 3u);
}
} // namespace
