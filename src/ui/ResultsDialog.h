#pragma once

#include "ui/Dialog.h"

#include <pond/base/RefPtr.h>

#include <functional>
#include <string>
#include <vector>

namespace pond {
class FiniteTimeAction;
class Label;
class LayerColor;
class ParticleSystem;
class Sprite;
namespace ui {
class LoadingBar;
}
} // namespace pond

#include "game/ExperienceHelper.h"

namespace ui {

class Button;

// Ends every run: shows what the run earned and the progress its score made (both kept by the
// run when its time was up), and plays the tally: coins flying into the balance, the counters
// running down into the score, the experience bar filling stretch by stretch with a new rank
// dialog at every rank-up, the score's pulse and a new best score's celebration. The player
// leaves for the menu or a new run; acting on the choice is the run's.
class ResultsDialog : public Dialog {
    friend pond::Creator;

public:
    enum class Result { Home = 0, Restart = 1 };
    using ResultCallback = std::function<void(ResultsDialog* dialog, Result result)>;

    static constexpr const char* kDocument = "results_dialog.json";
    static constexpr const char* kSheet = "results_dialog.plist";
    static constexpr const char* kInterstitialPlacement = "DefaultInterstitial";
    static constexpr int kNewRankDepth = 10000;

    // Null when the document cannot be built. Set the run's figures, then show it.
    static ResultsDialog* create();

    void setDistance(int distance) { distance_ = distance; }
    void setFrogs(int frogs) { frogs_ = frogs; }
    void setCoins(int coins) { coins_ = coins; } // frogbucks credited for the run
    void setNewBestScore(bool newBest) { newBest_ = newBest; }
    // True after a declined revive: the time-up banner has been seen already.
    void setSkipOutOfTimeBanner(bool skip) { skipBanner_ = skip; }
    // The bar's stretches of the run's experience gain (empty when it gained none), and the
    // balance the run's coins were paid into, before any rank's reward.
    void setProgress(std::vector<game::ExperienceProgress> experience, int balanceAfterCoins) {
        experience_ = std::move(experience);
        balanceAfterCoins_ = balanceAfterCoins;
    }
    void setResultCallback(ResultCallback callback) { resultCallback_ = std::move(callback); }

    // Reports `result` at once and shrinks the dialog away; later calls do nothing.
    void close(Result result);
    void updateExperienceBar(float value, int threshold);
    void showAdsIfNeeded();
    bool hasAppeared() const { return appeared_; }
    int getSelection() const { return selection_; } // 0 home, 1 restart

    void onEnter() override;
    void onExit() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

protected:
    ResultsDialog() = default;
    bool init() override;

private:
    struct Tally; // the times of one tally, in seconds from entering

    bool findNodes(pond::Node* root);
    void connectButtons();
    void playTally();
    void showInitialTexts(int oldBalance);
    void addTextEffects();
    void playBanner() const;
    void countCoins(Tally& tally, int oldBalance, int newBalance);
    void flyCoin(float delay) const;
    void countDistanceAndFrogs(const Tally& tally);
    bool fillExperienceBar(const Tally& tally);
    pond::FiniteTimeAction* barStretch(const game::ExperienceProgress& segment);
    void openNewRankDialog(int completedRank);
    void dimFor(bool rankDialogs);
    void pulseScore(const Tally& tally, bool rankedUp);
    void celebrateNewBest(const Tally& tally);
    void playAppearance(float c);
    void showSelection();
    void setScore(int score);

    ResultCallback resultCallback_;
    pond::Node* window_ = nullptr;
    pond::Node* outOfTime_ = nullptr;
    pond::ui::LoadingBar* rankBar_ = nullptr;
    pond::Label* experienceLabel_ = nullptr;
    pond::Label* rankLabel_ = nullptr;
    pond::Label* distanceLabel_ = nullptr;
    pond::Label* scoreLabel_ = nullptr;
    pond::Label* frogsLabel_ = nullptr;
    pond::Label* coinsLabel_ = nullptr;
    pond::Sprite* dodge_ = nullptr;
    pond::Node* bestScore_ = nullptr;
    pond::Sprite* bestScoreGlow_ = nullptr;
    pond::Label* balanceLabel_ = nullptr;
    pond::Node* coinsPanel_ = nullptr;
    pond::Node* frogbucksIcon_ = nullptr;
    Button* home_ = nullptr;
    Button* restart_ = nullptr;
    pond::LayerColor* dim_ = nullptr; // behind the new rank dialogs
    int openRankDialogs_ = 0;
    pond::RefPtr<pond::ParticleSystem> barEffect_;
    std::vector<pond::RefPtr<pond::ParticleSystem>> textEffects_; // distance, coins, frogs
    int distance_ = 0;
    int frogs_ = 0;
    int coins_ = 0;
    std::vector<game::ExperienceProgress> experience_;
    int balanceAfterCoins_ = 0;
    bool newBest_ = false;
    bool skipBanner_ = false;
    int selection_ = 1;
    bool appeared_ = false;
    bool tallied_ = false;
    bool adShown_ = false;
};

} // namespace ui
