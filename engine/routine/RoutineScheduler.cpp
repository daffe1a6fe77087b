/*
 * Runs coroutines as named routines that belong to a Behaviour. Start takes over the frame and
 * runs it to its first co_await, whose awaiter finds the record through the promise and notes
 * there what to wait for. The three Resume passes, called at fixed points of the frame, scan the
 * active list and continue the routines that are due. Ended routines go through Finish, which
 * destroys the frame and wakes a waiting routine. Their records stay listed until no pass is
 * running, then Compact recycles them.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Float frame times summed into a double drift by a few ulps; never let that delay a wait a frame.
constexpr double WaitEpsilon = 1e-6;
} // namespace

// Rethrows only to learn the exception's type for the log. Nothing escapes, so the coroutine goes
// on to its final suspend point, and Resume sees it as done and finishes it like any other.
void Routine::promise_type::unhandled_exception()
{
    try
    {
        std::rethrow_exception(std::current_exception());
    }
    catch (const std::exception& e)
    {
        Log::Error("Routine '{0}' ended with an exception: {1}", Record ? Record->Name : std::string(),
                   e.what());
    }
    catch (...)
    {
        Log::Error("Routine '{0}' ended with an unknown exception.", Record ? Record->Name : std::string());
    }
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    // Without this test, a self-assignment would destroy the frame and keep a handle to it.
    if (this != &other)
    {
        if (m_Handle)
        {
            m_Handle.destroy();
        }
        m_Handle = other.m_Handle;
        other.m_Handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (m_Handle)
    {
        m_Handle.destroy();
    }
}

bool RoutineHandle::IsRunning() const
{
    // Records are reused, so the generation tells routines apart: a handle made at generation 3
    // stops matching once Finish raises it to 4. A routine asked to stop counts as ended even
    // while it is still executing.
    return m_Record && m_Record->Active && m_Record->Generation == m_Generation && !m_Record->StopRequested;
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const
{
    // Reached only when await_ready found the target running, so m_Record is not null here.
    RoutineRecord* w = waiter.promise().Record;
    w->Scheduler->WaitFor(*w, *m_Record);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const
{
    RoutineRecord* r = h.promise().Record;
    r->Scheduler->BeginWait(*r, RoutineWait::Seconds, Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const
{
    RoutineRecord* r = h.promise().Record;
    r->Scheduler->BeginWait(*r, RoutineWait::RealSeconds, Seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const
{
    RoutineRecord* r = h.promise().Record;
    r->Scheduler->BeginWait(*r, RoutineWait::NextFrame, 0.0);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const
{
    RoutineRecord* r = h.promise().Record;
    r->Scheduler->BeginWait(*r, RoutineWait::FixedStep, 0.0);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const
{
    RoutineRecord* r = h.promise().Record;
    r->Scheduler->BeginWait(*r, RoutineWait::EndOfFrame, 0.0);
}

RoutineScheduler::~RoutineScheduler()
{
    // Destroys the frames directly instead of through Finish, so no waiting routine is resumed
    // during teardown. Records of ended routines hold an empty handle and are skipped.
    for (auto& record : m_Records)
    {
        if (record->Coroutine)
        {
            record->Coroutine.destroy();
            record->Coroutine = {};
        }
    }
}

RoutineRecord& RoutineScheduler::Allocate()
{
    // A reused record keeps its Generation, which must not be reset or old handles could match
    // again. Records are held by unique_ptr, so their addresses stay valid when m_Records grows.
    if (!m_Free.empty())
    {
        RoutineRecord* r = m_Free.back();
        m_Free.pop_back();
        return *r;
    }
    m_Records.push_back(std::make_unique<RoutineRecord>());
    m_Records.back()->Scheduler = this;
    return *m_Records.back();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, std::string_view name, Routine routine)
{
    Routine::Handle coroutine = routine.Release();
    if (!coroutine)
    {
        return {};
    }
    RoutineRecord& r = Allocate();
    r.Owner = owner;
    r.Name.assign(name.data(), name.size());
    r.Coroutine = coroutine;
    r.Wait = RoutineWait::None;
    r.Waiter = nullptr;
    r.Executing = false;
    r.StopRequested = false;
    r.Active = true;
    // Must be set before the first resume, because the awaiters reach the scheduler through it.
    coroutine.promise().Record = &r;
    m_Active.push_back(&r);
    ++m_RunningCount;
    // Built before Resume: a routine that ends without waiting raises the generation, and the
    // returned handle then correctly reads as finished.
    RoutineHandle handle(&r, r.Generation);
    Resume(r);
    return handle;
}

void RoutineScheduler::Resume(RoutineRecord& r)
{
    // Clears the old wait; the next co_await sets a new one while the coroutine runs.
    r.Wait = RoutineWait::None;
    r.Executing = true;
    r.Coroutine.resume();
    r.Executing = false;
    // Covers both a routine that ran to its end and one that was stopped while executing. The
    // latter is now suspended, so its frame can be destroyed.
    if (r.Coroutine.done() || r.StopRequested)
    {
        Finish(r);
    }
}

void RoutineScheduler::Finish(RoutineRecord& r)
{
    if (!r.Active)
    {
        return;
    }
    // Cleared before the frame is destroyed, since destructors of the routine's locals may call
    // back into Stop, which then returns early.
    r.Active = false;
    ++r.Generation;
    --m_RunningCount;
    r.Coroutine.destroy();
    r.Coroutine = {};
    r.Owner = nullptr;
    // Read out before Compact, which may put this record on the free list, where a routine started
    // by the waiter could take it.
    RoutineRecord* waiter = r.Waiter;
    r.Waiter = nullptr;
    m_NeedsCompact = true;
    if (m_PassDepth == 0)
    {
        Compact();
    }
    // A waiter marked by StopByName or StopAll is not resumed; their second loop finishes it.
    if (waiter && waiter->Active && !waiter->StopRequested && waiter->Wait == RoutineWait::Routine)
    {
        Resume(*waiter);
    }
}

void RoutineScheduler::Stop(RoutineRecord* r)
{
    if (!r || !r->Active)
    {
        return;
    }
    // A running coroutine must not be destroyed, so it is only marked, and Resume finishes it when
    // control returns there.
    if (r->Executing)
    {
        r->StopRequested = true; // finished when it next suspends
        return;
    }
    Finish(*r);
}

void RoutineScheduler::StopByName(const Behaviour* owner, std::string_view name)
{
    // Mark first, so a stopped routine waiting for another stopped one is not woken.
    std::size_t n = m_Active.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        RoutineRecord* r = m_Active[i];
        if (r->Active && r->Owner == owner && r->Name == name)
        {
            r->StopRequested = true;
        }
    }
    // Raising the depth holds back Compact, which would shift the entries under the index. Finish
    // may resume a waiter that starts new routines; these are appended beyond n and are not
    // stopped.
    ++m_PassDepth;
    for (std::size_t i = 0; i < n; ++i)
    {
        RoutineRecord* r = m_Active[i];
        if (r->Active && r->Owner == owner && r->StopRequested && !r->Executing)
        {
            Finish(*r);
        }
    }
    --m_PassDepth;
    if (m_PassDepth == 0 && m_NeedsCompact)
    {
        Compact();
    }
}

// Works in two loops like StopByName: all are marked before the first is finished, so none of the
// owner's routines wakes another. A routine that calls this on its own owner is only marked here
// and ends at its next suspension.
void RoutineScheduler::StopAll(const Behaviour* owner)
{
    std::size_t n = m_Active.size();
    bool any = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        RoutineRecord* r = m_Active[i];
        if (r->Active && r->Owner == owner)
        {
            r->StopRequested = true;
            any = true;
        }
    }
    if (!any)
    {
        return;
    }
    ++m_PassDepth;
    for (std::size_t i = 0; i < n; ++i)
    {
        RoutineRecord* r = m_Active[i];
        if (r->Active && r->Owner == owner && !r->Executing)
        {
            Finish(*r);
        }
    }
    --m_PassDepth;
    if (m_PassDepth == 0 && m_NeedsCompact)
    {
        Compact();
    }
}

bool RoutineScheduler::IsRunning(const Behaviour* owner, std::string_view name) const
{
    return std::any_of(m_Active.begin(), m_Active.end(),
                       [&](const RoutineRecord* r)
                       { return r->Active && !r->StopRequested && r->Owner == owner && r->Name == name; });
}

void RoutineScheduler::BeginWait(RoutineRecord& r, RoutineWait wait, double value)
{
    r.Wait = wait;
    r.Frame = m_Time.FrameCount();
    r.FixedStep = m_Time.FixedStepCount();
    if (wait == RoutineWait::Seconds)
    {
        // Turns the duration into a deadline: a wait of 2 seconds begun at game time 10 is due at
        // 12.
        r.Until = m_Time.GameTime() + value;
    }
    else if (wait == RoutineWait::RealSeconds)
    {
        r.Until = m_Time.RealTimeSinceStartup() + value;
    }
}

void RoutineScheduler::WaitFor(RoutineRecord& waiter, RoutineRecord& target)
{
    waiter.Wait = RoutineWait::Routine;
    target.Waiter = &waiter;
}

template <typename Due> void RoutineScheduler::ResumeWhere(Due due)
{
    // A counter rather than a flag, because a resumed routine may call StopByName: the depth goes
    // to 2 and back to 1, and compaction waits for this outer pass.
    ++m_PassDepth;
    const std::size_t n = m_Active.size(); // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < n; ++i)
    {
        // Indexed on purpose: a resumed routine may start others, and growing m_Active would
        // invalidate iterators.
        RoutineRecord* r = m_Active[i];
        if (r->Active && !r->Executing && !r->StopRequested && due(*r))
        {
            Resume(*r);
        }
    }
    --m_PassDepth;
    if (m_PassDepth == 0 && m_NeedsCompact)
    {
        Compact();
    }
}

void RoutineScheduler::ResumeAfterFixedStep()
{
    const std::uint64_t step = m_Time.FixedStepCount();
    // The count must have risen since the wait began: a wait begun at step 7 resumes at step 8.
    ResumeWhere([step](const RoutineRecord& r)
                { return r.Wait == RoutineWait::FixedStep && step > r.FixedStep; });
}

void RoutineScheduler::ResumeFrame()
{
    const std::uint64_t frame = m_Time.FrameCount();
    const double game = m_Time.GameTime() + WaitEpsilon;
    const double real = m_Time.RealTimeSinceStartup() + WaitEpsilon;
    ResumeWhere(
        [&](const RoutineRecord& r)
        {
            // A wait never ends in the frame it began in, not even one of zero seconds: begun in
            // frame 10, it is due in frame 11 at the earliest.
            if (frame <= r.Frame)
            {
                return false;
            }
            switch (r.Wait)
            {
            case RoutineWait::NextFrame:
                return true;
            case RoutineWait::Seconds:
                return game >= r.Until;
            case RoutineWait::RealSeconds:
                return real >= r.Until;
            default:
                return false;
            }
        });
}

void RoutineScheduler::ResumeEndOfFrame()
{
    const std::uint64_t frame = m_Time.FrameCount();
    // Unlike in ResumeFrame, the same frame counts, so a wait begun during Update ends in that
    // frame.
    ResumeWhere([frame](const RoutineRecord& r)
                { return r.Wait == RoutineWait::EndOfFrame && frame >= r.Frame; });
}

void RoutineScheduler::Compact()
{
    m_NeedsCompact = false;
    std::size_t kept = 0;
    // Compacts in place and keeps the order: [A, ended B, C] becomes [A, C] and B's record goes to
    // the free list. The write position never passes the read position.
    for (RoutineRecord* r : m_Active)
    {
        if (r->Active)
        {
            m_Active[kept++] = r;
        }
        else
        {
            m_Free.push_back(r);
        }
    }
    m_Active.resize(kept);
}
} // namespace Engine
