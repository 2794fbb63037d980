#pragma once

#include "supersonic/RewardedVideoListener.h"
#include "ui/BalancePanel.h"
#include "ui/ButtonFocus.h"
#include "ui/Dialog.h"

#include <functional>
#include <string>

namespace pond {
class Label;
class Node;
} // namespace pond

namespace ui {

class Button;

// The offer at the end of a run's time: keep running for "reviveTime" more seconds, free the
// very first time, later for "reviveCost" frogbucks or a rewarded video. Taking it plays a
// 3-2-1 countdown before reporting; a player who cannot pay is sent to the shop.
class ReviveDialog : public Dialog, public supersonic::RewardedVideoListener {
    friend pond::Creator;

public:
    enum class Result { Revive = 0, Close = 1 };
    using ResultListener = std::function<void(ReviveDialog* dialog, Result result)>;

    static constexpr const char* kDocument = "revive_dialog.json";
    static constexpr int kShopDepth = 2000;
    static constexpr float kCountdownStepSeconds = 1.f;

    // Null when the document cannot be built. Show it with Dialog::show.
    static ReviveDialog* create();

    void setResultListener(ResultListener listener) { resultListener_ = std::move(listener); }

    bool canBuyRevive() const;
    bool isFreeReviveAvailable() const { return !freeUsed_; }
    bool offersVideo() const { return videoOffered_; }
    void updateCoinsBalance() const { balance_.update(); }
    // Takes the free revive, pays for one, or opens the shop when the balance is short.
    void buyRevive();
    void showAds();
    // Hides the offer; Revive counts down 3-2-1 first. Later calls do nothing.
    void close(Result result);
    void finalize(Result result);

    void onEnter() override;
    void onExit() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

    void onRewardedVideoAdRewarded(const std::string& placement, const std::string& rewardName,
                                   int amount) override;
    void onRewardedVideoAdClosed() override;

protected:
    ReviveDialog() = default;
    bool init() override;

private:
    bool findParts(pond::Node* root);
    void layOutOffer();
    void updateCoinsButton();
    void countDown(pond::Node* counter) const;

    ResultListener resultListener_;
    pond::Node* window_ = nullptr;
    pond::Node* coinsPanel_ = nullptr;
    pond::Label* counter_ = nullptr;
    Button* close_ = nullptr;
    Button* ads_ = nullptr;
    Button* coins_ = nullptr;
    BalancePanel balance_;
    ButtonFocus focus_;
    bool videoOffered_ = false;
    bool freeUsed_ = false;
};

} // namespace ui
