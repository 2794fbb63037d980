/*
 * Tests the dialog that offers a perk for coins, for a video or for free. The tests open it with a
 * price and a reserved amount, act by click, key or video event, and read the outcome from the
 * collected results, the scene and the analytics log. The dialog reports a choice and closes, but
 * leaves the payment to its caller. A choice that cannot be completed gives no result and leaves
 * it open.
 */
#include "DialogFixture.h"

#include "ui/PerkBuyDialog.h"
#include "ui/ShopDialog.h"

#include <optional>
#include <ostream>

namespace {

using ui::PerkBuyDialog;
using Result = PerkBuyDialog::Result;
using Type = PerkBuyDialog::Type;

class PerkBuyDialogTest : public testing::DialogFixture {
protected:
    // A dialog set up as the run sets one up, shown on the scene.
    PerkBuyDialog* open(Type type, int price, int reserved) {
        PerkBuyDialog* dialog = PerkBuyDialog::create();
        // ASSERT cannot be used in a function that returns a value, so a failed creation is
        // recorded here and null is returned. Callers that need the dialog assert on it
        // themselves.
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) return nullptr;
        dialog->setHeader("Coin Magnet");
        dialog->setDescription("Pulls frogbucks");
        dialog->setPrice(price);
        dialog->setIcon("perk_magnet.png");
        dialog->setType(type);
        dialog->setReservedCoins(reserved);
        dialog->show(scene(), 2000);
        dialog->setAdRewardType("magnet");
        dialog->setResultCallback([this](PerkBuyDialog*, Result r) { results.push_back(r); });
        // The owner is the node that the button and label lookups start from, so it has to be set
        // before any click.
        root = dialog->getOwner();
        advance(0.f);
        return dialog;
    }
    bool isOpen() const { return testing::FindDialog<PerkBuyDialog>(scene()) != nullptr; }

    pond::Node* root = nullptr;
    // Every reported result is appended, so comparing with a one-element vector also catches a
    // result that was sent twice.
    std::vector<Result> results;
};

// The price is 60 in every case. The balance has to cover reserve plus price, except for the free
// type.
struct AffordCase {
    const char* name;
    Type type;
    int balance;
    int reserved;
    bool affordable;
};

class PerkAffordTest : public PerkBuyDialogTest, public testing::WithParamInterface<AffordCase> {};

TEST_P(PerkAffordTest, BuyWorksWhenTheBalanceCoversReserveAndPriceElseOpensTheShop) {
    const AffordCase& c = GetParam();
    setBalance(c.balance);
    PerkBuyDialog* dialog = open(c.type, 60, c.reserved);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->canPurchase(), c.affordable);
    // The layouts have separate buy buttons, and both must follow the same rule, even the one in a
    // hidden container.
    for (const char* name : {"buy", "buy1"})
        EXPECT_EQ(treeutils::Node::Find<ui::Button>(root, name)->isEnabled(), c.affordable) << name;
    // The click helper ignores the enabled state, so in the short cases this tests the purchase
    // handler's own check and not just the greyed button.
    click(root, "buy");
    if (c.affordable) {
        EXPECT_EQ(results, std::vector<Result>{Result::Buy});
        EXPECT_FALSE(isOpen());
    } else {
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(isOpen());
        EXPECT_NE(testing::FindDialog<ui::ShopDialog>(root), nullptr);
        ASSERT_EQ(logged("shop_open").size(), 1u);
        EXPECT_EQ(logged("shop_open")[0].at("source"), "perk_buy_no_money");
    }
    EXPECT_EQ(balance(), c.balance) << "the dialog never touches the balance";
}

// With 40 reserved and a price of 60, a balance of 100 is exactly enough and 99 is not. In the
// near-limit case 2147483600 + 60 passes the int maximum of 2147483647; a sum that wrapped would
// be negative, and the perk would look affordable.
INSTANTIATE_TEST_SUITE_P(
    Balances, PerkAffordTest,
    testing::Values(AffordCase{"ExactlyReservePlusPrice", Type::NoAds, 100, 40, true},
                    AffordCase{"OneFrogbuckShort", Type::NoAds, 99, 40, false},
                    AffordCase{"OneShortWithAVideoOffered", Type::Ads, 59, 0, false},
                    AffordCase{"ReserveNearTheIntLimit", Type::NoAds, 100, 2147483600, false},
                    AffordCase{"FreeIgnoresAnEmptyBalance", Type::Free, 0, 0, true}),
    [](const testing::TestParamInfo<AffordCase>& info) { return std::string(info.param.name); });

TEST_F(PerkBuyDialogTest, EachTypeShowsExactlyItsOwnContainer) {
    PerkBuyDialog* dialog = open(Type::Ads, 60, 0);
    ASSERT_NE(dialog, nullptr);
    const std::pair<Type, const char*> layouts[] = {{Type::Ads, "ads_container"},
                                                    {Type::NoAds, "no_ads_container"},
                                                    {Type::Free, "free_container"}};
    // Switches one open dialog through the types, so a container left visible from the previous
    // type would be caught. The names are compared as std::string because comparing two char
    // pointers would compare addresses.
    for (const auto& [type, visible] : layouts) {
        dialog->setType(type);
        for (const auto& [other, container] : layouts)
            EXPECT_EQ(shown(root, container), container == std::string(visible)) << container;
    }
    EXPECT_EQ(text(root, "price"), "60");
    EXPECT_EQ(text(root, "price1"), "60");
}

// An empty result means the key must do nothing: no callback, and the dialog stays open.
struct KeyCase {
    const char* name;
    Type type;
    int balance;
    pond::KeyCode key;
    std::optional<Result> result;
};

class PerkKeyTest : public PerkBuyDialogTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(PerkKeyTest, EnterTakesTheLayoutsDefaultAndBackCloses) {
    const KeyCase& c = GetParam();
    setBalance(c.balance);
    ASSERT_NE(open(c.type, 60, 0), nullptr);
    key(c.key);
    EXPECT_EQ(results, c.result ? std::vector<Result>{*c.result} : std::vector<Result>{});
    EXPECT_EQ(isOpen(), !c.result.has_value());
}

// With a video on offer Enter has no default, even though 500 covers the price of 60, so a stray
// key press does not spend coins. At 59 the buy layout ignores it too, one short of the price.
INSTANTIATE_TEST_SUITE_P(
    Keys, PerkKeyTest,
    testing::Values(
        KeyCase{"EnterTakesTheFreePerk", Type::Free, 0, pond::KeyCode::Enter, Result::Free},
        KeyCase{"EnterBuysWhenAffordable", Type::NoAds, 60, pond::KeyCode::Enter, Result::Buy},
        KeyCase{"EnterDoesNothingWhenShort", Type::NoAds, 59, pond::KeyCode::Enter, std::nullopt},
        KeyCase{"EnterDoesNothingWithAVideoOffered", Type::Ads, 500, pond::KeyCode::Enter,
                std::nullopt},
        KeyCase{"BackClosesTheVideoLayout", Type::Ads, 500, pond::KeyCode::Back, Result::Close},
        KeyCase{"BackClosesTheFreeLayout", Type::Free, 0, pond::KeyCode::Back, Result::Close}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Once the arrows have chosen a button, Enter presses that button, unlike Enter on a freshly
// opened video layout, which does nothing. Showing the video is not yet a result, so the dialog
// stays.
TEST_F(PerkBuyDialogTest, TheArrowsReachTheVideoButtonAndEnterPressesIt) {
    setBalance(500);
    ASSERT_NE(open(Type::Ads, 60, 0), nullptr);
    key(pond::KeyCode::Right); // "buy"
    key(pond::KeyCode::Right); // "watch_ads"
    key(pond::KeyCode::Enter);
    EXPECT_EQ(ads.videosShown, std::vector<std::string>{"DefaultRewardedVideo"});
    EXPECT_TRUE(isOpen());
}

TEST_F(PerkBuyDialogTest, AVideoGivesTheResultOnlyWhenItRewards) {
    PerkBuyDialog* dialog = open(Type::Ads, 60, 0);
    ASSERT_NE(dialog, nullptr);
    click(root, "watch_ads");
    EXPECT_EQ(ads.videosShown, std::vector<std::string>{"DefaultRewardedVideo"});
    EXPECT_EQ(ads.getRewardedVideoListener(), dialog);
    ASSERT_EQ(logged("ad_video_view_started").size(), 1u);
    EXPECT_EQ(logged("ad_video_view_started")[0].at("prize"), "magnet");

    // The same dialog must still be able to start a second video, which the next click relies on.
    videoClosed(); // closed early: no reward, the dialog waits for another choice
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(isOpen());

    click(root, "watch_ads");
    reward();
    EXPECT_EQ(results, std::vector<Result>{Result::WatchAds});
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(logged("ad_video_view_completed").size(), 1u);
    EXPECT_EQ(logged("ad_video_view_completed")[0].at("prize"), "magnet");
    // The listener is held as a plain pointer, so a dialog that closes has to take itself out, or
    // a later video event would reach an object that may be gone.
    EXPECT_EQ(ads.getRewardedVideoListener(), nullptr) << "a dialog that left still listens";
}

// The player closes the dialog while the video is still running. The late reward must add neither
// a second result nor a completion event.
TEST_F(PerkBuyDialogTest, ARewardAfterTheDialogLeftReachesNoOne) {
    ASSERT_NE(open(Type::Ads, 60, 0), nullptr);
    click(root, "watch_ads");
    click(root, "close");
    reward();
    EXPECT_EQ(results, std::vector<Result>{Result::Close});
    EXPECT_TRUE(logged("ad_video_view_completed").empty());
}

} // namespace
