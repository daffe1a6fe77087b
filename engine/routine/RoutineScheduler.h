#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Behaviour;
class Time;

enum class RoutineWait : std::uint8_t
{
    None,
    Seconds,
    RealSeconds,
    NextFrame,
    FixedStep,
    EndOfFrame,
    Routine,
};

// Book-keeping of one started routine; pooled by the scheduler.
struct RoutineRecord
{
    RoutineScheduler* Scheduler = nullptr;
    Behaviour* Owner = nullptr;
    std::string Name;
    Routine::Handle Coroutine;
    std::uint32_t Generation = 0;
    RoutineWait Wait = RoutineWait::None;
    double Until = 0.0;
    std::uint64_t Frame = 0;         // frame in which the wait began
    std::uint64_t FixedStep = 0;     // fixed step count when the wait began
    RoutineRecord* Waiter = nullptr; // a routine waiting for this one to end
    bool Executing = false;
    bool StopRequested = false;
    bool Active = false;
};

// Runs the routines of one Application. Routines advance on the main thread only, at the points of
// the frame given by their waits. Stopping a routine from inside itself (or from a routine it
// resumed) is safe: the frame is destroyed once it is no longer on the stack.
class RoutineScheduler
{
  public:
    explicit RoutineScheduler(const Time& time) : m_Time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* owner, std::string_view name, Routine routine);
    void Stop(RoutineRecord* record);
    void StopByName(const Behaviour* owner, std::string_view name);
    void StopAll(const Behaviour* owner);
    bool IsRunning(const Behaviour* owner, std::string_view name) const;
    std::size_t RunningCount() const { return m_RunningCount; }

    // Frame points, called by the Application.
    void ResumeAfterFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Used by the awaiters.
    void BeginWait(RoutineRecord& record, RoutineWait wait, double value);
    void WaitFor(RoutineRecord& waiter, RoutineRecord& target);

  private:
    template <typename Due> void ResumeWhere(Due due);
    void Resume(RoutineRecord& record);
    void Finish(RoutineRecord& record);
    RoutineRecord& Allocate();
    void Compact();

    const Time& m_Time;
    std::vector<std::unique_ptr<RoutineRecord>> m_Records;
    std::vector<RoutineRecord*> m_Free;
    std::vector<RoutineRecord*> m_Active;
    std::size_t m_RunningCount = 0;
    int m_PassDepth = 0;
    bool m_NeedsCompact = false;
};
} // namespace Engine
