#pragma once
// Procedural poses for actors built on the HumanoidRig convention: idle, walk,
// run, dying (falls over backwards and stays down), stand, talk and terrified
// (cowering with the arms over the head). Each pose sets every bound bone, so
// blends between poses are clean.
#include <string>
#include <string_view>

namespace eng {

class HumanoidRig;
class PoseMixer;

class ActorPoses {
public:
    static bool isKnown(std::string_view pose);
    static std::string knownNames();  // for error messages
    // Adds the pose at `time` seconds into the state to the mixer.
    static void evaluate(std::string_view pose, float time, const HumanoidRig& rig, PoseMixer& mixer, float weight);
    // The same pose at full weight with no blend running, written straight to
    // the bones (what the mixer would write, without its bookkeeping); bones
    // that keep their value are not touched.
    static void apply(std::string_view pose, float time, const HumanoidRig& rig, const PoseMixer& mixer);
};

} // namespace eng
