#pragma once

#include "framework/procedure/ProcedureBase.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/entry/GameEntry.h"
#include "game/entry/IGameForm.h"
#include "game/entry/IResultForm.h"
#include "game/modes/GameBase.h"

#include <string>
#include <vector>

namespace GameTests
{
// A game mode that records how the main procedure drives it; the test ends and levels it by hand.
class TestGame final : public Quorvane::GameBase
{
  public:
    int Initializes = 0;
    int Updates = 0;
    int Shutdowns = 0;

    void Initialize() override
    {
        GameBase::Initialize();
        ++Initializes;
    }
    void Shutdown() override
    {
        GameBase::Shutdown();
        ++Shutdowns;
    }
    void Update(float elapseSeconds, float realElapseSeconds) override
    {
        GameBase::Update(elapseSeconds, realElapseSeconds);
        ++Updates;
    }

    void SetLevel(int level) { m_CurrentLevel = level; }
    void Succeed() { m_GameSucceed = true; }
};

// The in-game form as the main procedure sees it: the countdown text.
class TestGameForm final : public Framework::UIFormLogic, public Quorvane::IGameForm
{
  public:
    std::vector<std::string> TimeTexts;
    int Closes = 0;

    void SetTimeText(std::string_view text) override { TimeTexts.emplace_back(text); }
    void Close(bool /*ignoreFade*/) override
    {
        ++Closes;
        Quorvane::GameEntry::UI().CloseUIForm(*this);
    }
};

// The result form as the main procedure sees it: the outcome it was told.
class TestResultForm final : public Framework::UIFormLogic, public Quorvane::IResultForm
{
  public:
    std::vector<std::string> Outcomes;

    void OnGameOver() override { Outcomes.emplace_back("over"); }
    void OnGameSucceed() override { Outcomes.emplace_back("succeed"); }
    void Close(bool /*ignoreFade*/) override { Quorvane::GameEntry::UI().CloseUIForm(*this); }
};

// Stands in for the scene-change procedure: records its entries.
class TestChangeScene final : public Framework::ProcedureBase
{
  public:
    int Enters = 0;

  protected:
    void OnEnter() override
    {
        Framework::ProcedureBase::OnEnter();
        ++Enters;
    }
};
} // namespace GameTests
