#pragma once
// The gun selection screen: six rifles on a 3D display. The player pages
// through them, buys a locked one with cash, chooses the rifle for the next
// mission, previews it in an orbit view (a double tap closes it), buys and
// applies paint skins and equips the attachment grades the shop sold. After a
// shop purchase a short camera demo shows the new attachment.
//
// Skins reach the mission through the paint materials: each rifle's paint is
// one material asset shared by the display model here and the mission's rifle
// model, and this screen sets its texture from the stored skin.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/menus/ArmoryHooks.h"

#include <string>
#include <vector>

class EconomyControllerScript;
class MobilemaxCamera;

// One rifle's skins and display attachments.
struct GunSkinsClass {
    std::string Name = "Sniper";
    // Attachment models on the display rifle, entry = grade 0 to 3.
    std::vector<eng::Ref<eng::GameObject>> Scopes, Meg, suppressors, Grip;
    std::vector<eng::AssetPath> Textures;               // skin 0 to 3
    std::vector<eng::Ref<eng::GameObject>> SOutline;    // highlight of skin buttons 0 to 3
    std::vector<eng::Ref<eng::GameObject>> locks;       // skins 1 to 3
    std::vector<int> prices;                            // skins 1 to 3
    std::vector<eng::Ref<eng::GameObject>> storageSkins;  // owned markers, skins 1 to 3

    void reflect(eng::Reflector& r);
};

class GunSelectionScript : public MenuGunScreen {
    TM_COMPONENT(GunSelectionScript, MenuGunScreen)
public:
    GunSelectionScript();
    ~GunSelectionScript() override;

    eng::Ref<EconomyControllerScript> economy;
    eng::Ref<eng::AudioSource> ClickSound, AttchmntSound;
    eng::Ref<eng::AudioSource> Music, MusicSelection;
    eng::Ref<eng::GameObject> warningDia;
    eng::Ref<eng::GameObject> BuyButton, Locked;
    std::vector<eng::Ref<eng::GameObject>> VideoButtomBar;
    eng::Ref<eng::GameObject> NotEnoughCashDialog;
    std::vector<eng::Ref<eng::GameObject>> Guns, GunsSkins, StorageGuns;  // per rifle, index n - 1
    eng::Ref<eng::Text> GunPriceText;
    std::vector<int> gunPrices;               // rifles 2 to 6, index n - 2
    std::vector<eng::AssetPath> materials;    // paint material of each rifle
    std::vector<GunSkinsClass> GunTexturres;
    std::vector<eng::Ref<eng::GameObject>> BuyDia;
    std::vector<eng::Ref<eng::GameObject>> LeftToggleBar;
    eng::Ref<eng::Transform> CameraAngle;  // stations: 0 scope, 1 suppressor, 2 magazine, 3 grip, 4 demo start
    eng::Ref<eng::Transform> MainCamera;
    eng::Ref<eng::GameObject> AllScreens, GunSelection;
    eng::Ref<eng::GameObject> sparkParticls;
    eng::Ref<eng::GameObject> SelectionDia, EvntDia, EvntBack, MissionBack;
    // Optional: how to turn the rifle and leave, shown while the orbit preview is open.
    eng::Ref<eng::GameObject> previewHint;

    // Run-time.
    int selectedGun = 1;
    int currentGun = 1;
    bool cmeraAngl = false;
    bool doubleClick = false;
    std::string attchmntName;
    eng::Ref<eng::GameObject> particlsPosition;
    bool anim = true;

    // UpgradeItemNmae and upgradeItemNo, set by the shop for its demo, are MenuGunScreen's.

    static constexpr int kRifles = 6;

    void LeftButtonClicked();
    void RightButtonClicked();
    void SelectButtonClicked();
    void BuyButtonClicked();
    void skinClick(int skinNo);
    void skinBuyClick(int skinNo);
    void PreviewClick();
    // Leaves the orbit preview: a double tap, or the hint's back button (the back key).
    void ClosePreview();
    void LeftBarArrowClick(eng::GameObject* animatorObject);
    void leftBarInnerDisable(int bar);
    void LeftBarBack();
    void InstanceAttchmntName(std::string name) { attchmntName = std::move(name); }
    void InstanceAttchmntNo(int IdNo);

    void HideAllGuns(int n) override;
    void GunStatus(int n);
    void SkinsLoader() override;
    void Upgrades() override;
    void DisablesAllItems();
    void UpgradeDemo() override;
    void sparkcall();
    void clickSound();

    // Points a paint material at a skin texture; renderers already showing the
    // material follow at once.
    static void applyPaint(eng::Engine& engine, const std::string& material, const std::string& texture);

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;
    void reflect(eng::Reflector& r) override;
    // selectedGun, currentGun and doubleClick (the orbit preview is open), for scripts.
    void reflectState(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<GunSelectionScript>& m);

private:
    eng::Routine demo();
    void hideLocked();
    void showLocked();
    void paint(int rifle, int skin);
    MobilemaxCamera* orbit() const;
    const GunSkinsClass* skins(int rifle) const;
    std::vector<eng::Ref<eng::GameObject>>* itemsOf(int rifle, const std::string& kind);
};
