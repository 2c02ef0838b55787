#pragma once
// The behaviours each frame step calls, in scene order (active scene, then the
// persistent one; depth first; components in their order), kept up to date as
// behaviours come and go instead of collected from the scene: a behaviour is
// listed once it has started and while it is active and enabled.
//
// Timing follows a walk of the scene made when the frame's steps begin
// (settle()): a behaviour enabled during a step runs in that step if it lies
// ahead of the one running; an object moved in the tree keeps its old place
// until the next frame; a behaviour created during the fixed steps joins only
// next frame, even though it starts before this frame's update.
#include <cstddef>
#include <vector>

namespace eng {

class Behaviour;
class Engine;
class GameObject;
class Object;

class UpdateLists {
public:
    // One list per frame step, indexed like the FrameStep bits.
    enum List { Fixed, Update, Late, GUI, kListCount };

    explicit UpdateLists(Engine& engine) : engine_(engine) {}

    // A started behaviour became active and enabled, or an active and enabled
    // one started.
    void join(Behaviour& b);
    // It was disabled or deactivated.
    void leave(Behaviour& b);
    // It is being destroyed.
    void forget(Behaviour& b);
    // An object or component entered a live scene, or an object moved in it.
    void arrived(const Object& o);
    void moved(GameObject& o);

    // Where the frame's order is fixed: moved objects take their new places
    // and behaviours held back join. From here until lateStartsDone(),
    // arrivals are remembered so the behaviours they bring wait a frame.
    void settle();
    void lateStartsDone();

    // Calls f on every listed behaviour of a list that is active and enabled
    // when its turn comes.
    template <class F> void run(List which, F&& f)
    {
        Entries& l = lists_[which];
        for (l.cursor = 0; l.cursor < std::ptrdiff_t(l.items.size()); ++l.cursor) {
            Behaviour* b = l.items[size_t(l.cursor)];
            if (isRunnable(*b)) f(*b);
        }
        l.cursor = -1;
    }

    size_t size(List which) const { return lists_[which].items.size(); }
    const std::vector<Behaviour*>& items(List which) const { return lists_[which].items; }

private:
    struct Entries {
        std::vector<Behaviour*> items;
        std::ptrdiff_t cursor = -1;  // the entry being run, -1 when the list is not running
    };

    static bool isRunnable(const Behaviour& b);
    bool precedes(const Behaviour& a, const Behaviour& b) const;
    void insert(Entries& l, Behaviour& b);
    void erase(Entries& l, Behaviour& b);
    void insertEverywhere(Behaviour& b);
    void eraseEverywhere(Behaviour& b);
    bool arrivedLate(const Behaviour& b) const;

    Engine& engine_;
    Entries lists_[kListCount];
    std::vector<Behaviour*> deferred_;  // created during the fixed steps: join at settle
    std::vector<Behaviour*> resort_;    // moved in the tree: take their new places at settle
    std::vector<const Object*> arrivals_;
    bool recordArrivals_ = false;
};

} // namespace eng
