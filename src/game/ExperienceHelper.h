#pragma once

#include <string>
#include <vector>

namespace game {

// One stretch of the experience bar that a gain passes through: within one rank, from one
// amount to another, and whether it completes the rank.
struct ExperienceProgress {
    int from = 0;
    int to = 0;
    int threshold = 0; // the rank's threshold; 0 at the top rank
    int rank = 0;
    bool rankReached = false;
    int reward = 0; // frogbucks paid for completing the rank; 0 when not completed

    friend bool operator==(const ExperienceProgress&, const ExperienceProgress&) = default;
};

// Turns the experience that runs earn into ranks: the thresholds and rewards come from the
// tuning, the experience inside the current rank and the rank from the profile. Reaching a rank
// pays its reward and dresses the frog in the rank's skin.
class ExperienceHelper {
public:
    static constexpr int kSkinCount = 7;

    static ExperienceHelper& instance(); // loaded on first use

    ExperienceHelper(const ExperienceHelper&) = delete;
    ExperienceHelper& operator=(const ExperienceHelper&) = delete;

    // Re-reads the tuning tables and the profile, then promotes silently (without rewards) past
    // every threshold the stored experience already covers.
    void load();
    // Re-reads experience and rank from the profile only, and promotes silently past every
    // threshold the stored experience covers (what the menu shows).
    void refresh();
    void save();    // writes experience, then rank, to the profile

    int getExperience() const { return experience_; }
    int getRank() const { return rank_; }
    int getRankCount() const { return static_cast<int>(thresholds_.size()); }
    int getExperienceToNextRank() const;    // the current rank's threshold; 0 at the top rank
    int getRankReward(int rankIndex) const; // 0 for a rank the tuning gives no reward
    void checkNewRank();

    // Adds `amount` in memory (save() keeps it) and pays the rewards of the ranks it completes
    // into the profile at once; returns the bar's stretches in order.
    std::vector<ExperienceProgress> incrementExperience(int amount);

    // The localised name of a rank: "rank_{n}" numbered from 1.
    static std::string GetRankString(int rankIndex);
    std::string getRankString(int rankIndex) const { return GetRankString(rankIndex); }
    std::string getCurrentRankString() const { return GetRankString(rank_); }

    static std::string GetAchievementId(int rankIndex); // "rank_{r}", numbered from 0
    // The frog's sprite sheets for a rank: below 0 the starter, past the last skin the last one.
    static std::string GetSkinResourceId(int rankIndex);
    static std::string GetMenuSkinResourceId(int rankIndex);

    // Keeps exactly the current rank's menu skin sheet in the sprite-frame cache.
    void loadTexturesForCurrentRank() const { LoadTexturesForRank(rank_); }
    // Keeps exactly that rank's menu skin sheet in the sprite-frame cache.
    static void LoadTexturesForRank(int rankIndex);

private:
    ExperienceHelper();

    std::vector<int> thresholds_; // entry i completes rank i
    std::vector<int> rewards_;    // entry i is paid when rank i is completed
    int experience_ = 0;
    int rank_ = 0;
};

} // namespace game
