/*
 * Checks the common form base with a small probe form whose layout is served from memory: the
 * components it sets up, its sort order, its fades, and how it closes and resumes. Opening takes a
 * frame to load the layout, after which fades advance with game time, so the tests step time and
 * read the canvas group's alpha along the way. The same probe then carries a button for the hover
 * and click tests. It also stands in as the layout of real form ids when forms are opened through
 * the data table.
 */
#include "game/forms/UGuiForm.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIRaycaster.h"
#include "game/forms/CommonButton.h"
#include "game/forms/UIExtension.h"
#include "tests/game/forms/FormTestFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;

// Counts the calls that reach it, so a test can tell that the layout's method names were bound to
// the right methods.
class ProbeForm : public UGuiForm
{
  public:
    int Clicks = 0;
    int Hovers = 0;
    void OnProbeClick() { ++Clicks; }
    void OnProbeHover() { ++Hovers; }
};

// The authored orders matter to the depth tests: the root has 5, Nested lies 2 above it and the
// inactive Hidden 2 below. The button names its handlers as strings, which must match the names
// registered by the fixture.
constexpr const char* ProbeLayout = R"({
    "name": "Probe", "layer": "UI",
    "components": [ { "type": "Canvas", "sortOrder": 5 }, { "type": "ProbeForm" } ],
    "children": [
      { "name": "Nested", "components": [ { "type": "Canvas", "sortOrder": 7, "overrideSorting": true } ] },
      { "name": "Hidden", "active": false,
        "components": [ { "type": "Canvas", "sortOrder": 3, "overrideSorting": true } ] },
      { "name": "Button", "components": [
          { "type": "RectTransform", "sizeDelta": [300, 120] }, { "type": "Image" },
          { "type": "CommonButton", "onClick": "OnProbeClick", "onHover": "OnProbeHover" } ] } ]
})";

class UGuiFormTest : public ::testing::Test, protected FormTests::FormFixture
{
  protected:
    UGuiFormTest()
    {
        // The layout refers to the form and its methods by name, so they have to be registered
        // before a probe is opened.
        App.Components()
            .Register<ProbeForm>("ProbeForm")
            .Method<&ProbeForm::OnProbeClick>("OnProbeClick")
            .Method<&ProbeForm::OnProbeHover>("OnProbeHover");
        Store.AddVirtualFile(ProbeAsset, ProbeLayout);
    }

    // Opens a probe in a group and lets the layout load.
    ProbeForm* OpenProbe(const char* group)
    {
        // Opening returns a serial id before the form exists; the frame lets the layout load. If
        // it did not load, the result is null, which the callers check with ASSERT.
        const int serialId = UI.OpenUIForm(ProbeAsset, group);
        Frame();
        Framework::UIForm* form = UI.GetUIForm(serialId);
        return form != nullptr ? dynamic_cast<ProbeForm*>(form->Logic()) : nullptr;
    }
    static float Alpha(const UGuiForm& form)
    {
        return form.GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha;
    }
    static int SortOrder(const UGuiForm& form, const char* child)
    {
        return form.GetGameObject().Find(child)->GetComponent<Engine::Canvas>()->SortOrder;
    }

    static constexpr const char* ProbeAsset = "Assets/GameMain/UI/UIForms/Probe.json";
    Engine::LogCapture log;
};

TEST_F(UGuiFormTest, InitGivesTheFormItsOwnStretchedCanvasGroupAndRaycaster)
{
    ProbeForm* form = OpenProbe("Default");
    ASSERT_NE(form, nullptr);
    const Engine::GameObject& root = form->GetGameObject();
    ASSERT_NE(root.GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_TRUE(root.GetComponent<Engine::Canvas>()->OverrideSorting);
    EXPECT_EQ(form->OriginalDepth(), 5);
    EXPECT_NE(root.GetComponent<Engine::CanvasGroup>(), nullptr);
    EXPECT_NE(root.GetComponent<Engine::UIRaycaster>(), nullptr);
    const auto* rect = root.GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Anchors from 0 to 1 with no extra size make the form fill its parent whatever the parent's
    // size.
    EXPECT_EQ(rect->AnchorMin, Engine::Vec2(0.0f));
    EXPECT_EQ(rect->AnchorMax, Engine::Vec2(1.0f));
    EXPECT_EQ(rect->SizeDelta, Engine::Vec2(0.0f));
}

TEST_F(UGuiFormTest, SortOrderComesFromGroupDepthPlaceInGroupAndAuthoredOrder)
{
    // Group "Loading" has depth 1; the second form of the group sits at place 2.
    ProbeForm* first = OpenProbe("Loading");
    ProbeForm* second = OpenProbe("Loading");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Depth adds 10000 per group depth, 100 per place in the group and the authored order: 10000 +
    // 200 + 5 = 10205, and 10105 for the form at place 1.
    EXPECT_EQ(second->Depth(), 10205);
    EXPECT_EQ(first->Depth(), 10105);
    // Nested canvases keep their authored offsets, inactive ones included.
    EXPECT_EQ(SortOrder(*second, "Nested"), 10207);
    EXPECT_EQ(SortOrder(*second, "Hidden"), 10203);

    // Closing the lower form moves the other down to place 1, so its canvases all drop by 100 and
    // keep their distances: 10107 is still 2 above 10105.
    UI.CloseUIForm(first->UIForm());
    EXPECT_EQ(second->Depth(), 10105);
    EXPECT_EQ(SortOrder(*second, "Nested"), 10107);
    const auto* groupCanvas = UI.GetUIGroup("Loading")->Root()->GetComponent<Engine::Canvas>();
    ASSERT_NE(groupCanvas, nullptr);
    EXPECT_EQ(groupCanvas->SortOrder, 10000);
}

TEST_F(UGuiFormTest, OpeningFadesInOverFadeTime)
{
    ProbeForm* form = OpenProbe("Default");
    ASSERT_NE(form, nullptr);
    // One frame after opening the fade has barely begun, so the bound leaves room for a single
    // step.
    EXPECT_LT(Alpha(*form), 0.2f);
    Seconds(0.15f);
    EXPECT_GT(Alpha(*form), 0.3f);
    EXPECT_LT(Alpha(*form), 0.8f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Alpha(*form), 1.0f);
}

TEST_F(UGuiFormTest, AFormOpenedWhileTheGameIsStoppedStaysTransparentUntilItRunsAgain)
{
    // Set before opening, so the fade never gets any game time: two seconds pass and alpha is
    // still exactly 0.
    Root.Base().SetGameSpeed(0.0f);
    ProbeForm* form = OpenProbe("Default");
    ASSERT_NE(form, nullptr);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Alpha(*form), 0.0f);

    Root.Base().SetGameSpeed(1.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(*form), 1.0f);
}

TEST_F(UGuiFormTest, CloseOnAnInactiveFormLeavesItOpenAndCloseIgnoringFadeClosesIt)
{
    ProbeForm* form = OpenProbe("Default");
    ASSERT_NE(form, nullptr);
    const int serialId = form->UIForm().SerialId();
    form->GetGameObject().SetActive(false);

    // The fading close does not finish on an inactive object, so even a full second later the form
    // is open.
    form->Close();
    Seconds(1.0f);
    EXPECT_TRUE(UI.HasUIForm(serialId));

    // Skipping the fade closes within the call, which works on an inactive form too.
    form->Close(true);
    EXPECT_FALSE(UI.HasUIForm(serialId));
}

TEST_F(UGuiFormTest, CloseFadesOutThenCloses)
{
    ProbeForm* form = OpenProbe("Default");
    ASSERT_NE(form, nullptr);
    const int serialId = form->UIForm().SerialId();
    // Lets the fade-in finish first, so the fade-out starts from full alpha and the middle values
    // below can be predicted.
    Seconds(0.5f);

    form->Close();
    Seconds(0.15f);
    EXPECT_TRUE(UI.HasUIForm(serialId));
    EXPECT_LT(Alpha(*form), 0.8f);
    EXPECT_GT(Alpha(*form), 0.0f);
    Seconds(0.25f);
    EXPECT_FALSE(UI.HasUIForm(serialId));
}

TEST_F(UGuiFormTest, AResumedFormFadesInAgain)
{
    ProbeForm* form = OpenProbe("Default");
    ASSERT_NE(form, nullptr);
    Seconds(0.5f);
    // A form above that pauses the ones it covers.
    const int cover = UI.OpenUIForm(ProbeAsset, "Default", 0, true);
    Frame();
    EXPECT_FALSE(form->GetGameObject().ActiveSelf());

    UI.CloseUIForm(cover);
    // Closing the cover reactivates the form within the call, with alpha back near 0 although it
    // had been fully faded in before.
    EXPECT_TRUE(form->GetGameObject().ActiveSelf());
    EXPECT_LT(Alpha(*form), 0.1f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(*form), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "无法恢复UI，"), 0);
}

TEST(UGuiFormMainFont, AnEmptyFontIsRefusedAndTheStoredOneKept)
{
    Engine::LogCapture log;
    UGuiForm::SetMainFont("Assets/GameMain/Fonts/MainFont.ttc");
    UGuiForm::SetMainFont("");
    EXPECT_EQ(log.Count(LogLevel::Error, "Main font is invalid."), 1);
    // The font is held by the class and not by a form, so the refused empty value must leave the
    // earlier one readable.
    EXPECT_EQ(UGuiForm::MainFont(), "Assets/GameMain/Fonts/MainFont.ttc");
}

class CommonButtonTest : public UGuiFormTest
{
  protected:
    void SetUp() override
    {
        form = OpenProbe("Default");
        ASSERT_NE(form, nullptr);
        // Waits for the form's own fade-in to end, so the tests start from a settled form.
        Seconds(0.5f);
        button = form->GetGameObject().Find("Button")->GetComponent<CommonButton>();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->CanvasGroup(), nullptr);
    }
    ProbeForm* form = nullptr;
    CommonButton* button = nullptr;
};

TEST_F(CommonButtonTest, ARightOrMiddleClickChangesNothing)
{
    for (Engine::PointerButton b : {Engine::PointerButton::Right, Engine::PointerButton::Middle})
    {
        EXPECT_EQ(Engine::UIDriver::Press(App, button->GetGameObject(), b), Engine::UIClickResult::Delivered);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(button->CanvasGroup()->Alpha, 1.0f);
    }
    EXPECT_EQ(form->Clicks, 0);
    // The press does not count as a hover either, so an unchanged alpha comes from the button
    // ignoring these clicks.
    EXPECT_EQ(form->Hovers, 0);
}

TEST_F(CommonButtonTest, HoverAndPressFadeTheButtonAndCallTheBoundMethods)
{
    // The middle of a 1920 by 1080 screen, where the centred 300 by 120 button spans 810 to 1110
    // across and 480 to 600 down.
    const Engine::Vec2 centre(960.0f, 540.0f);
    Engine::PointerInput move;
    move.Phase = Engine::PointerPhase::Move;
    move.Position = centre;
    App.GetSubsystem<Engine::UIEventSystem>()->Dispatch(move);
    EXPECT_EQ(form->Hovers, 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->Alpha, CommonButton::OnHoverAlpha);

    Engine::PointerInput down = move;
    down.Phase = Engine::PointerPhase::Down;
    App.GetSubsystem<Engine::UIEventSystem>()->Dispatch(down);
    // Hovering fades over time, but pressing sets the alpha at once. The click is counted here on
    // the way down, before any release.
    EXPECT_FLOAT_EQ(button->CanvasGroup()->Alpha, CommonButton::OnClickAlpha);
    EXPECT_EQ(form->Clicks, 1);
    Engine::PointerInput up = move;
    up.Phase = Engine::PointerPhase::Up;
    App.GetSubsystem<Engine::UIEventSystem>()->Dispatch(up);
    // The pointer is still over the button, so release returns to the hover alpha and not to 1.
    EXPECT_FLOAT_EQ(button->CanvasGroup()->Alpha, CommonButton::OnHoverAlpha);

    move.Position = Engine::Vec2(10.0f, 10.0f);
    App.GetSubsystem<Engine::UIEventSystem>()->Dispatch(move);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->Alpha, 1.0f);
}

class UIExtensionTest : public UGuiFormTest
{
};

TEST_F(UIExtensionTest, ASingleInstanceFormOpenedTwiceWhileLoadingOpensOnce)
{
    // LevelForm's row forbids a second instance.
    Store.AddVirtualFile("Assets/GameMain/UI/UIForms/LevelForm.json", ProbeLayout);
    // The first request is still loading when the second comes, so the refusal has to consider
    // forms in loading as well as open ones. The later call, after the frame, covers the open
    // case.
    const auto first = UIExtension::OpenUIForm(UI, DataTable, UIFormId::LevelForm);
    const auto second = UIExtension::OpenUIForm(UI, DataTable, UIFormId::LevelForm);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(second.has_value());
    Frame();
    EXPECT_TRUE(UIExtension::HasUIForm(UI, DataTable, UIFormId::LevelForm));
    EXPECT_FALSE(UIExtension::OpenUIForm(UI, DataTable, UIFormId::LevelForm).has_value());
    EXPECT_EQ(UI.UIFormCount(), 1);
    // Refusing a second instance is normal behaviour and leaves no log line.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(UIExtensionTest, AnUnknownIdIsLoggedAndOpensNothing)
{
    EXPECT_FALSE(UIExtension::OpenUIForm(UI, DataTable, 42).has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can not load UI form '42' from data table."), 1);
    EXPECT_FALSE(UIExtension::HasUIForm(UI, DataTable, 42));
    EXPECT_EQ(UIExtension::GetUIForm(UI, DataTable, 42), nullptr);
    // Just the attempt to open logs a warning; asking for an unknown id is answered with false or
    // null in silence.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(UIExtensionTest, FormsAreFoundByIdInTheirGroupOnly)
{
    Store.AddVirtualFile("Assets/GameMain/UI/UIForms/TipsForm.json", ProbeLayout);
    const auto serialId = UIExtension::OpenUIForm(UI, DataTable, UIFormId::TipsForm);
    ASSERT_TRUE(serialId.has_value());
    Frame();
    UGuiForm* form = UIExtension::GetUIForm(UI, DataTable, UIFormId::TipsForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UIForm().SerialId(), *serialId);
    // Naming the right group finds the same form as naming none, while a wrong or unknown group
    // gives a plain false.
    EXPECT_EQ(UIExtension::GetUIForm(UI, DataTable, UIFormId::TipsForm, "Tips"), form);
    EXPECT_FALSE(UIExtension::HasUIForm(UI, DataTable, UIFormId::TipsForm, "Default"));
    EXPECT_FALSE(UIExtension::HasUIForm(UI, DataTable, UIFormId::TipsForm, "NoSuchGroup"));

    UIExtension::CloseUIForm(UI, *form);
    // No frame passes in between: this way of closing takes effect within the call, without a
    // fade.
    EXPECT_FALSE(UIExtension::HasUIForm(UI, DataTable, UIFormId::TipsForm));
}
} // namespace
