#include "../../fuzz/DocumentExercise.h"
#include "ui/DocumentClasses.h"

#include "l10n/LocalizationManager.h"
#include "testing/Corpus.h"

#include <pond/platform/FileUtils.h>
#include <pond/render/Label.h>
#include <pond/render/SpriteFrame.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(__FILE__).parent_path() / "corpus";

// Documents the fuzz target found interesting (and ones that once broke the loader) keep building
// without a crash or a leak, the same way every time. With the build's assets the sprite frames,
// textures and fonts they name really load (fonts stay cached by name for the whole process, so
// one run per process: with the assets when there are any).
class DocumentCorpusTest : public testing::Test {
protected:
    void SetUp() override {
        ui::RegisterDocumentClasses();
        pond::FileUtils& files = pond::FileUtils::getInstance();
        const char* assets = std::getenv("DORVANEL_ASSETS");
        if (assets != nullptr && *assets != '\0') {
            files.setResourceRoot(assets);
            files.setSearchPaths({"data", "textures/sd"});
            pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui0.plist");
        } else {
            files.setResourceRoot((kCorpus / "no_such_folder").string());
        }
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
    }

    void TearDown() override {
        pond::SpriteFrameCache::getInstance().removeAll();
        pond::FileUtils::getInstance().setResourceRoot("");
    }
};

TEST_F(DocumentCorpusTest, EveryKeptDocumentBuildsTheSameTreeEachTime) {
    const auto files = testing::CorpusFiles(kCorpus);
    ASSERT_FALSE(files.empty()) << kCorpus;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_TRUE(fuzzing::ExerciseSceneDocument(testing::ReadCorpusFile(file)));
    }
}

// Member names are matched whole: a repeated name applies its first value, a name with a NUL
// inside or a different case is not the property, and properties of every class in the chain
// still apply in the registry's order.
TEST(DocumentMemberNamesTest, MatchWholeNamesAndTheFirstOfRepeatedOnes) {
    const std::string text = R"({"__class": "pond::Label", "name": "first", "name": "second",
        "na\u0000me": "nul", "Name": "case", "width": 30, "dimensions": {"width": 10, "height": 20},
        "tag": 7, "tag": 8})";
    ui::RegisterDocumentClasses();
    auto* label = serialization::deserializeDocument<pond::Label>(text.c_str());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getName(), "first");
    EXPECT_EQ(label->getTag(), 7);
    EXPECT_FLOAT_EQ(label->getWidth(), 30.f);   // "dimensions" first, then "width"
    EXPECT_FLOAT_EQ(label->getHeight(), 20.f);
    pond::AutoreleasePool::current().drain();
}

} // namespace
