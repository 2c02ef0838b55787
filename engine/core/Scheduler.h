#pragma once
// Runs timed routines and scheduled calls on the main loop, after the frame's
// updates. Entries belong to a behaviour and die with it.
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Behaviour;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();

    void addRoutine(Behaviour& owner, std::string_view name, Routine routine);
    void stopRoutines(const Behaviour& owner, std::string_view name);
    void stopRoutines(const Behaviour& owner);
    bool isRunning(const Behaviour& owner, std::string_view name) const;

    void addInvoke(Behaviour& owner, std::string_view method, float delay, float interval);
    void cancelInvokes(const Behaviour& owner, std::string_view method);
    void cancelInvokes(const Behaviour& owner);
    bool isInvoking(const Behaviour& owner, std::string_view method) const;

    // Everything an owner had, when it is destroyed.
    void forget(const Behaviour& owner);

    // Resumes due routines and runs due calls; called once per frame.
    void run();

    size_t routineCount() const;

private:
    struct RoutineEntry {
        Behaviour* owner;
        std::weak_ptr<char> life;
        std::string name;
        Routine::Handle handle;
        int64_t startFrame;
        double startScaled;
        double startReal;
        int64_t waitFrames = 0;
        bool stopped = false;
    };
    struct InvokeEntry {
        Behaviour* owner;
        std::weak_ptr<char> life;
        std::string method;
        double due;
        float interval;  // < 0: once
        bool cancelled = false;
    };
    bool due(RoutineEntry& e) const;
    void armWait(RoutineEntry& e);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    bool running_ = false;
};

} // namespace eng
