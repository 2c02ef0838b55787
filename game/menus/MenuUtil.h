#pragma once
// Small things every screen controller of the menus and the gun screen does:
// reach the save data and the ad service, show or hide an authored object that
// may be missing, and play a click only while clicks are switched on.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
class Component;
class PrefStore;
class Text;
}
class AdService;

class MenuUtil {
public:
    static eng::PrefStore& prefs(const eng::Component& c);
    // Null when the engine runs without an ad service.
    static AdService* ads(const eng::Component& c);
    static bool rewardedVideoReady(const eng::Component& c);

    // Missing references are skipped.
    static void show(const eng::Ref<eng::GameObject>& object, bool on);
    static void showAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on);
    // Shows entry `index` if it exists (save data may hold any index).
    static void showAt(const std::vector<eng::Ref<eng::GameObject>>& objects, int index, bool on);
    static bool isActive(const eng::Ref<eng::GameObject>& object);
    static void setText(const eng::Ref<eng::Text>& label, const std::string& text);

    // The click rule of every screen: play `source` only while "clickSound" is 0.
    static void playClick(const eng::Component& c, const eng::Ref<eng::AudioSource>& source);
};
