/*
 * Show writes one monster report into the panel's widgets and zeroes a timer, and Update counts
 * that timer up in frame time and deactivates the panel once it passes ShowTime. The widgets are
 * looked up once, from the child paths Deserialize reads, by whichever of Awake and Show runs
 * first. Deserialize therefore has to run before both.
 */
#include "game/hud/MonsterInfo.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace
{
template <typename T>
void ResolvePart(Engine::GameObject& panel, const std::string& path, Engine::Ref<T>& part)
{
    // A part already set by code wins over its layout path, and an empty path leaves the part as
    // it is.
    if (part || path.empty())
    {
        return;
    }
    if (Engine::GameObject* child = panel.Find(path))
    {
        part = child->GetComponent<T>();
    }
}
} // namespace

void MonsterInfo::ResolveParts()
{
    if (m_Resolved)
    {
        return;
    }
    // Set before the lookups, so a child missing now is not searched for again and Show skips its
    // part.
    m_Resolved = true;
    Engine::GameObject& panel = GetGameObject();
    ResolvePart(panel, m_MonsterNameTextPath, MonsterNameText);
    ResolvePart(panel, m_HpContentTextPath, HpContentText);
    ResolvePart(panel, m_MonsterHpBarPath, MonsterHpBar);
    ResolvePart(panel, m_HeadPath, Head);
}

void MonsterInfo::Awake()
{
    ResolveParts();
}

void MonsterInfo::Show(std::string_view monsterName, float hpPercent, std::string_view hpString,
                       Engine::SpritePtr headSprite)
{
    ResolveParts();
    m_IsShow = true;
    // Each report restarts the count: with ShowTime at 1.0, a second hit after 0.8 s keeps the
    // panel up until just past 1.8 s.
    m_Timer = 0.0f;
    if (Engine::UIText* name = MonsterNameText.Get())
    {
        name->SetText(monsterName);
    }
    if (Engine::UIImage* bar = MonsterHpBar.Get())
    {
        bar->SetFillAmount(hpPercent);
    }
    if (Engine::UIText* hp = HpContentText.Get())
    {
        hp->SetText(hpString);
    }
    if (Engine::UIImage* head = Head.Get())
    {
        head->SetSprite(std::move(headSprite));
    }
    GetGameObject().SetActive(true);
}

void MonsterInfo::Hide()
{
    GetGameObject().SetActive(false);
}

void MonsterInfo::Update()
{
    if (!m_IsShow)
    {
        return;
    }
    m_Timer += Time().DeltaTime();
    if (m_Timer > ShowTime)
    {
        Hide();
        m_IsShow = false;
        m_Timer = 0.0f;
    }
}

void MonsterInfo::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "showTime", ShowTime, context);
    Engine::Json::Read(fields, "monsterNameText", m_MonsterNameTextPath, context);
    Engine::Json::Read(fields, "hpContentText", m_HpContentTextPath, context);
    Engine::Json::Read(fields, "monsterHpBar", m_MonsterHpBarPath, context);
    Engine::Json::Read(fields, "head", m_HeadPath, context);
}
