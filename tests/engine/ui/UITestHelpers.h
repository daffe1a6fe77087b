#pragma once

#include "engine/app/Application.h"
#include "engine/input/ICharacterMover.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <string>
#include <vector>

namespace UITest
{
using namespace Engine;

inline GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortOrder)
{
    GameObject& go = scene.CreateGameObject(name);
    go.AddComponent<RectTransform>();
    go.AddComponent<Canvas>().SortOrder = sortOrder;
    return go;
}

// A child with a rect (pivot and anchors at the parent's centre unless changed) and an image that
// catches touches.
inline GameObject& MakeImage(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                             Vec2 anchor = Vec2(0.5f))
{
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.AnchorMin = rt.AnchorMax = anchor;
    rt.AnchoredPosition = position;
    rt.SizeDelta = size;
    go.AddComponent<UIImage>();
    return go;
}

// Writes every pointer event it gets as "<id>:<Event>" (with the button for down, up and click when
// it is not the left one).
struct PointerRecorder : Behaviour,
                         IPointerEnterHandler,
                         IPointerExitHandler,
                         IPointerDownHandler,
                         IPointerUpHandler,
                         IPointerClickHandler
{
    PointerRecorder(std::vector<std::string>* log, std::string id) : Log(log), Id(std::move(id)) {}
    std::vector<std::string>* Log;
    std::string Id;

    void Note(const char* what, const PointerEventData& e)
    {
        std::string line = Id + ":" + what;
        if (e.Button == PointerButton::Right)
            line += "(right)";
        Log->push_back(line);
    }
    void OnPointerEnter(const PointerEventData&) override { Log->push_back(Id + ":Enter"); }
    void OnPointerExit(const PointerEventData&) override { Log->push_back(Id + ":Exit"); }
    void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
};

// A character on flat ground at y = 0 that ends at EdgeX: beyond it there is nothing to stand on.
struct FlatGroundMover : Component, ICharacterMover
{
    float EdgeX = 1e9f;
    bool Enabled = true;
    int Moves = 0;

    bool OverGround(const Vec3& p) const { return p.x < EdgeX; }
    Vec3 Move(const Vec3& delta) override
    {
        ++Moves;
        Transform& t = GetTransform();
        const Vec3 from = t.Position();
        Vec3 to = from + delta;
        if (OverGround(to) && to.y < 0.0f)
            to.y = 0.0f;
        t.SetPosition(to);
        return to - from;
    }
    bool IsGrounded() const override
    {
        const Vec3 p = GetTransform().Position();
        return OverGround(p) && p.y <= 1e-4f;
    }
    bool MoverEnabled() const override { return Enabled; }
};
} // namespace UITest
