/*
 * Opens the real shop dialog and follows a rewarded video from the offer to the payment. A test
 * sets the balance and the ad state, calls open(), clicks "watch_ads", then sends the reward by
 * hand with rewardEvent(), because the fake service does not send one by itself. Results are read
 * from the profile, the balance label, the thank-you boxes, the sounds and the analytics log.
 * open() must come first, since it sets the `root` that the lookups start from.
 */
#include "DialogFixture.h"

#include "base/TreeUtils.h"
#include "ui/ShopDialog.h"
#include "ui/SimpleMessageDialog.h"

#include <climits>

namespace {

using ui::ShopDialog;

class ShopDialogTest : public testing::DialogFixture {
protected:
    ShopDialog* open() {
        ShopDialog* shop = ShopDialog::Open(scene(), 2000, "test");
        // An EXPECT with an explicit return, because gtest's ASSERT macros do not compile in a
        // function that returns a value.
        EXPECT_NE(shop, nullptr);
        if (shop == nullptr) return nullptr;
        shop->setCloseCallback([this](ShopDialog*) { ++closed; });
        root = shop->getOwner();
        advance(0.f);
        return shop;
    }
    long thanksBoxes() const {
        long count = 0;
        for (pond::Node* child : root->getChildren())
            if (child->getComponent<ui::SimpleMessageDialog>()) ++count;
        return count;
    }
    // Searches the scene instead of `root`, so it can be asked after the shop has closed.
    bool isOpen() const { return testing::FindDialog<ShopDialog>(scene()) != nullptr; }

    // The configured amount of one reward. It hides the fixture's reward(), which sends the event,
    // hence the qualified call in rewardEvent().
    static int reward() { return game::GameplayConfig::Get<int>("shopAdsReward"); }
    void rewardEvent() { DialogFixture::reward(); }

    pond::Node* root = nullptr;
    int closed = 0;
};

struct OfferCase {
    const char* name;
    bool available;
    bool capped;
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class ShopOfferTest : public ShopDialogTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(ShopOfferTest, WithoutAVideoToOfferTheButtonIsHiddenForGood) {
    ads.videoAvailable = GetParam().available;
    if (GetParam().capped) ads.cappedPlacements = {"DefaultRewardedVideo"};
    ASSERT_NE(open(), nullptr);
    // Both obstacles go away after opening, and the button must still stay hidden for the quarter
    // second that follows.
    ads.videoAvailable = true;
    ads.cappedPlacements.clear();
    frames(30);
    EXPECT_FALSE(shown(root, "watch_ads"));
    click(root, "watch_ads");
    EXPECT_TRUE(ads.videosShown.empty());
}

INSTANTIATE_TEST_SUITE_P(Offers, ShopOfferTest,
                         testing::Values(OfferCase{"NoVideoAvailable", false, false},
                                         OfferCase{"PlacementCapped", true, true}),
                         [](const testing::TestParamInfo<OfferCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ShopDialogTest, EachRewardPaysOnceThanksAndShowsTheNewBalance) {
    setBalance(10);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(text(root, "frogbucksBalance"), "10");
    click(root, "watch_ads");
    EXPECT_EQ(ads.videosShown, std::vector<std::string>{"DefaultRewardedVideo"});
    ASSERT_EQ(logged("ad_video_view_started").size(), 1u);
    EXPECT_EQ(logged("ad_video_view_started")[0].at("prize"), "coins");

    rewardEvent();
    EXPECT_EQ(balance(), 10 + reward());
    EXPECT_EQ(text(root, "frogbucksBalance"), std::to_string(10 + reward()));
    EXPECT_EQ(thanksBoxes(), 1);
    EXPECT_EQ(played("new_rank"), 1);

    // A second reward without another click: one started video can pay twice, and each payment
    // brings its own box, sound and completed event.
    rewardEvent();
    EXPECT_EQ(balance(), 10 + 2 * reward());
    EXPECT_EQ(thanksBoxes(), 2);
    EXPECT_EQ(played("new_rank"), 2);
    EXPECT_EQ(logged("ad_video_view_completed").size(), 2u);
    EXPECT_TRUE(isOpen());
}

TEST_F(ShopDialogTest, ARewardNeverCarriesTheBalancePastTheLargestNumber) {
    // One below the limit, so adding a reward of 2 or more would overflow an int; the balance must
    // stop at INT_MAX.
    setBalance(INT_MAX - 1);
    ASSERT_NE(open(), nullptr);
    click(root, "watch_ads");
    rewardEvent();
    EXPECT_EQ(balance(), INT_MAX);
}

TEST_F(ShopDialogTest, ARewardAfterTheShopLeftAddsNothing) {
    setBalance(10);
    ASSERT_NE(open(), nullptr);
    click(root, "watch_ads");
    click(root, "close");
    EXPECT_EQ(closed, 1);
    rewardEvent();
    EXPECT_EQ(balance(), 10);
    EXPECT_EQ(played("new_rank"), 0);
}

// The shop's window steps aside while the box stands on it (its frame and close button peeked
// out behind the box), and comes back when the box is gone.
TEST_F(ShopDialogTest, BackClosesTheThankYouBoxFirstThenTheShop) {
    ASSERT_NE(open(), nullptr);
    pond::Node* window = treeutils::Node::Find(root, "window");
    ASSERT_NE(window, nullptr);
    click(root, "watch_ads");
    rewardEvent();
    frames(30);
    EXPECT_FALSE(window->isVisible());
    key(pond::KeyCode::Back);
    frames(40); // the box shrinks away
    EXPECT_EQ(thanksBoxes(), 0);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(window->isVisible());
    // No frames() call follows this key: the shop must be gone once key() returns, whereas the box
    // was given 40 frames, a third of a second.
    key(pond::KeyCode::Back);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopDialogTest, EnterDoesNothingUntilTheArrowsFocusTheVideo) {
    ASSERT_NE(open(), nullptr);
    key(pond::KeyCode::Enter);
    EXPECT_TRUE(ads.videosShown.empty());
    key(pond::KeyCode::Down);
    key(pond::KeyCode::Enter);
    EXPECT_EQ(ads.videosShown.size(), 1u);
}

} // namespace
