#pragma once

#include "engine/ui/UIEvent.h"
#include "engine/ui/UIMethodBinding.h"
#include "engine/ui/UISelectable.h"

#include <cstdint>
#include <string>

namespace Engine
{
class RectTransform;

enum class SliderDirection : std::uint8_t
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

// A value between MinValue and MaxValue, set by code or by pressing and dragging the left pointer
// button along the slider's rect while interactable. Each change calls the OnValueChanged listeners,
// then the bound "onValueChanged" methods (with Float = the value unless the binding fixes its
// own). The optional "fillRect" and "handleRect" children are moved to show the value. Owned by its
// object.
class UISlider final : public UISelectable, public IDragHandler
{
  public:
    UIEvent<float> OnValueChanged;
    UIMethodBindings OnValueChangedBindings;
    SliderDirection Direction = SliderDirection::LeftToRight;

    float Value() const { return m_Value; }
    // Limited to the range (and rounded when WholeNumbers); listeners hear of real changes only.
    void SetValue(float value, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);
    float MinValue() const { return m_Min; }
    float MaxValue() const { return m_Max; }
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }
    void Awake() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    float Constrain(float value) const;
    void FollowPointer(const PointerEventData& e);
    void UpdateVisuals();

    float m_Value = 0.0f;
    float m_Min = 0.0f;
    float m_Max = 1.0f;
    bool m_WholeNumbers = false;
    std::string m_FillPath;
    std::string m_HandlePath;
    Ref<RectTransform> m_Fill;
    Ref<RectTransform> m_Handle;
};
} // namespace Engine
