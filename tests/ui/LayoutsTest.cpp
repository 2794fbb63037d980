/*
 * Checks where the layouts and Align put nodes and which values Lerp reports, with numbers that
 * can be worked out by hand. A layout case describes a box, its items and their expected
 * positions; the test builds the nodes, attaches the layout to their owner and adds that to the
 * scene, which is when the positions are set. Align likewise works on entering and again when
 * align() is called, while Lerp is driven by advancing the clock.
 */
#include "testing/SceneFixture.h"
#include "ui/Layouts.h"
#include "ui/Lerp.h"
#include "testing/CaseNames.h"

#include <vector>

namespace {

using ui::AlignmentHorizontal;
using ui::AlignmentVertical;

struct Item {
    float width, height;
    bool visible = true;
};

struct LayoutCase {
    const char* what;
    bool horizontal;
    pond::Size box;
    int alignment;            // bits, as documents give them
    pond::ui::Margin margin;
    float spacing;
    std::vector<Item> items;
    pond::Vec2 anchor;        // of every item
    std::vector<pond::Vec2> expected;   // positions of the items, hidden ones untouched at (-1, -1)
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }
};

class LayoutTest : public testing::SceneFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesVisibleItemsWhenItsNodeEnters) {
    const LayoutCase& c = GetParam();
    pond::RefVector<pond::Node> items;
    for (const Item& wanted : c.items) {
        pond::Node* item = pond::Node::create();
        item->setContentSize({wanted.width, wanted.height});
        item->setAnchorPoint(c.anchor);
        item->setVisible(wanted.visible);
        // A mark that shows whether the layout has moved the item; hidden ones must keep it.
        item->setPosition({-1.f, -1.f});
        items.emplace_back(item);
    }
    pond::Node* owner = pond::Node::create();
    owner->setContentSize(c.box);
    // The cast gives the conditional one type, since the two branches create different classes.
    ui::LayoutBase* layout = c.horizontal ? static_cast<ui::LayoutBase*>(ui::HorizontalLayout::create())
                                          : ui::VerticalLayout::create();
    layout->setAlignment(c.alignment);
    layout->setMargin(c.margin);
    layout->setSpacing(c.spacing);
    layout->setItems(items);
    owner->addComponent(layout);
    EXPECT_EQ(owner->getChildrenCount(), c.items.size());   // items join the node on attach
    scene()->addChild(owner);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(testing::Near(items[i]->getPosition(), c.expected[i])) << c.what << ", item " << i;
}

// Centred both ways: in the cases below 4 centres horizontally and 64 vertically, while 1 is left
// and 8 is top.
constexpr int kCentre = 4 | 64;

// In the centred row the widths and the gap make 100 + 20 + 60 = 180, so it starts at (400 - 180)
// / 2 = 110 and the middles fall at 110 + 50 = 160 and 110 + 120 + 30 = 260. A hidden item takes
// neither width nor spacing, which leaves 150 + 50 = 200. In the top column the first middle is
// 300 - 10 - 25 = 265 and the second 300 - 10 - 50 - 5 - 15 = 220.
INSTANTIATE_TEST_SUITE_P(Examples, LayoutTest, testing::Values(
    LayoutCase{"row centred", true, {400.f, 100.f}, kCentre, {}, 20.f,
               {{100.f, 10.f}, {60.f, 10.f}}, {0.5f, 0.5f}, {{160.f, 50.f}, {260.f, 50.f}}},
    LayoutCase{"row with a hidden item", true, {400.f, 100.f}, kCentre, {}, 20.f,
               {{100.f, 10.f}, {60.f, 10.f, false}}, {0.5f, 0.5f}, {{200.f, 50.f}, {-1.f, -1.f}}},
    LayoutCase{"row of one ignores spacing", true, {400.f, 100.f}, kCentre, {}, 50.f,
               {{100.f, 10.f}}, {0.f, 0.f}, {{150.f, 50.f}}},
    LayoutCase{"row left and top", true, {400.f, 100.f}, 1 | 8, {5.f, 10.f, 0.f, 0.f}, 0.f,
               {{100.f, 20.f}}, {0.5f, 0.5f}, {{55.f, 80.f}}},
    LayoutCase{"column top with margin", false, {200.f, 300.f}, 4 | 8, {0.f, 10.f, 0.f, 0.f}, 5.f,
               {{10.f, 50.f}, {10.f, 30.f}}, {0.5f, 0.5f}, {{100.f, 265.f}, {100.f, 220.f}}},
    LayoutCase{"column left with margin", false, {200.f, 300.f}, 1 | 8, {12.f, 0.f, 0.f, 0.f}, 0.f,
               {{10.f, 50.f}}, {0.f, 0.f}, {{12.f, 300.f}}},
    LayoutCase{"alignment 8 leaves horizontal unset: centred", true, {400.f, 100.f}, 8, {}, 0.f,
               {{100.f, 20.f}}, {0.5f, 0.5f}, {{200.f, 90.f}}}),
    casenames::ByMember(&LayoutCase::what));

class PlacementTest : public testing::SceneFixture {};

TEST_F(PlacementTest, AlignPinsTheNodeInsideItsParentForAnyAnchor) {
    pond::Node* parent = addNode();
    parent->setContentSize({1136.f, 640.f});
    pond::Node* node = pond::Node::create();
    node->setContentSize({100.f, 40.f});
    auto* align = ui::Align::create();
    align->setHorizontal(AlignmentHorizontal::RIGHT);
    align->setVertical(AlignmentVertical::TOP);
    align->setOffset({20.f, 10.f});
    node->addComponent(align);
    parent->addChild(node);   // aligns on entering
    // x is 1136 - 20 - 100 = 1016 and y is 640 - 10 - 40 = 590, the node's bottom left corner.
    EXPECT_TRUE(testing::Near(node->getPosition(), {1016.f, 590.f}));
    node->setAnchorPoint({0.5f, 0.5f});
    // With the anchor in the middle the position grows by half the size, 50 and 20, and the node
    // covers the same place.
    align->align();
    EXPECT_TRUE(testing::Near(node->getPosition(), {1066.f, 610.f}));
}

TEST_F(PlacementTest, LerpCallsBackWithTheInterpolatedValue) {
    std::vector<float> values;
    addNode()->runAction(ui::Lerp::create(0.f, 10.f, [&](float v) { values.push_back(v); }, 2.f));
    advance(1.f);
    // Runs far past the 2 s, yet the end value comes once and is not exceeded.
    advance(5.f);
    EXPECT_EQ(values, (std::vector<float>{5.f, 10.f}));
}

} // namespace
