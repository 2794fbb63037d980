/*
 * Checks helpers that search a node tree by name and type, walk a subtree, and change the font
 * file of a label. The tree tests share a fixture of six nodes whose names repeat on purpose, so
 * that the search order and the requested class decide which node is found. Nodes are told apart
 * by pointer, not by name.
 */
#include "base/TreeUtils.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/Create.h>
#include <pond/base/RefPtr.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A node of a class of its own, to tell typed searches apart from name searches.
class Marker : public pond::Node {
    friend pond::Creator;
};

// root "a"
// ├── x (node)
// │   └── x (marker)
// ├── y (node)
// │   └── z (node)
// └── z (marker)
class TreeTest : public testing::Test {
protected:
    TreeTest() {
        root_ = pond::Node::create();
        root_->setName("a");
        outerX_ = add(root_.get(), pond::Node::create(), "x");
        innerX_ = add(outerX_, pond::create<Marker>(), "x");
        y_ = add(root_.get(), pond::Node::create(), "y");
        innerZ_ = add(y_, pond::Node::create(), "z");
        outerZ_ = add(root_.get(), pond::create<Marker>(), "z");
        // From here the parents own the nodes: a detached node dies at once.
        pond::AutoreleasePool::current().drain();
    }

    static pond::Node* add(pond::Node* parent, pond::Node* child, const std::string& name) {
        child->setName(name);
        parent->addChild(child);
        return child;
    }

    pond::RefPtr<pond::Node> root_;
    // These pointers own nothing: once a test detaches a node, its pointer may dangle and must not
    // be dereferenced.
    pond::Node* outerX_ = nullptr;
    pond::Node* innerX_ = nullptr;
    pond::Node* y_ = nullptr;
    pond::Node* innerZ_ = nullptr;
    pond::Node* outerZ_ = nullptr;
};

TEST_F(TreeTest, FindSearchesDescendantsDepthFirstInPreOrder) {
    namespace tree = treeutils::Node;
    EXPECT_EQ(tree::Find(root_.get(), "a"), nullptr); // the node itself is not a descendant
    EXPECT_EQ(tree::Find(root_.get(), "x"), outerX_);
    EXPECT_EQ(tree::Find(root_.get(), "z"), innerZ_); // inside y, before the later sibling
    EXPECT_EQ(tree::Find(root_.get(), "X"), nullptr);
    EXPECT_EQ(tree::Find(root_.get(), "missing"), nullptr);
    EXPECT_EQ(tree::Find(nullptr, "x"), nullptr);
}

TEST_F(TreeTest, TypedFindSkipsNamesakesOfOtherClasses) {
    namespace tree = treeutils::Node;
    // outerX_ has the right name but is a plain node, so the search must go on into its children.
    EXPECT_EQ(tree::Find<Marker>(root_.get(), "x"), innerX_);
    EXPECT_EQ(tree::Find<Marker>(root_.get(), "z"), outerZ_);
    EXPECT_EQ(tree::Find<Marker>(root_.get(), "y"), nullptr);
    // Without a name the first Marker in pre-order wins: innerX_, as x and its subtree come before
    // z.
    EXPECT_EQ(tree::Find<Marker>(root_.get()), innerX_);
    EXPECT_EQ(tree::Find<Marker>(y_), nullptr);
}

TEST_F(TreeTest, TraverseVisitsChildrenBeforeTheirParent) {
    std::vector<pond::Node*> visited;
    treeutils::Node::Traverse(root_.get(),
                              [&visited](pond::Node* node) { visited.push_back(node); });
    // Siblings keep the order they were added in, and the starting node is itself visited, last,
    // whereas Find leaves it out.
    EXPECT_EQ(visited,
              (std::vector<pond::Node*>{innerX_, outerX_, innerZ_, y_, outerZ_, root_.get()}));

    visited.clear();
    treeutils::Node::Traverse(innerZ_, [&visited](pond::Node* node) { visited.push_back(node); });
    EXPECT_EQ(visited, (std::vector<pond::Node*>{innerZ_}));
}

TEST_F(TreeTest, TraverseSurvivesVisitsThatDetachNodes) {
    int visits = 0;
    // Detaching can destroy the node during its own visit, as only the parent holds it, and it
    // also shrinks the child list being walked. The walk has to cope with both and still reach all
    // five descendants and the root, which root_ keeps alive.
    treeutils::Node::Traverse(root_.get(), [&visits](pond::Node* node) {
        ++visits;
        node->removeFromParent();
    });
    EXPECT_EQ(visits, 6);
    EXPECT_EQ(root_->getChildrenCount(), 0u);
}

} // namespace

namespace {

TEST(ReloadTTFTest, ReplacesOnlyTheFontFile) {
    const pond::RefPtr<pond::Label> label = pond::Label::create();
    pond::TTFConfig config("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 30.f, 2);
    config.customGlyphs = "0123456789";
    config.distanceFieldEnabled = true;
    label->setTTFConfig(config);

    treeutils::Label::ReloadTTF(label.get(), "Hallo",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

    EXPECT_EQ(label->getString(), "Hallo");
    // The expected config is the old one with just the path changed, so a reload that dropped the
    // glyphs or the distance field setting would show up here.
    config.fontFilePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    EXPECT_EQ(label->getTTFConfig(), config);
}

} // namespace
