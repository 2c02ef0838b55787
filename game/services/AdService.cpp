/*
 * Simulates ads as a small state machine. In test mode, initialisation and fill make an ad
 * available, a show call keeps the caller's callback and marks the ad as showing, and finish ends
 * it. Callbacks are not run where they arise: they queue in due_ until beforeFrame calls them.
 */
#include "game/services/AdService.h"

void AdService::Initialize(std::function<void()> completed)
{
    initialized_ = true;
    if (completed) due_.push_back(std::move(completed));
}

void AdService::ShowBanner(BannerPosition, BannerType) { bannerShown_ = mode_ == AdMode::Test; }
void AdService::HideBanner() { bannerShown_ = false; }
void AdService::HideMRec() {}

bool AdService::IsInterstitialAvailable() const { return mode_ == AdMode::Test && initialized_ && fill_ && !showing_; }
bool AdService::IsRewardedVideoAvailable() const { return mode_ == AdMode::Test && initialized_ && fill_ && !showing_; }

void AdService::setFill(bool on)
{
    fill_ = on;
    if (!on) finish(false);
}

void AdService::ShowInterstitial(std::function<void()> closed)
{
    // A dropped request also drops its callback, which is neither kept nor called, so callers
    // check availability first.
    if (!IsInterstitialAvailable()) return;
    showing_ = true;
    showingKind_ = AdKind::Interstitial;
    closed_ = std::move(closed);
    ++shown_;
}

void AdService::ShowRewardedVideo(std::function<void(bool)> done)
{
    if (!IsRewardedVideoAvailable()) return;
    showing_ = true;
    showingKind_ = AdKind::RewardedVideo;
    rewardDone_ = std::move(done);
    ++shown_;
}

void AdService::finish(bool completed)
{
    if (!showing_) return;
    showing_ = false;
    if (showingKind_ == AdKind::RewardedVideo) {
        // Only a video watched to the end earns the reward; an interstitial has nothing to earn.
        if (auto cb = std::move(rewardDone_)) due_.push_back([cb, completed] { cb(completed); });
    } else if (auto cb = std::move(closed_)) {
        due_.push_back(cb);
    }
    rewardDone_ = {};
    closed_ = {};
}

void AdService::beforeFrame()
{
    // The queue is moved out before the loop, so a callback that queues another one adds to the
    // emptied due_ and not to the vector being walked; the new one runs next frame.
    auto run = std::move(due_);
    due_.clear();
    for (auto& cb : run) cb();
}
