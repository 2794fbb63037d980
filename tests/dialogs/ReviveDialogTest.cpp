/*
 * Tests the offer to continue a run that ended: free the first time, then for coins or a video.
 * The tests open the dialog over a chosen balance and free-revive flag, act on it, and step
 * frames. An accepted revive is reported after a three-second countdown, while declining is
 * reported at once. Unlike the perk dialog, this one takes the payment itself, so the balance is
 * checked as well as the results.
 */
#include "DialogFixture.h"

#include "ui/ReviveDialog.h"
#include "ui/ShopDialog.h"

#include <pond/audio/RecordingAudioBackend.h>

#include <optional>

namespace {

using ui::ReviveDialog;
using Result = ReviveDialog::Result;

class ReviveDialogTest : public testing::DialogFixture {
protected:
    ReviveDialog* open() {
        ReviveDialog* dialog = ReviveDialog::create();
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) return nullptr;
        // The callback is set before the dialog is shown, so a result sent while it opens would be
        // recorded too.
        dialog->setResultListener([this](ReviveDialog*, Result r) { results.push_back(r); });
        dialog->show(scene(), 1000);
        root = dialog->getOwner();
        advance(0.f);
        return dialog;
    }
    // A fresh profile still has its free revive. Tests of the paid and video paths must call this
    // before open(), or they would get the free layout.
    static void useFreeRevive() {
        game::Profile::instance().setValue<bool>(game::Profile::FreeReviveUsedKey, true);
    }
    // Read from the loaded configuration, so the tests hold when the price is retuned.
    static int cost() { return game::GameplayConfig::Get<int>("reviveCost"); }
    ui::Button* coins() const { return treeutils::Node::Find<ui::Button>(root, "coins"); }
    bool isOpen() const { return testing::FindDialog<ReviveDialog>(scene()) != nullptr; }

    pond::Node* root = nullptr;
    std::vector<Result> results;
};

TEST_F(ReviveDialogTest, TheFirstReviveIsFreeWhateverTheBalanceAndOffersNoVideo) {
    setBalance(0);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(text(coins(), "text"), "Free");
    EXPECT_FALSE(shown(root, "icon"));
    EXPECT_FALSE(shown(root, "ads"));
    EXPECT_TRUE(coins()->isEnabled());
    EXPECT_EQ(text(root, "out_of_time"), "Out of time! Keep running for 10 more seconds?");
    click(root, "coins");
    // 400 frames are 3.33 s, enough to pass the three-second countdown before the result is
    // checked.
    frames(400);
    EXPECT_EQ(results, std::vector<Result>{Result::Revive});
    EXPECT_TRUE(game::Profile::instance().getValue<bool>(game::Profile::FreeReviveUsedKey, false));
    EXPECT_EQ(balance(), 0);
    ASSERT_EQ(logged("revive_accepted").size(), 1u);
    EXPECT_EQ(logged("revive_accepted")[0].at("type"), "free");
}

// The starting balance is the cost minus shortBy: 0 is exactly enough and must end at a balance of
// zero, 1 is a single coin too few and must stay untouched.
struct PayCase {
    const char* name;
    int shortBy;
    bool revives;
};

class RevivePayTest : public ReviveDialogTest, public testing::WithParamInterface<PayCase> {};

TEST_P(RevivePayTest, PaysTheCostWhenTheBalanceCoversItElseOpensTheShop) {
    useFreeRevive();
    const int start = cost() - GetParam().shortBy;
    setBalance(start);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(text(coins(), "text"), std::to_string(cost()));
    EXPECT_EQ(coins()->isEnabled(), GetParam().revives);
    key(pond::KeyCode::Enter); // reaches the purchase even when the button is disabled
    // In the short case this wait matters as well: a countdown started by mistake would have
    // reported its revive by now.
    frames(400);
    if (GetParam().revives) {
        EXPECT_EQ(results, std::vector<Result>{Result::Revive});
        EXPECT_EQ(balance(), 0);
        EXPECT_EQ(logged("revive_accepted")[0].at("type"), "coins");
    } else {
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(balance(), start);
        EXPECT_NE(testing::FindDialog<ui::ShopDialog>(root), nullptr);
        ASSERT_EQ(logged("shop_open").size(), 1u);
        EXPECT_EQ(logged("shop_open")[0].at("source"), "revive_no_money");
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, RevivePayTest,
                         testing::Values(PayCase{"ExactlyTheCost", 0, true},
                                         PayCase{"OneFrogbuckShort", 1, false}),
                         [](const testing::TestParamInfo<PayCase>& info) {
                             return std::string(info.param.name);
                         });

// The balance starts one coin short, so the smallest possible reward is enough. The shop sits
// above the open dialog, which must refresh its balance label and its button without being
// reopened.
TEST_F(ReviveDialogTest, AShopRewardLetsThePlayerPayAfterAll) {
    useFreeRevive();
    setBalance(cost() - 1);
    ASSERT_NE(open(), nullptr);
    click(root, "coins");
    ui::ShopDialog* shop = testing::FindDialog<ui::ShopDialog>(root);
    ASSERT_NE(shop, nullptr);
    click(shop->getOwner(), "watch_ads");
    reward();
    EXPECT_EQ(text(root, "frogbucksBalance"), std::to_string(balance()));
    EXPECT_TRUE(coins()->isEnabled());
}

// No frame is stepped after the key, so a decline that waited for a countdown or an animation
// would fail here.
TEST_F(ReviveDialogTest, BackDeclinesAtOnce) {
    ASSERT_NE(open(), nullptr);
    key(pond::KeyCode::Back);
    EXPECT_EQ(results, std::vector<Result>{Result::Close});
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(played("timer-stop"), 1);
    EXPECT_EQ(logged("revive_dismissed").size(), 1u);
}

TEST_F(ReviveDialogTest, ARevivesCountsDownThreeTwoOneBeforeItIsReported) {
    ASSERT_NE(open(), nullptr);
    key(pond::KeyCode::Enter);
    EXPECT_EQ(played("timepick"), 1);
    std::vector<int> beepFrames; // the frame of each "revive_timer", from the key press
    // The loop runs 359 frames, about 2.99 s, and nothing may be reported yet. The two frames
    // after it bring the total to 361, just over 3 s, which leaves room for rounding in the summed
    // float steps.
    for (int frame = 1; frame < 360; ++frame) { // just short of 3 s
        const long before = played("revive_timer");
        frames(1);
        if (played("revive_timer") > before) beepFrames.push_back(frame);
    }
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(text(root, "counter"), "1");
    frames(2);
    EXPECT_EQ(results, std::vector<Result>{Result::Revive});
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(beepFrames.size(), 3u);
    // The gaps are compared, not the absolute frames: 120 steps are one second, whichever frame
    // the first beep falls on.
    EXPECT_EQ(beepFrames[1] - beepFrames[0], 120);
    EXPECT_EQ(beepFrames[2] - beepFrames[1], 120);
}

// Closing the video is enough here, whereas the perk dialog insists on the reward. The completion
// event belongs to the reward, so it must stay absent.
TEST_F(ReviveDialogTest, AClosedVideoRevivesEvenWithoutItsReward) {
    useFreeRevive();
    setBalance(0);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(shown(root, "ads"));
    click(root, "ads");
    EXPECT_EQ(ads.videosShown, std::vector<std::string>{"DefaultRewardedVideo"});
    EXPECT_EQ(logged("ad_video_view_started")[0].at("prize"), "revive");
    videoClosed();
    frames(400);
    EXPECT_EQ(results, std::vector<Result>{Result::Revive});
    EXPECT_TRUE(logged("ad_video_view_completed").empty());
}

TEST_F(ReviveDialogTest, WithoutAVideoTheCoinsButtonStandsAlone) {
    useFreeRevive();
    // Has to be set before open(), so that the dialog already finds no video when it lays out its
    // buttons.
    ads.videoAvailable = false;
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(shown(root, "ads"));
    // The button's x is measured inside the window, so half the window's width is its centre.
    EXPECT_FLOAT_EQ(coins()->getPositionX(),
                    root->getChildByName("window")->getContentSize().width * 0.5f);
}

} // namespace
