/*
 * Keeps a list of suspended coroutines and a list of delayed method calls, both tied to an owner
 * through a weak life token. Each run() first resumes the routines whose wait is over, then makes
 * the calls that are due. Stopping or cancelling only sets a flag on the entry, and compact()
 * later removes flagged entries. That split lets routines and called methods start or stop work
 * while run() is walking the lists.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

Scheduler::~Scheduler()
{
    // release() handed the coroutine frames to the entries, so they must be destroyed by hand
    // here.
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
}

void Scheduler::addRoutine(Behaviour& owner, std::string_view name, Routine routine)
{
    if (routine.done()) return;  // finished inside the starting call
    auto e = std::make_unique<RoutineEntry>();
    e->owner = &owner;
    e->life = owner.lifeToken();
    e->name = std::string(name);
    e->handle = routine.release();
    armWait(*e);
    routines_.push_back(std::move(e));
}

void Scheduler::armWait(RoutineEntry& e)
{
    e.startFrame = time_.frameCount();
    e.startScaled = time_.timeAsDouble();
    e.startReal = time_.unscaledTimeAsDouble();
    const WaitRequest& w = e.handle.promise().wait;
    // The amount is cut to whole frames with a minimum of one: 2.9 waits 2 frames and 0 waits 1.
    e.waitFrames = w.kind == WaitKind::Frames ? std::max<int64_t>(1, int64_t(w.amount)) : 1;
}

bool Scheduler::due(RoutineEntry& e) const
{
    // Never resume in the frame the wait began: a wait always spans a frame boundary.
    if (time_.frameCount() <= e.startFrame) return false;
    const WaitRequest& w = e.handle.promise().wait;
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frames: return time_.frameCount() - e.startFrame >= e.waitFrames;
    // The small tolerance keeps rounding in the summed frame times from delaying a wait by a whole
    // frame.
    case WaitKind::ScaledSeconds: return time_.timeAsDouble() - e.startScaled >= w.amount - 1e-9;
    case WaitKind::RealSeconds: return time_.unscaledTimeAsDouble() - e.startReal >= w.amount - 1e-9;
    // An empty condition counts as met.
    case WaitKind::Until: return !w.condition || w.condition();
    }
    return true;
}

void Scheduler::stopRoutines(const Behaviour& owner, std::string_view name)
{
    for (auto& e : routines_)
        if (e->owner == &owner && e->name == name) e->stopped = true;
    // During run() a compaction would shift the indices of its loop and could destroy the very
    // coroutine that is executing, so run() compacts at its end instead.
    if (!running_) compact();
}

void Scheduler::stopRoutines(const Behaviour& owner)
{
    for (auto& e : routines_)
        if (e->owner == &owner) e->stopped = true;
    if (!running_) compact();
}

bool Scheduler::isRunning(const Behaviour& owner, std::string_view name) const
{
    for (auto& e : routines_)
        if (e->owner == &owner && e->name == name && !e->stopped) return true;
    return false;
}

void Scheduler::addInvoke(Behaviour& owner, std::string_view method, float delay, float interval)
{
    // A negative delay counts as zero. The due time is on the scaled clock, so the call is held
    // back while the time scale is 0.
    invokes_.push_back({&owner, owner.lifeToken(), std::string(method),
                        time_.timeAsDouble() + std::max(0.0f, delay), interval});
}

void Scheduler::cancelInvokes(const Behaviour& owner, std::string_view method)
{
    // Flagged calls stay in the list until the next compact(), which is why isInvoking() tests the
    // flag too.
    for (auto& e : invokes_)
        if (e.owner == &owner && e.method == method) e.cancelled = true;
}

void Scheduler::cancelInvokes(const Behaviour& owner)
{
    for (auto& e : invokes_)
        if (e.owner == &owner) e.cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view method) const
{
    for (auto& e : invokes_)
        if (e.owner == &owner && e.method == method && !e.cancelled) return true;
    return false;
}

void Scheduler::forget(const Behaviour& owner)
{
    stopRoutines(owner);
    cancelInvokes(owner);
}

void Scheduler::run()
{
    running_ = true;
    // Routines started during this pass already ran eagerly; they wait for the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped) continue;
        // The token is checked before the routine is resumed, since its body may use the owner.
        if (e->life.expired()) { e->stopped = true; continue; }
        if (!due(*e)) continue;
        e->handle.resume();
        e = routines_[i].get();  // the vector may have grown while it ran
        if (auto err = e->handle.promise().error) {
            // Cleared so the stored exception is reported once; the routine is then stopped and
            // not resumed again.
            e->handle.promise().error = nullptr;
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                logError("routine '" + e->name + "' on '" + e->owner->name() + "' failed: " + ex.what());
            } catch (...) {
                logError("routine '" + e->name + "' failed");
            }
            e->stopped = true;
        } else if (e->handle.done()) {
            e->stopped = true;
        } else {
            // The routine suspended again, so its new wait is measured from this frame and its
            // times.
            armWait(*e);
        }
    }

    // Scheduled calls due by now, in the order they fall due.
    double now = time_.timeAsDouble();
    size_t m = invokes_.size();
    for (size_t i = 0; i < m; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > now + 1e-9) continue;
        if (invokes_[i].life.expired()) { invokes_[i].cancelled = true; continue; }
        // Owner and method are copied, and the entry is updated, before the call: the called
        // method may add calls, which can reallocate the vector, or cancel this one.
        Behaviour* owner = invokes_[i].owner;
        std::string method = invokes_[i].method;
        // The next due time builds on the old one, so late frames cause no drift: due at 1.0 with
        // interval 0.5 and run at 1.2, it is next due at 1.5. An entry runs at most once per pass,
        // so one that is several intervals behind catches up over the following frames.
        if (invokes_[i].interval >= 0.0f) invokes_[i].due += std::max(invokes_[i].interval, 0.0001f);
        else invokes_[i].cancelled = true;
        if (!owner->callMethod(method, MethodArg{}))
            logError("scheduled call of unknown method '" + method + "' on '" + owner->name() + "' (" +
                     owner->typeName() + ")");
    }
    running_ = false;
    compact();
}

void Scheduler::compact()
{
    // Emptying the handle is what marks the entry for removal in the next statement.
    for (auto& e : routines_)
        if (e->stopped && e->handle) { e->handle.destroy(); e->handle = {}; }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->handle; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

size_t Scheduler::routineCount() const
{
    size_t n = 0;
    for (auto& e : routines_) n += e->stopped ? 0 : 1;
    return n;
}

} // namespace eng
