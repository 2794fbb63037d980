/*
 * Checks how JSON documents become node trees through the reflection registry. Each document goes
 * through deserializeDocument, mostly by way of build(), which also hangs the result in the scene,
 * and the finished nodes are then inspected. The main rule under test is that the registry, not
 * the text, decides the order in which properties apply. Other tests cover changes to the registry
 * between loads, components and children, missing strings, and input that is malformed or nested
 * too deeply. The registry is shared by the whole process, so classes added by one test remain for
 * later ones.
 */
#include "reflect/Reflection.h"
#include "documents/SceneDocument.h"
#include "ui/DocumentClasses.h"
#include "testing/SceneFixture.h"
#include "ui/Layouts.h"
#include "ui/TouchBlocker.h"

#include <pond/render/Label.h>
#include <pond/scene/Scene.h>

#include <string>
#include <vector>

namespace {

using serialization::deserializeDocument;

class SceneDocumentTest : public testing::SceneFixture {
protected:
    SceneDocumentTest() { ui::RegisterDocumentClasses(); }

    // Builds a document and keeps its root alive for the test.
    pond::Node* build(const std::string& text) {
        // Null when the document does not build; the result is passed on unchanged, so the caller
        // has to check it.
        pond::Node* root = deserializeDocument<pond::Node>(text.c_str());
        if (root) scene()->addChild(root);
        return root;
    }
};

TEST_F(SceneDocumentTest, TheGameButtonDerivesFromTheEngineButton) {
    const reflect::Database* database = reflect::Database::instance();
    const reflect::BasicClass* game = database->resolveClass("ui::Button");
    const reflect::BasicClass* engine = database->resolveClass("pond::ui::Button");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(engine, nullptr);
    // The two names share the ending "ui::Button", so a lookup that mixed them up would return one
    // class for both.
    EXPECT_NE(game, engine);
    EXPECT_EQ(game->getParent(), engine);
}

TEST_F(SceneDocumentTest, PropertiesApplyInTheRegistryOrderWhateverTheTextOrder) {
    const char* a = R"({"__class": "pond::Node", "scaleX": 1, "scale": 2,
                        "normalizedPosition": {"x": 0.5, "y": 0.5}, "position": {"x": 3, "y": 4},
                        "contentSize": {"width": 100, "height": 80}})";
    const char* b = R"({"contentSize": {"width": 100, "height": 80}, "position": {"x": 3, "y": 4},
                        "scale": 2, "normalizedPosition": {"x": 0.5, "y": 0.5}, "scaleX": 1,
                        "__class": "pond::Node", "note": "ignored"})";
    // The texts hold the same properties in different orders; the second also puts "__class" last
    // and adds an unknown member, which must be ignored. Applied in text order, the first would
    // end with scaleX at 2, because its "scale" comes later.
    for (const char* text : {a, b}) {
        pond::Node* node = build(text);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getScaleX(), 1.f);   // "scale" first, then "scaleX"
        EXPECT_FLOAT_EQ(node->getScaleY(), 2.f);
        EXPECT_TRUE(node->usesNormalizedPosition());   // applied after "position"
        // Half of a 1136 by 640 parent; the explicit position of 3, 4 has no effect left.
        EXPECT_TRUE(testing::Near(node->getPosition(), {568.f, 320.f}));   // against the scene
    }
}

// What the loader worked out from the registry at one load is not what the next one uses
// once a property took a new setter or a name a new class.
TEST_F(SceneDocumentTest, ARegistryChangedAfterALoadIsWhatTheNextLoadUses) {
    reflect::Database& database = *reflect::Database::instance();
    // The setter ignores the JSON value and stores its own number as the tag, so the tag tells
    // which registration the load used.
    const auto tagWith = [](int tag) {
        return reflect::custom<pond::Node>(
            "shade", [tag](pond::Node* node, const rapidjson::Value&) { node->setTag(tag); });
    };
    reflect::BasicClass* shaded =
        reflect::registerClass<pond::Node>(database, "test::Shaded", "pond::Node", {tagWith(1)});
    // The registry frees nothing it held; what it lets go of here stays reachable.
    static auto* const replaced = new std::vector<const void*>;
    const char* text = R"({"__class": "test::Shaded", "shade": true})";
    EXPECT_EQ(build(text)->getTag(), 1);
    // Must be fetched before addProperties puts another property in its place, as the class no
    // longer leads to the old one afterwards.
    replaced->push_back(shaded->getProperties().back());
    shaded->addProperties({tagWith(2)}); // the same name: a new setter in its place
    EXPECT_EQ(build(text)->getTag(), 2);
    replaced->push_back(shaded);
    reflect::registerClass<pond::Node>(database, "test::Shaded", "pond::Node", {tagWith(3)});
    EXPECT_EQ(build(text)->getTag(), 3); // the name now stands for the new class
}

TEST_F(SceneDocumentTest, LabelDimensionsComeBeforeWidthAndHeight) {
    // In text order the width of 100 from "dimensions" would overwrite the 200; here "dimensions"
    // sets 100 by 50 first and "width" then changes the width alone.
    auto* label = dynamic_cast<pond::Label*>(
        build(R"({"__class": "pond::Label", "width": 200, "dimensions": {"width": 100, "height": 50}})"));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getWidth(), 200.f);
    EXPECT_FLOAT_EQ(label->getHeight(), 50.f);
}

// The text lists "children" before "components" on purpose, so "item" coming first in the result
// cannot be due to text order.
TEST_F(SceneDocumentTest, ChildrenKeepTheirOrderAndComponentsAttachBeforeThem) {
    pond::Node* node = build(R"({"__class": "pond::Node",
        "children": [{"__class": "pond::Node", "name": "a"}, {"__class": "pond::Node", "name": "b"},
                     {"__class": "pond::Node", "name": "c"}],
        "components": [{"__class": "ui::HorizontalLayout",
                        "items": [{"__class": "pond::Node", "name": "item"}]}]})");
    ASSERT_NE(node, nullptr);
    std::vector<std::string> names;
    for (const pond::Node* child : node->getChildren()) names.push_back(child->getName());
    // The layout added its item on attach, while the node had no children yet.
    EXPECT_EQ(names, (std::vector<std::string>{"item", "a", "b", "c"}));
}

TEST_F(SceneDocumentTest, BlockTouchesAttachesOneBlockerOnlyWhenTrue) {
    pond::Node* on = build(R"({"__class": "pond::Node", "blockTouches": true})");
    pond::Node* off = build(R"({"__class": "pond::Node", "blockTouches": false})");
    // The number 1 is not the JSON value true, so no blocker is attached.
    pond::Node* other = build(R"({"__class": "pond::Node", "blockTouches": 1})");
    EXPECT_EQ(on->getComponents().size(), 1u);
    EXPECT_NE(on->getComponent<ui::TouchBlocker>(), nullptr);
    EXPECT_TRUE(off->getComponents().empty());
    EXPECT_TRUE(other->getComponents().empty());
}

TEST_F(SceneDocumentTest, MissingLocalisedStringsShowTheirKey) {
    auto* label = dynamic_cast<pond::Label*>(build(
        R"({"__class": "pond::Label", "string": "$no_such_key", "ttfConfig": {"fontFilePath": "$no_font", "fontSize": 20}})"));
    ASSERT_NE(label, nullptr);
    // A string with no translation falls back to its key without the "$", whereas an unknown font
    // key leaves an empty path. The font size beside it still applies.
    EXPECT_EQ(label->getString(), "no_such_key");
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 20.f);
}

TEST_F(SceneDocumentTest, BadDocumentsBuildNothing) {
    // Three ways to fail: broken syntax, a class the registry does not know, and a root that is an
    // array instead of an object.
    EXPECT_EQ(deserializeDocument<pond::Ref>("{ not json"), nullptr);
    EXPECT_EQ(deserializeDocument<pond::Ref>(R"({"__class": "NoSuchClass"})"), nullptr);
    EXPECT_EQ(deserializeDocument<pond::Ref>("[1, 2]"), nullptr);
    // The smallest valid document, a class name alone, does build, which sets it apart from the
    // failures above.
    auto* scene = deserializeDocument<pond::Scene>(R"({"__class": "pond::Scene"})");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // An unknown child class is skipped, the rest is built.
    pond::Node* node = build(R"({"__class": "pond::Node",
        "children": [{"__class": "Nope"}, {"__class": "pond::Node", "name": "kept"}]})");
    ASSERT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->getChildren()[0]->getName(), "kept");
}

TEST_F(SceneDocumentTest, AHostileNestingDepthIsCutOffNotOverflowed) {
    std::string text;
    // Each round opens one object and one array, and the second loop closes both, so the text is
    // valid JSON and its depth is the sole problem.
    for (int i = 0; i < 5000; ++i) text += R"({"__class": "pond::Node", "children": [)";
    for (int i = 0; i < 5000; ++i) text += "]}";
    pond::Node* root = build(text);
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Counts the steps down through first children, so a lone root gives 0 and the full 5000 nodes
    // would give 4999.
    for (const pond::Node* node = root; !node->getChildren().empty(); node = node->getChildren()[0]) ++depth;
    // An upper bound and not the loader's exact limit, which may change below 200 without breaking
    // the test.
    EXPECT_LT(depth, 200);
}

} // namespace
