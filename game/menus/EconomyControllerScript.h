#pragma once
// The menu's economy: the wallet as the labels show it (cash, gold, energy,
// health kits, scanners), animated counts of a changed balance, the reward
// dialog and the rewarded videos; the upgrade shop; and the daily reward
// calendar of 16 slots. Every balance lives in the save data: an operation
// reads the store, writes it and refreshes the labels, so nothing here can
// disagree with what the mission scene pays.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class MenuGunScreen;
class LevelSelectionScript;

// One shop category's lock overlays and labels, one per tier.
struct SoldOutClass {
    std::vector<eng::Ref<eng::GameObject>> InstanceLocks;
    std::vector<eng::Ref<eng::Text>> soldOutText;

    void reflect(eng::Reflector& r);
};

class EconomyControllerScript : public eng::Behaviour {
    TM_COMPONENT(EconomyControllerScript, eng::Behaviour)
public:
    EconomyControllerScript();
    ~EconomyControllerScript() override;

    // Scene references.
    eng::Ref<LevelSelectionScript> lvlselection;
    eng::Ref<MenuGunScreen> Gunselection;
    std::vector<SoldOutClass> BuyText;  // index category - 1
    eng::Ref<eng::GameObject> NotEnoughGold;
    eng::Ref<eng::GameObject> collectdDia;
    std::vector<eng::Ref<eng::GameObject>> Icons;  // 21 reward icons of the reward dialog
    eng::Ref<eng::Text> RewrdText;
    eng::Ref<eng::Text> UserCash, UserGold, UserEnergy, UserHealth, UserScanner;
    eng::Ref<eng::AudioSource> ClickSound;
    eng::Ref<eng::AudioSource> Count;

    // Calendar.
    float TimeInMintues = 1440.0f;
    eng::Ref<eng::Text> chestTimer;
    uint64_t lastChestOpen = 0;
    eng::Ref<eng::GameObject> point;
    std::vector<eng::Ref<eng::GameObject>> collectButton, lockRewrd, collected;  // per slot, index n - 1
    std::vector<eng::Ref<eng::Animator>> cashAnimatr;
    eng::Ref<eng::GameObject> selectionUpgrade;
    int collect = 0;
    int collectClick = 0;
    int status = 0;
    int a = 0;

    int priceValue = 0;
    int rwd = 0;  // pending video reward: 1 energy, 2 cash, 3 gold

    // Wallet.
    void EconemyInitialize();
    void AddCash(int cashWin);
    void AddGold(int goldWin);
    void AddEnergy(int energyWin);
    void AddHealth(int healthWin);
    void AddScanner(int scannerWin);
    eng::Routine CounterPlus(float value, eng::Ref<eng::Text> label, float startvalue);
    eng::Routine CounterNeg(float value, eng::Ref<eng::Text> label, float startvalue);
    void VideoButtonClicked(int rewrd);
    void CompleteMethod(bool completed);
    void VideoRewrdHandler(int rewrd);
    void Ok(eng::GameObject* obj);
    void animatorOff(eng::GameObject* animatorObject);
    void clickSound();

    // Shop.
    void priceSet(int value) { priceValue = value; }
    void GripUnlock(int Value);
    void ScopeUnlock(int Value);
    void MegzineUnlock(int Value);
    void suppressorUnlock(int Value);
    void EnergyUnlock(int Value);
    void healthVisionUnlock(int Value);

    // Calendar.
    bool isChestReady();
    void ChestClicked();
    void lastCollectClick(eng::GameObject* collectTap);
    void DailyRewrdSkin(int Value);

    void onEnable() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<EconomyControllerScript>& m);

    static constexpr int kSlots = 16;

private:
    struct Attachment;
    static const Attachment kGrips[3], kScopes[3], kMagazines[3], kMuzzles[3];
    void attachmentUnlock(const Attachment* tiers, int tier);
    void refreshShopLabels();
    void calendarSetup();
    bool anySlotReady() const;
    void hideIcons();
    void showIcon(int index);
    void setReward(const std::string& text);
    void refreshProfile();
    void playCount();
    // A count that ends shows the balance of the newest count started on its
    // label, so overlapping counts never leave a stale balance on screen.
    void startCount(bool up, int32_t total, const eng::Ref<eng::Text>& label, int32_t start);
    float finalValue(const eng::Ref<eng::Text>& label, float own) const;
    eng::Routine UpgradeDemoCall();
    uint64_t now() const;

    std::unordered_map<const eng::Text*, float> countTargets_;
};
