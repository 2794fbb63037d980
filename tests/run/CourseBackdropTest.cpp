/*
 * Drives a course backdrop by hand through world changes and checks which pictures show and how
 * opaque they are, then checks the picture lists of the drawn worlds. The calls to advance() pass
 * the seconds, the frog's world and the furthest world the course has reached. The third value
 * gets a backdrop built ahead of time, while the second starts the fade, so the tests move them
 * separately.
 */
#include "RunFixture.h"

#include "game/ParallaxLoopNode.h"
#include "scenes/CourseBackdrop.h"
#include "scenes/CourseRules.h"

#include <pond/render/SpriteFrame.h>

#include <gtest/gtest.h>

namespace {

using scenes::CourseBackdrop;

class CourseBackdropTest : public testing::RunFixture {};

// The first sprite of a backdrop's nearest layer: what shows how opaque it is drawn.
const pond::Node* NearPicture(const game::ParallaxLoopNode& backdrop) {
    // Needs at least one layer, and a child in the last one; front() and back() on an empty list
    // are undefined.
    return backdrop.getLayers().back().container->getChildren().front();
}

TEST_F(CourseBackdropTest, FadesTheNextWorldInOverTheOldOneWhenTheFrogGetsThere) {
    CourseBackdrop* backdrop = CourseBackdrop::create({1136.f, 640.f}, 1);
    addNode()->addChild(backdrop);
    backdrop->advance(0.1f, 1, 2); // the course has reached world 2: built ahead, not shown
    game::ParallaxLoopNode* meadow = backdrop->getBackdrop(1);
    game::ParallaxLoopNode* desert = backdrop->getBackdrop(2);
    // Stops here if a backdrop is missing, since the lines below dereference both.
    ASSERT_TRUE(meadow && desert && meadow != desert);
    EXPECT_FALSE(desert->isVisible());

    // Opacity is still 0 after this call although it passes 0.1 seconds: the call that starts a
    // fade doesn't count its own time toward it.
    backdrop->advance(0.1f, 2, 2); // the frog is there
    EXPECT_TRUE(desert->isVisible() && meadow->isVisible());
    EXPECT_EQ(backdrop->getChildren().back(), desert) << "the new world fades in on top";
    EXPECT_EQ(NearPicture(*desert)->getDisplayedOpacity(), 0) << "no pop";

    // Half of the fade gives half of 255, about 128; the tolerance of 2 leaves room for rounding.
    backdrop->advance(CourseBackdrop::kFadeSeconds / 2, 2, 2);
    EXPECT_NEAR(NearPicture(*desert)->getDisplayedOpacity(), 128, 2);
    EXPECT_EQ(NearPicture(*meadow)->getDisplayedOpacity(), 255) << "the old sky stays under it";

    // The second half completes the fade. The course reaches world 3 in the same call, yet the
    // look stays 2 because the frog hasn't got there.
    backdrop->advance(CourseBackdrop::kFadeSeconds / 2, 2, 3);
    EXPECT_EQ(NearPicture(*desert)->getDisplayedOpacity(), 255);
    EXPECT_FALSE(meadow->isVisible());
    EXPECT_FALSE(backdrop->isFading());
    EXPECT_EQ(backdrop->getLook(), 2);
}

TEST_F(CourseBackdropTest, AWorldCrossedMidFadeEndsTheFadeAtOnce) {
    CourseBackdrop* backdrop = CourseBackdrop::create({1136.f, 640.f}, 1);
    addNode()->addChild(backdrop);
    // Starts the fade from world 1 to 2. The next call puts the frog in world 3, so world 2 jumps
    // to full opacity and world 3 starts from 0 over it.
    backdrop->advance(0.1f, 2, 3);
    backdrop->advance(0.1f, 3, 3);
    EXPECT_FALSE(backdrop->getBackdrop(1)->isVisible());
    EXPECT_TRUE(backdrop->getBackdrop(2)->isVisible());
    EXPECT_EQ(NearPicture(*backdrop->getBackdrop(2))->getDisplayedOpacity(), 255);
    EXPECT_EQ(NearPicture(*backdrop->getBackdrop(3))->getDisplayedOpacity(), 0);
}

// Every drawn world has a sky and layers of its own, all in its sheet.
TEST_F(CourseBackdropTest, EveryWorldHasItsOwnPictures) {
    // Kept across the worlds, while names below is rebuilt for the current one.
    std::set<std::string> seen;
    for (int look = 1; look <= scenes::kDrawnWorlds; ++look) {
        const CourseBackdrop::Look& pictures = CourseBackdrop::LookOf(look);
        // The frames looked up below come from this sheet, so a failed load ends the test.
        ASSERT_TRUE(pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile(pictures.sheet))
            << pictures.sheet;
        std::vector<std::string> names{pictures.sky};
        for (const CourseBackdrop::Layer& layer : pictures.layers)
            names.insert(names.end(), layer.pictures.begin(), layer.pictures.end());
        for (const std::string& name : names) {
            EXPECT_NE(pond::SpriteFrameCache::getInstance().getSpriteFrameByName(name), nullptr)
                << "world " << look << ": " << name;
            // insert() reports true for a name not met before. A name met earlier passes only if
            // it occurs more than once in this world's own list, as when a layer shows one picture
            // twice.
            if (seen.insert(name).second) continue;
            const bool repeatsInItsLayer = std::count(names.begin(), names.end(), name) > 1;
            EXPECT_TRUE(repeatsInItsLayer) << name << " is another world's picture";
        }
    }
}

} // namespace
