/*
 * Drives the two-page tutorial with taps and keys and checks which page shows, when it closes,
 * what the opener hears and how often the tap sounds. The fixture prepares assets, texts and a
 * recording audio device; open() then puts the tutorial on the scene and lets page 1 settle. From
 * there the tests send input and advance time in small frames, reading the counters that the
 * finished callback fills. A test with its own document has to call useDocument() before the
 * tutorial is created.
 */
#include "ui/Tutorial.h"
#include "l10n/LocalizationManager.h"
#include "sound/SoundPlayer.h"
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Scale9Sprite.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Key = pond::KeyCode;

// The game's assets and sheets, English texts, sounds on a recording device. A test may put
// a tutorial document of its own in front of the game's.
class TutorialTest : public testing::SceneFixture {
protected:
    TutorialTest() {
        testing::UseGameAssets();
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        // Taken before the move below hands the backend to the engine. The pointer is only
        // borrowed and must not be used once the destructor has set the backend to null.
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        // Cleared before SoundPlayer::init(), so that the tests start from the same setting
        // whatever an earlier run has stored.
        pond::SettingsStore::getInstance().deleteValueForKey("SoundOn");
        SoundPlayer::init();
    }
    ~TutorialTest() override {
        pond::AudioEngine::getInstance().setBackend(nullptr);
        // The overload with an error code keeps the destructor from throwing. Most tests never
        // make the folder, and removing a missing one is no error.
        std::error_code ignored;
        fs::remove_all(ownDir(), ignored);
    }

    static fs::path ownDir() {
        // The process id keeps test processes that run side by side out of each other's folder.
        return fs::temp_directory_path() / ("dorvanel-tutorial-" + std::to_string(::getpid()));
    }
    void useDocument(const std::string& json) {
        fs::create_directories(ownDir());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the tutorial reads it.
        std::ofstream(ownDir() / ui::Tutorial::kDocument) << json;
        // The game's folders stay in the list because the test's document still names fonts and
        // frames that it does not bring along.
        pond::FileUtils::getInstance().setSearchPaths({ownDir().string(), "data", "textures/sd"});
    }

    // Shows a tutorial on the scene, as an opener does, and lets page 1 grow in.
    ui::Tutorial* open() {
        ui::Tutorial* tutorial = ui::Tutorial::create();
        if (tutorial == nullptr) return nullptr;
        // This reference keeps the nodes alive after the tutorial has left the scene, so that
        // visible() and onScreen() can still be asked then.
        root = tutorial->getOwner();
        tutorial->setFinishedCallback([this](ui::Tutorial*) {
            ++finished;
            // Recorded during the call, because by the time a test looks, the node has already
            // left the scene.
            onScreenAtFinish = root->getParent() != nullptr;
        });
        scene()->addChild(root.get(), ui::Tutorial::kDepth);
        // 30 frames of 0.01 s give the page 0.3 s.
        advanceFrames(30, 0.01f);
        return tutorial;
    }
    bool visible(const char* name) const { return root->getChildByName(name)->isVisible(); }
    bool onScreen() const { return root->getParent() != nullptr; }
    int taps() const {
        int n = 0;
        for (const pond::AudioCall& call : device->calls())
            n += call.op == pond::AudioCall::Op::PlayEffect && call.file.ends_with("/ui/tap.wav");
        return n;
    }

    pond::RecordingAudioBackend* device = nullptr;
    pond::RefPtr<pond::Node> root;
    int finished = 0;
    bool onScreenAtFinish = false;
};

enum class Turn { Tap, Enter, Back };

struct TurnCase {
    const char* what;
    Turn turn;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }
};

class TutorialTurnTest : public TutorialTest, public testing::WithParamInterface<TurnCase> {
protected:
    // Sends the input named by the current parameter, so that one test body covers the pointer and
    // both keys.
    void turn() {
        switch (GetParam().turn) {
        case Turn::Tap:
            tap({900.f, 100.f});
            break;
        case Turn::Enter:
            key(Key::Enter);
            break;
        case Turn::Back:
            key(Key::Back);
            break;
        }
    }
};

TEST_P(TutorialTurnTest, TwoTurnsCloseItAndTheOpenerHearsOnceWhenItHasGone) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(visible("tutor_1"));
    EXPECT_TRUE(visible("container1"));
    EXPECT_FALSE(visible("tutor_2"));

    turn();
    advanceFrames(30, 0.01f);
    EXPECT_FALSE(visible("tutor_1"));
    EXPECT_FALSE(visible("container1"));
    EXPECT_TRUE(visible("tutor_2"));
    EXPECT_TRUE(visible("container2"));
    EXPECT_EQ(finished, 0);

    turn();
    advanceFrames(10, 0.01f); // half way through page 2 going
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(onScreen());
    // With the 10 frames before, page 2 has had 0.3 s to go, the same time the first turn was
    // given.
    advanceFrames(20, 0.01f);
    EXPECT_EQ(finished, 1);
    // The callback comes while the tutorial is still attached, and the removal follows within the
    // same wait.
    EXPECT_TRUE(onScreenAtFinish);
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(taps(), 2);

    turn(); // nothing is left to turn
    advanceFrames(30, 0.01f);
    EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TutorialTurnTest,
                         testing::Values(TurnCase{"tap", Turn::Tap}, TurnCase{"Enter", Turn::Enter},
                                         TurnCase{"Back", Turn::Back}),
                         casenames::ByMember(&TurnCase::what));

TEST_F(TutorialTest, ATurnWhileAPageIsStillMovingIsIgnored) {
    ASSERT_NE(open(), nullptr);
    key(Key::Enter);
    // A single step of 0.05 s, well short of the 0.3 s that the other tests allow for a turn.
    advance(0.05f);
    key(Key::Enter); // page 2 is still growing in
    // 0.6 s is enough for two turns, so a second key that was queued instead of dropped would have
    // closed the tutorial by now.
    advanceFrames(60, 0.01f);
    EXPECT_TRUE(visible("tutor_2"));
    EXPECT_FALSE(visible("tutor_1"));
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(finished, 0);
    // The ignored key makes no sound either.
    EXPECT_EQ(taps(), 1);
}

TEST_F(TutorialTest, KeysGoNoFurtherThanTheTutorial) {
    int heard = 0;
    auto* below = pond::EventListenerKeyboard::create();
    below->onKeyPressed = [&](Key, pond::Event*) { ++heard; };
    below->onKeyReleased = [&](Key, pond::Event*) { ++heard; };
    // The listener belongs to the scene, the tutorial's parent, and counts presses and releases
    // alike, so a key that gets past the tutorial in either form shows up in heard.
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, scene());
    ASSERT_NE(open(), nullptr);
    // P and Up stand beside the page-turning keys to show that other keys are held back too.
    for (Key k : {Key::P, Key::Up, Key::Enter})
        director().getEventDispatcher().dispatchKey(k, true);
    key(Key::Back);
    EXPECT_EQ(heard, 0);
}

// Bubbles of a document of the test's own: a short text and a long one on one line.
constexpr const char* kTwoBubbles = R"({"__class": "pond::Node", "children": [
  {"__class": "pond::Sprite", "name": "tutor_1", "spriteFrame": "tutorial_page1.png"},
  {"__class": "pond::Sprite", "name": "tutor_2", "spriteFrame": "tutorial_page2.png"},
  {"__class": "pond::ui::Scale9Sprite", "name": "container1",
   "spriteFrame": {"name": "tutorial_bubble.png", "size": {"width": 120, "height": 120}},
   "children": [{"__class": "pond::Label", "name": "text", "string": "Hop",
                 "ttfConfig": {"fontFilePath": "fonts/DejaVuSans-Bold.ttf", "fontSize": 30}}]},
  {"__class": "pond::ui::Scale9Sprite", "name": "container2",
   "spriteFrame": {"name": "tutorial_bubble.png", "size": {"width": 120, "height": 120}},
   "children": [{"__class": "pond::Label", "name": "text",
                 "string": "Hop from island to island and never look down",
                 "ttfConfig": {"fontFilePath": "fonts/DejaVuSans-Bold.ttf", "fontSize": 30}}]}
]})";

TEST_F(TutorialTest, EachBubbleFitsItsTextWithTwentyPointsAround) {
    useDocument(kTwoBubbles);
    ASSERT_NE(open(), nullptr);
    const auto size = [this](const char* bubble) {
        return root->getChildByName(bubble)->getContentSize();
    };
    const auto text = [this](const char* bubble) {
        return root->getChildByName(bubble)->getChildByName("text")->getContentSize();
    };
    for (const char* bubble : {"container1", "container2"}) {
        // 20 points on each side make 40 per axis. The document gives both bubbles 120 by 120, so
        // the sizes have to come from the texts.
        EXPECT_FLOAT_EQ(size(bubble).width, text(bubble).width + 40.f) << bubble;
        EXPECT_FLOAT_EQ(size(bubble).height, text(bubble).height + 40.f) << bubble;
    }
    // The checks above would also pass if both texts measured the same; this one shows that the
    // long text really widens its bubble.
    EXPECT_GT(size("container2").width, size("container1").width + 400.f);
}

TEST_F(TutorialTest, ADocumentWithoutABubbleGivesNoTutorial) {
    std::string broken = kTwoBubbles;
    // The name occurs once in the document and the new one has the same 10 characters, so the JSON
    // stays valid and only the lookup of the second bubble fails.
    broken.replace(broken.find("container2"), 10, "container9");
    useDocument(broken);
    EXPECT_EQ(ui::Tutorial::create(), nullptr);
}

} // namespace
