/*
 * Holds a slider's value and keeps its fill, handle and listeners in step with it. Pointer presses
 * and drags go through FollowPointer, which turns the position into a 0..1 fraction, then
 * SetNormalizedValue and SetValue. SetValue is where a running slider's value changes: it
 * constrains, stores, moves the visuals and then notifies. Deserialize writes the fields directly
 * instead, and Awake finds the child rects and shows the loaded value.
 */
#include "engine/ui/UISlider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <cmath>

namespace Engine
{
float UISlider::Constrain(float value) const
{
    // With a range of 0 to 10 and whole numbers on, 12.3 is clamped to 10 and 3.6 is rounded to 4.
    float v = Math::Clamp(value, m_Min, m_Max);
    if (m_WholeNumbers)
    {
        v = std::round(v);
    }
    return v;
}

void UISlider::SetValue(float value, bool notify)
{
    const float v = Constrain(value);
    // Compared after constraining, so dragging a whole-number slider from 3.2 to 3.4 stays at 3
    // and notifies nobody.
    if (v == m_Value)
    {
        return;
    }
    m_Value = v;
    // Done before notifying, so listeners find the fill and handle already at the new value.
    UpdateVisuals();
    if (!notify)
    {
        return;
    }
    // A listener may destroy the slider, and the bindings are a member of it, so they are reached
    // only if it is still alive.
    Ref<UISlider> self(this);
    OnValueChanged.Invoke(*this, v);
    if (self)
    {
        MethodArgs args;
        args.Float = v;
        // Methods taking an integer get the nearest one: 2.6 arrives as Float 2.6 and Int 3.
        args.Int = static_cast<int>(std::lround(v));
        OnValueChangedBindings.Invoke(*this, args);
    }
}

float UISlider::NormalizedValue() const
{
    // An empty range would divide by zero; it counts as the start of the slider.
    if (m_Max <= m_Min)
    {
        return 0.0f;
    }
    return (m_Value - m_Min) / (m_Max - m_Min);
}

void UISlider::SetNormalizedValue(float t, bool notify)
{
    // The fraction is limited first, so positions beyond the ends give the end values. For a range
    // of 10 to 30, t = 0.25 sets 15.
    SetValue(Math::LerpUnclamped(m_Min, m_Max, Math::Clamp01(t)), notify);
}

void UISlider::SetRange(float minValue, float maxValue)
{
    m_Min = std::min(minValue, maxValue);
    m_Max = std::max(minValue, maxValue);
    SetValue(m_Value, true);
    // SetValue returns early when the value still fits, yet its share of the range may have moved:
    // 5 goes from 0.5 to 0.25 when 0..10 becomes 0..20.
    UpdateVisuals();
}

void UISlider::SetWholeNumbers(bool whole)
{
    m_WholeNumbers = whole;
    SetValue(m_Value, true);
}

void UISlider::FollowPointer(const PointerEventData& e)
{
    UIFrame frame;
    // Without a live canvas there is no rect to measure against, so the value stays as it is.
    if (!UILayout::ComputeFrame(GetGameObject(), e.ScreenSize, frame))
    {
        return;
    }
    // Pointer and rect are both in screen pixels, so the canvas scale cancels out. With x from 100
    // to 300 and the pointer at 150, LeftToRight gives 0.25 and RightToLeft 0.75. A rect without
    // extent gives 0.
    const UIRect r = frame.ScreenRect();
    float t = 0.0f;
    switch (Direction)
    {
    case SliderDirection::LeftToRight:
        t = r.Width() > 0.0f ? (e.Position.x - r.Min.x) / r.Width() : 0.0f;
        break;
    case SliderDirection::RightToLeft:
        t = r.Width() > 0.0f ? (r.Max.x - e.Position.x) / r.Width() : 0.0f;
        break;
    case SliderDirection::BottomToTop:
        t = r.Height() > 0.0f ? (e.Position.y - r.Min.y) / r.Height() : 0.0f;
        break;
    case SliderDirection::TopToBottom:
        t = r.Height() > 0.0f ? (r.Max.y - e.Position.y) / r.Height() : 0.0f;
        break;
    }
    SetNormalizedValue(t);
}

void UISlider::OnPointerDown(const PointerEventData& e)
{
    UISelectable::OnPointerDown(e);
    if (e.Button == PointerButton::Left && IsInteractable())
    {
        FollowPointer(e);
    }
}

void UISlider::OnDrag(const PointerEventData& e)
{
    // Checked again on each drag event, because the control can stop being interactable while the
    // button is held.
    if (e.Button == PointerButton::Left && IsInteractable())
    {
        FollowPointer(e);
    }
}

void UISlider::Awake()
{
    UISelectable::Awake();
    if (!m_FillPath.empty())
    {
        if (GameObject* fill = GetGameObject().Find(m_FillPath))
            m_Fill = fill->GetComponent<RectTransform>();
    }
    if (!m_HandlePath.empty())
    {
        if (GameObject* handle = GetGameObject().Find(m_HandlePath))
            m_Handle = handle->GetComponent<RectTransform>();
    }
    // Deserialize sets the value without touching the children, so this is what first moves them
    // to it.
    UpdateVisuals();
}

void UISlider::UpdateVisuals()
{
    const float t = NormalizedValue();
    const bool horizontal =
        Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
    const bool reversed =
        Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = m_Fill.Get())
    {
        // Anchors are fractions of the parent's rect, and only the sliding axis is changed. At t =
        // 0.25 a LeftToRight fill spans 0 to 0.25 with the handle at 0.25; a RightToLeft fill
        // spans 0.75 to 1 with the handle at 0.75.
        fill->AnchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->AnchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = m_Handle.Get())
    {
        handle->AnchorMin[axis] = reversed ? 1.0f - t : t;
        handle->AnchorMax[axis] = handle->AnchorMin[axis];
    }
}

void UISlider::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    ReadSelectableFields(fields, context);
    // Starting from the current values lets absent fields keep them.
    float minValue = m_Min, maxValue = m_Max, value = m_Value;
    Json::Read(fields, "minValue", minValue, context);
    Json::Read(fields, "maxValue", maxValue, context);
    Json::Read(fields, "value", value, context);
    Json::Read(fields, "wholeNumbers", m_WholeNumbers, context);
    if (maxValue < minValue)
    {
        context.Error("field 'maxValue' must not be below 'minValue'");
        std::swap(minValue, maxValue);
    }
    m_Min = minValue;
    m_Max = maxValue;
    // Must follow the range and "wholeNumbers", which Constrain uses. Assigning the member
    // directly means loading a layout does not notify listeners.
    m_Value = Constrain(value);
    Json::Read(fields, "fillRect", m_FillPath, context);
    Json::Read(fields, "handleRect", m_HandlePath, context);
    std::string direction;
    if (Json::Read(fields, "direction", direction, context))
    {
        if (direction == "LeftToRight")
            Direction = SliderDirection::LeftToRight;
        else if (direction == "RightToLeft")
            Direction = SliderDirection::RightToLeft;
        else if (direction == "BottomToTop")
            Direction = SliderDirection::BottomToTop;
        else if (direction == "TopToBottom")
            Direction = SliderDirection::TopToBottom;
        else
            context.Error(fmt::format(
                "unknown slider direction '{0}' (LeftToRight, RightToLeft, BottomToTop, TopToBottom)",
                direction));
    }
    OnValueChangedBindings.Read(fields, "onValueChanged", context);
}
} // namespace Engine
