#pragma once

#include "supersonic/RewardedVideoListener.h"
#include "ui/BalancePanel.h"
#include "ui/ButtonFocus.h"
#include "ui/Dialog.h"

#include <functional>
#include <string>

namespace ui {

class Button;

// Where the player earns frogbucks: a rewarded video that pays "shopAdsReward" frogbucks each
// time it is watched, thanked for with a message box. The balance on it follows the profile.
class ShopDialog : public Dialog, public supersonic::RewardedVideoListener {
    friend pond::Creator;

public:
    using CloseCallback = std::function<void(ShopDialog* dialog)>;

    static constexpr const char* kDocument = "shop_dialog.json";
    static constexpr int kThanksDepth = 1000;

    // Null when the document cannot be built. Show it with Dialog::show.
    static ShopDialog* create();
    // Builds a shop, shows it on `parent` at `zOrder` and logs "shop_open" with its source.
    static ShopDialog* Open(pond::Node* parent, int zOrder, const std::string& source);

    void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }
    // Reports the closing and takes the dialog away; later calls do nothing.
    void close();
    bool offersVideo() const { return offersVideo_; }

    void onEnter() override;
    void onExit() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

    void onRewardedVideoAdRewarded(const std::string& placement, const std::string& rewardName,
                                   int amount) override;

protected:
    ShopDialog() = default;
    bool init() override;

private:
    void watchVideo();

    CloseCallback closeCallback_;
    pond::Node* window_ = nullptr;
    int openThanks_ = 0; // thank-you boxes standing on the shop
    BalancePanel balance_;
    ButtonFocus focus_;
    bool offersVideo_ = false;
};

} // namespace ui
