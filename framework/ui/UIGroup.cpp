/*
 * Keeps a group's open forms in order and turns changes of that order, of the pause flag or of the
 * depth into callbacks on the form logics. AddUIForm, RemoveUIForm and MoveToTop only edit the
 * list and raise m_Version. Refresh then compares each form's stored depth, pause and cover flags
 * with its place in the list and calls back for the differences. Callbacks may re-enter the group,
 * so the loops that make them watch m_Version and stop once the list has changed.
 */
#include "framework/ui/UIGroup.h"

#include "engine/scene/GameObject.h"
#include "framework/ui/IUIGroupHelper.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"

#include <algorithm>

namespace Framework
{
UIGroup::UIGroup(std::string name, int depth, IUIGroupHelper& helper, Engine::GameObject& root)
    : m_Name(std::move(name)), m_Depth(depth), m_Helper(&helper), m_Root(&root)
{
    // SetDepth skips an unchanged value, so the first depth has to reach the helper here.
    helper.SetDepth(depth);
}

IUIGroupHelper* UIGroup::Helper() const
{
    return m_Helper.Get();
}

void UIGroup::SetDepth(int depth)
{
    if (depth == m_Depth)
    {
        return;
    }
    m_Depth = depth;
    if (IUIGroupHelper* helper = m_Helper.Get())
    {
        helper->SetDepth(depth);
    }
    // A callback may change m_Forms, which would invalidate iterators into it, so the loop runs
    // over a copy.
    const std::vector<UIForm*> forms = m_Forms;
    const unsigned version = m_Version;
    for (UIForm* form : forms)
    {
        if (m_Version != version)
        {
            break; // a callback opened or closed a form; those forms get their depth from that refresh
        }
        if (UIFormLogic* logic = form->Logic())
        {
            logic->OnDepthChanged(m_Depth, form->m_DepthInUIGroup);
        }
    }
}

void UIGroup::SetPause(bool pause)
{
    if (pause == m_Pause)
    {
        return;
    }
    m_Pause = pause;
    Refresh();
}

UIForm* UIGroup::GetUIForm(int serialId) const
{
    for (UIForm* form : m_Forms)
    {
        if (form->SerialId() == serialId)
        {
            return form;
        }
    }
    return nullptr;
}

UIForm* UIGroup::GetUIForm(std::string_view uiFormAssetName) const
{
    for (UIForm* form : m_Forms)
    {
        if (form->UIFormAssetName() == uiFormAssetName)
        {
            return form;
        }
    }
    return nullptr;
}

void UIGroup::GetUIForms(std::string_view uiFormAssetName, std::vector<UIForm*>& out) const
{
    for (UIForm* form : m_Forms)
    {
        if (form->UIFormAssetName() == uiFormAssetName)
        {
            out.push_back(form);
        }
    }
}

void UIGroup::AddUIForm(UIForm& form)
{
    form.m_Group = this;
    // 0 is no real place (the bottom form has 1), so the next refresh sees a new depth and calls
    // OnDepthChanged.
    form.m_DepthInUIGroup = 0;
    form.m_Paused = false;
    form.m_Covered = false;
    m_Forms.insert(m_Forms.begin(), &form);
    ++m_Version;
}

void UIGroup::RemoveUIForm(UIForm& form)
{
    m_Forms.erase(std::remove(m_Forms.begin(), m_Forms.end(), &form), m_Forms.end());
    form.m_Group = nullptr;
    form.m_DepthInUIGroup = 0;
    form.m_Paused = false;
    form.m_Covered = false;
    ++m_Version;
}

void UIGroup::MoveToTop(UIForm& form)
{
    auto it = std::find(m_Forms.begin(), m_Forms.end(), &form);
    if (it == m_Forms.end() || it == m_Forms.begin())
    {
        return;
    }
    // Moves one form to the front and keeps the order of the rest: with [A, B, C, D] and C chosen,
    // the result is [C, A, B, D].
    std::rotate(m_Forms.begin(), it, it + 1);
    ++m_Version;
}

void UIGroup::Refresh()
{
    if (m_Refreshing)
    {
        m_RefreshAgain = true; // the outer walk starts again when it ends
        return;
    }
    m_Refreshing = true;
    // A bound on restarts: callbacks that keep opening and closing forms can not hang the frame.
    for (int pass = 0; pass < 8; ++pass)
    {
        m_RefreshAgain = false;
        // A nested Refresh, say from SetPause in a callback, leaves m_Version alone, so a
        // completed walk does not by itself prove that the flags are current.
        if (RefreshOnce() && !m_RefreshAgain)
        {
            break;
        }
    }
    m_Refreshing = false;
}

bool UIGroup::RefreshOnce()
{
    m_Walk.assign(m_Forms.begin(), m_Forms.end());
    const unsigned version = m_Version;
    // Every callback may open or close forms of this group (or destroy one); the walk then stops
    // before it touches a form again and Refresh starts it over.
    auto changed = [&] { return m_Version != version; };
    bool pause = m_Pause;
    bool cover = false;
    int depth = static_cast<int>(m_Walk.size());
    // With three forms the depths are 3, 2, 1 from the top. If the top one pauses covered forms,
    // the other two get OnCover and OnPause; if none pauses, they get just OnCover.
    for (UIForm* form : m_Walk)
    {
        UIFormLogic* logic = form->Logic();
        const int formDepth = depth--;
        if (logic == nullptr)
        {
            continue;
        }
        if (form->m_DepthInUIGroup != formDepth)
        {
            // Stored before the callback, as are the flags below, so a restarted walk does not
            // repeat a callback already made.
            form->m_DepthInUIGroup = formDepth;
            logic->OnDepthChanged(m_Depth, formDepth);
            if (changed())
            {
                return false;
            }
        }
        if (pause)
        {
            if (!form->m_Covered)
            {
                form->m_Covered = true;
                logic->OnCover();
                if (changed())
                {
                    return false;
                }
            }
            if (!form->m_Paused)
            {
                form->m_Paused = true;
                logic->OnPause();
                if (changed())
                {
                    return false;
                }
            }
            continue;
        }
        if (form->m_Paused)
        {
            form->m_Paused = false;
            logic->OnResume();
            if (changed())
            {
                return false;
            }
        }
        // Takes effect from the next form down: this form has already passed the pause check.
        if (form->m_PauseCoveredUIForm)
        {
            pause = true;
        }
        if (cover)
        {
            if (!form->m_Covered)
            {
                form->m_Covered = true;
                logic->OnCover();
                if (changed())
                {
                    return false;
                }
            }
        }
        else
        {
            if (form->m_Covered)
            {
                form->m_Covered = false;
                logic->OnReveal();
                if (changed())
                {
                    return false;
                }
            }
            cover = true;
        }
    }
    return true;
}
} // namespace Framework
