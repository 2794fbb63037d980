#pragma once

#include "base/Alignment.h"

#include <pond/base/Margin.h>
#include <pond/base/RefVector.h>
#include <pond/scene/Component.h>
#include <pond/scene/Node.h>

namespace ui {

// Common part of the row and column layouts: items added to the owner on attach, laid out when
// the owner enters the running scene (and whenever a screen calls evaluate()).
class LayoutBase : public pond::Component {
public:
    void setSpacing(float spacing) { spacing_ = spacing; }
    void setHorizontalAlignment(AlignmentHorizontal alignment) { horizontal_ = alignment; }
    void setVerticalAlignment(AlignmentVertical alignment) { vertical_ = alignment; }
    void setMargin(const pond::ui::Margin& margin) { margin_ = margin; }
    void setAlignment(int bits);
    void setItems(const pond::RefVector<pond::Node>& items);
    const pond::RefVector<pond::Node>& getItems() const { return items_; }
    virtual void evaluate() = 0;

    void onAdd() override;
    void onEnter() override;

protected:
    float spacing_ = 0.f;
    pond::RefVector<pond::Node> items_;
    AlignmentHorizontal horizontal_ = AlignmentHorizontal::CENTER;
    AlignmentVertical vertical_ = AlignmentVertical::CENTER;
    pond::ui::Margin margin_;
};

// Lays its items out in a row.
class HorizontalLayout : public LayoutBase {
    friend pond::Creator;

public:
    static HorizontalLayout* create();
    void evaluate() override;
};

// Lays its items out in a column, top to bottom.
class VerticalLayout : public LayoutBase {
    friend pond::Creator;

public:
    static VerticalLayout* create();
    void evaluate() override;
};

// Pins its node to an edge or the centre of the parent, inset by an offset.
class Align : public pond::Component {
    friend pond::Creator;

public:
    static Align* create();
    void setHorizontal(AlignmentHorizontal horizontal) { horizontal_ = horizontal; }
    void setVertical(AlignmentVertical vertical) { vertical_ = vertical; }
    void setOffset(const pond::Vec2& offset) { offset_ = offset; }
    pond::Vec2 getOffset() const { return offset_; }
    void align();
    void onEnter() override { align(); }

private:
    AlignmentHorizontal horizontal_ = AlignmentHorizontal::None;
    AlignmentVertical vertical_ = AlignmentVertical::None;
    pond::Vec2 offset_;
};

} // namespace ui
