#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace Engine
{
class RoutineScheduler;
struct RoutineRecord;

// A timed routine written as a C++20 coroutine:
//
//   Engine::Routine Flicker(float delay) {
//       co_await Engine::WaitForSeconds{delay};
//       while (...) co_await Engine::NextFrame{};
//   }
//   StartRoutine("Flicker", Flicker(2.0f));
//
// A Routine does nothing until a Behaviour starts it; the scheduler then owns the coroutine frame.
// A Routine that is never started destroys its frame.
class [[nodiscard]] Routine
{
  public:
    struct promise_type
    {
        RoutineRecord* Record = nullptr;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the frame over (to the scheduler).
    Handle Release()
    {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }

  private:
    Handle m_Handle;
};

// Identifies a started routine. Reads as finished once the routine has ended or was stopped, even if
// its slot was reused for another routine.
class RoutineHandle
{
  public:
    RoutineHandle() = default;
    RoutineHandle(RoutineRecord* record, std::uint32_t generation)
        : m_Record(record), m_Generation(generation)
    {
    }
    bool IsRunning() const;
    RoutineRecord* Record() const { return IsRunning() ? m_Record : nullptr; }

    // `co_await handle;` waits until that routine has ended.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}

  private:
    RoutineRecord* m_Record = nullptr;
    std::uint32_t m_Generation = 0;
};

// Resumes once `Seconds` of scaled game time have passed, on the first frame at or after that time.
// A time scale of 0 freezes it.
struct WaitForSeconds
{
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Like WaitForSeconds in unscaled real time.
struct WaitForSecondsRealtime
{
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the behaviours' Update.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct WaitForFixedUpdate
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
} // namespace Engine
