#pragma once

#include "base/Delegate.h"

#include <pond/base/Value.h>

#include <string>

namespace game {

// The player's persisted state (balance, experience, bests, one-time markers) as one map of
// generic values. Every write notifies the listeners with the key written; the saver among
// them stores the whole map at once.
class Profile : public Delegate<std::string const&> {
public:
    // Inline, so they are ready before any other static initialiser that includes this header.
    static inline const std::string FrogbucksKey{"frogbucks"};
    static inline const std::string ExperienceKey{"exp"};
    static inline const std::string RankKey{"rank"};
    static inline const std::string BestScoreKey{"best_score"};
    static inline const std::string BestDistanceKey{"best_distance"};
    static inline const std::string FreePerkUsedKey{"free_perk_used"};
    static inline const std::string FreeReviveUsedKey{"free_revive_used"};

    static Profile& instance();

    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    bool containsValue(const std::string& key) const;

    // Defined for int (numeric kinds only, truncated; other kinds give the default) and bool
    // (the engine's conversion of whatever is stored).
    template <class T> T getValue(const std::string& key, const T& defaultValue) const;

    // Defined for int and bool; notifies on every write, also when the value is unchanged.
    template <class T> void setValue(const std::string& key, const T& value);

    // The whole content, for the saver and the loader. Replacing it notifies no one.
    const pond::ValueMap& getValues() const { return values_; }
    void replaceValues(pond::ValueMap values) { values_ = std::move(values); }

private:
    Profile() = default;
    void store(const std::string& key, pond::Value value);

    pond::ValueMap values_;
};

template <> int Profile::getValue<int>(const std::string& key, const int& defaultValue) const;
template <> bool Profile::getValue<bool>(const std::string& key, const bool& defaultValue) const;
template <> void Profile::setValue<int>(const std::string& key, const int& value);
template <> void Profile::setValue<bool>(const std::string& key, const bool& value);

} // namespace game
