#pragma once
// The one door to advertising. The default build never has an ad: every
// availability check answers false and every show request is dropped. The test
// mode offers interstitials and rewarded videos as a full-screen placeholder
// that the player closes or watches to the end; its callbacks run on the main
// loop, at the start of a frame, never inside the call that showed the ad.
#include "engine/core/EngineSystem.h"

#include <functional>
#include <string>
#include <vector>

enum class AdMode { None, Test };

enum class BannerPosition { Bottom, BottomLeft, BottomRight, Center, CenterLeft, CenterRight, Custom, Top, TopLeft, TopRight };
enum class BannerType { Standard };

enum class AdKind { Interstitial, RewardedVideo };

class AdService : public eng::EngineSystem {
public:
    explicit AdService(AdMode mode = AdMode::None) : mode_(mode) {}

    void Initialize(std::function<void()> completed = {});
    void ShowBanner(BannerPosition position, BannerType type);
    void HideBanner();
    void HideMRec();
    bool IsInterstitialAvailable() const;
    void ShowInterstitial(std::function<void()> closed = {});
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(std::function<void(bool completed)> done);

    // The placeholder's side: what the overlay shows and how the player ends it.
    AdMode mode() const { return mode_; }
    bool bannerShown() const { return bannerShown_; }
    bool adShowing() const { return showing_; }
    AdKind showingKind() const { return showingKind_; }
    // The player closes the ad (a video closed early earns nothing) or watches it to the end.
    void closeShownAd() { finish(false); }
    void completeShownAd() { finish(true); }
    // The test network fails or recovers: without fill no ad is available (a
    // failed load), and an ad showing ends at once without its reward.
    void setFill(bool on);
    bool hasFill() const { return fill_; }
    int shownCount() const { return shown_; }

    void beforeFrame() override;

private:
    void finish(bool completed);

    AdMode mode_;
    bool initialized_ = false;
    bool bannerShown_ = false;
    bool showing_ = false;
    bool fill_ = true;
    AdKind showingKind_ = AdKind::Interstitial;
    int shown_ = 0;
    std::function<void()> closed_;
    std::function<void(bool)> rewardDone_;
    std::vector<std::function<void()>> due_;  // callbacks for the next frame
};
