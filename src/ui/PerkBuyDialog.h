#pragma once

#include "supersonic/RewardedVideoListener.h"
#include "ui/ButtonFocus.h"
#include "ui/Dialog.h"

#include <array>
#include <functional>
#include <string>

namespace pond {
class Label;
class Sprite;
} // namespace pond

namespace ui {

class Button;

// Offers one perk before a run: for frogbucks, for a rewarded video, or free (one of three
// button layouts). It reports the player's choice and never touches the balance itself; a buy
// the player cannot afford opens the shop instead.
class PerkBuyDialog : public Dialog, public supersonic::RewardedVideoListener {
    friend pond::Creator;

public:
    enum class Type { Ads = 0, NoAds = 1, Free = 2 };
    enum class Result { Close = 0, WatchAds = 1, Free = 2, Buy = 3 };
    using ResultCallback = std::function<void(PerkBuyDialog* dialog, Result result)>;

    static constexpr const char* kDocument = "perk_buy_dialog.json";
    static constexpr int kShopDepth = 2000;

    // Null when the document cannot be built. Show it with Dialog::show.
    static PerkBuyDialog* create();

    void setHeader(const std::string& text);
    void setDescription(const std::string& text);
    void setIcon(const std::string& frameName);
    void setPrice(int price);
    void setType(Type type);
    void setReservedCoins(int coins) { reservedCoins_ = coins; }
    void setAdRewardType(const std::string& type) { adRewardType_ = type; }
    void setResultCallback(ResultCallback callback) { resultCallback_ = std::move(callback); }

    Type getType() const { return type_; }
    int getPrice() const { return price_; }
    // Free always; otherwise when the balance covers the reserved frogbucks and the price.
    bool canPurchase() const;
    // Reports `result` and takes the dialog away; later calls do nothing.
    void close(Result result);

    void onEnter() override;
    void onExit() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

    void onRewardedVideoAdRewarded(const std::string& placement, const std::string& rewardName,
                                   int amount) override;

protected:
    PerkBuyDialog() = default;
    bool init() override;

private:
    bool connectButtons(pond::Node* root);
    void onBuyClicked();
    void onWatchAdsClicked();
    void focusVisibleButtons();

    ResultCallback resultCallback_;
    pond::Node* window_ = nullptr;
    pond::Label* header_ = nullptr;
    pond::Label* description_ = nullptr;
    pond::Label* priceLabel_ = nullptr;
    pond::Label* secondPrice_ = nullptr;
    pond::Sprite* icon_ = nullptr;
    std::array<pond::Node*, 3> containers_{}; // in the order of Type
    Button* buy_ = nullptr;
    Button* secondBuy_ = nullptr;
    Type type_ = Type::NoAds;
    int price_ = 0;
    int reservedCoins_ = 0;
    std::string adRewardType_;
    ButtonFocus focus_;
};

} // namespace ui
