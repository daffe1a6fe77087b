/*
 * Builds a form from a JSON layout and checks that the fields of each widget arrive in its
 * component. Sprites are named by path and turned into objects by a resolver that the test
 * installs on the event system, one path being left unknown on purpose. The order matters: the
 * resolver is set first, then the layout is parsed, then logging is captured, and then the form is
 * instantiated, so the captured lines come from building the objects.
 */
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/templates/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

TEST(UITemplate, WidgetsReadTheirFieldsAndSpritesComeFromTheResolver)
{
    Application app;
    Scene& scene = app.CreateScene("UI");
    auto hp = std::make_shared<Sprite>("hp_bar", nullptr);
    // Knows a single path and returns null for others, which is how a missing sprite is reported
    // back.
    app.GetSubsystem<UIEventSystem>()->SetSpriteResolver(
        [hp](const std::string& path)
        { return path == "Assets/GameMain/UI/UISprites/hp_bar.png" ? hp : nullptr; });
    // Two entries test more than copying: Head names a sprite the resolver does not know, and
    // Volume asks for 12 with a maximum of 10.
    const char* layout = R"({
        "name": "GameForm",
        "components": [ { "type": "Canvas", "sortOrder": 4, "overrideSorting": true },
                        { "type": "CanvasGroup", "alpha": 0.5, "interactable": false } ],
        "children": [
          { "name": "HpSlider", "components": [
              { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                "anchoredPosition": [48, -48], "sizeDelta": [400, 40] },
              { "type": "Image", "sprite": "Assets/GameMain/UI/UISprites/hp_bar.png", "imageType": "Filled",
                "fillMethod": "Horizontal", "fillAmount": 0.7, "color": "#ff0000", "raycastTarget": false } ] },
          { "name": "HpText", "components": [
              { "type": "Text", "text": "500/350", "fontSize": 32, "alignment": "MiddleCenter", "outline": true } ] },
          { "name": "Head", "components": [ { "type": "Image", "sprite": "Assets/GameMain/UI/UISprites/missing.png" } ] },
          { "name": "Music", "components": [ { "type": "Image" }, { "type": "Toggle", "isOn": true } ] },
          { "name": "Volume", "components": [ { "type": "Image" },
              { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 12, "wholeNumbers": true } ] },
          { "name": "Pause", "components": [ { "type": "Image" }, { "type": "Button", "interactable": false } ] } ]
    })";
    std::string error;
    auto t = Template::Parse(layout, "GameForm.json", error);
    ASSERT_TRUE(t) << error;
    LogCapture capture;
    GameObject& form = t->Instantiate(app, scene);

    const auto* canvas = form.GetComponent<Canvas>();
    EXPECT_EQ(canvas->SortOrder, 4);
    EXPECT_TRUE(canvas->OverrideSorting);
    EXPECT_FLOAT_EQ(form.GetComponent<CanvasGroup>()->Alpha, 0.5f);

    const auto* bar = form.Find("HpSlider")->GetComponent<UIImage>();
    // Compares pointers, so the image must hold the very sprite the resolver returned, not an
    // equal one.
    EXPECT_EQ(bar->Sprite, hp);
    EXPECT_EQ(bar->Type, ImageType::Filled);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.7f);
    EXPECT_FALSE(bar->RaycastTarget);
    EXPECT_EQ(bar->Color, Color(1, 0, 0, 1));
    // Anchor and pivot are both the top-left corner, so the rect hangs from it: left edge 48, top
    // 1080 - 48 = 1032, then 400 wide to 448 and 40 down to 992.
    const UIRect r = form.Find("HpSlider")->GetComponent<RectTransform>()->ScreenRect(Vec2(1920, 1080));
    EXPECT_EQ(r, (UIRect{{48, 992}, {448, 1032}}));
    // Horizontal filling keeps the left edge and cuts the width: 0.7 × 400 = 280, so the right
    // edge is 48 + 280 = 328.
    EXPECT_EQ(bar->FilledRect(r), (UIRect{{48, 992}, {328, 1032}}));

    const auto* text = form.Find("HpText")->GetComponent<UIText>();
    EXPECT_EQ(text->Text(), "500/350");
    EXPECT_EQ(text->Alignment, TextAlignment::MiddleCenter);
    EXPECT_TRUE(text->Outline);

    // A sprite that can't be found does not stop the form: the image is still made, with no
    // sprite, and one error names the layout, the object's path and the sprite.
    EXPECT_EQ(form.Find("Head")->GetComponent<UIImage>()->Sprite, nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "GameForm.json: object 'GameForm/Head': sprite "
                                             "'Assets/GameMain/UI/UISprites/missing.png' can not be found"),
              1);

    EXPECT_TRUE(form.Find("Music")->GetComponent<UIToggle>()->IsOn());
    // The layout's 12 is held to the slider's maximum.
    EXPECT_FLOAT_EQ(form.Find("Volume")->GetComponent<UISlider>()->Value(), 10.0f);
    EXPECT_FALSE(form.Find("Pause")->GetComponent<UIButton>()->Interactable);
    // The count of this message equals the count of captured lines, so nothing else was logged
    // while the form was built.
    EXPECT_EQ(capture.Count(LogLevel::Error, "GameForm.json: object 'GameForm/Head': sprite "
                                             "'Assets/GameMain/UI/UISprites/missing.png' can not be found"),
              static_cast<int>(capture.Lines().size()));
}
} // namespace
