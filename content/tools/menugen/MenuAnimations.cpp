/*
 * Builds a clip and a controller as JSON objects in memory and writes both below the content root.
 * The two path constants tie them together: the clip is saved under the same string the
 * controller's state refers to, and attachController hands out the controller's path for others to
 * use.
 */
#include "MenuAnimations.h"

#include "levelgen/JsonFormat.h"

#include <nlohmann/json.hpp>

namespace MenuAnimations {

namespace {

constexpr const char* kClip = "prefabs/menu/animations/AttachFit.json";
constexpr const char* kController = "prefabs/menu/animators/AttachDemo.json";

// The ordered JSON type keeps keys in the order they were inserted, so the output stays readable
// and stable.
void writeJson(const std::filesystem::path& file, const nlohmann::ordered_json& json)
{
    writeContentFile(file, json.dump(2) + "\n");
}

}  // namespace

std::string attachController() { return kController; }

// Scale keys hold a time and three axes: 1.6 shrinks to 0.88, overshoots to 1.06 and settles at 1.
// The event shares the time 0.35 with the smallest scale, so move them together. Both tracks end
// at 0.8, the clip's length, in the rest pose.
int writeAll(const std::filesystem::path& contentRoot)
{
    using J = nlohmann::ordered_json;
    // Scale is the one property every mount shares at rest (1), so one clip fits all four kinds.
    J clip = {{"name", "AttachFit"},
              {"length", 0.8},
              {"wrapMode", "once"},
              {"tracks", J::array({J{{"path", ""},
                                     {"property", "scale"},
                                     {"keys", J::array({J::array({0.0, 1.6, 1.6, 1.6}), J::array({0.35, 0.88, 0.88, 0.88}),
                                                        J::array({0.55, 1.06, 1.06, 1.06}), J::array({0.8, 1.0, 1.0, 1.0})})}},
                                  J{{"path", ""},
                                     {"property", "euler.z"},
                                     {"keys", J::array({J::array({0.0, -12.0}), J::array({0.35, 4.0}), J::array({0.8, 0.0})})}}})},
              {"events", J::array({J{{"time", 0.35}, {"function", "SparkCall"}}})}};
    writeJson(contentRoot / kClip, clip);
    // The default state has to name an entry in the states list.
    J controller = {{"name", "AttachDemo"},
                    {"defaultState", "Fit"},
                    {"flagStates", false},
                    {"states", J::array({J{{"name", "Fit"}, {"clip", kClip}}})}};
    writeJson(contentRoot / kController, controller);
    // Counted by hand; another writeJson call must raise it.
    return 2;
}

}  // namespace MenuAnimations
