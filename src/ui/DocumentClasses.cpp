/*
 * Maps the JSON keys of scene documents onto setters of engine and game classes, so that a file
 * can be turned into a node tree. The table functions return the properties of one class or, for
 * the layouts, of a template's argument; `registerAll` ties them to class names and parent names
 * in the reflection database. `LoadDocument` makes sure that has happened before it hands a file
 * to the scene loader. A `property` entry names a setter directly, while a `custom` entry runs a
 * lambda over the raw JSON, for instance where one value needs several calls, a nested build or a
 * text lookup.
 */
#include "ui/DocumentClasses.h"

#include "documents/SceneDocument.h"
#include "l10n/Fonts.h"
#include "l10n/LocalizationManager.h"
#include "reflect/Reflection.h"
#include "ui/Button.h"
#include "ui/ButtonTouchEffect.h"
#include "ui/Layouts.h"
#include "ui/PerkButtonController.h"
#include "ui/TouchBlocker.h"

#include <pond/render/Label.h>
#include <pond/ui/Button.h>
#include <pond/ui/LoadingBar.h>
#include <pond/ui/ScrollView.h>
#include <pond/ui/Slider.h>
#include <pond/ui/Widget.h>
#include <pond/render/Scale9Sprite.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Scene.h>

#include <algorithm>

namespace reflect {

namespace {

using serialization::JsonDeserializer;
using Json = rapidjson::Value;

// A document's outline width is capped like the engine caps a shadow's blur: a huge one would
// overflow the label's size arithmetic.
constexpr int kMaxOutlinePixels = 32;

// "$key" is a key of the current language's table; anything else is the text itself.
std::string localised(const std::string& text, bool resource) {
    // "$reward" is looked up as the key "reward", while "Reward" comes back unchanged. The empty
    // test comes first so that an empty string is returned as it is. There is no escape, so
    // literal text cannot begin with a dollar sign.
    if (text.empty() || text[0] != '$') return text;
    const std::string key = text.substr(1);
    // `resource` chooses the table: font paths go through `l10n::res`, label text through the
    // localization manager.
    return resource ? l10n::res(key.c_str()) : l10n::LocalizationManager::instance().getString(key.c_str());
}

std::string stringOf(const Json& value) { return JsonDeserializer<std::string>::deserialize(value); }

// Keys of pond::Node itself; sprites, labels and widgets name it as their parent in `registerAll`
// instead of repeating these entries.
std::vector<Property*> nodeProperties() {
    using pond::Node;
    // The casts on `setScale` and `setPosition` each pick one overload; a bare pointer to an
    // overloaded member would be ambiguous.
    return {
        property<Node>("opacityModifyRGB", &Node::setOpacityModifyRGB),
        property<Node>("opacity", &Node::setOpacity),
        property<Node>("zOrder", &Node::setLocalZOrder),
        custom<Node>("components",
                     [](Node* node, const Json& value) {
                         // The objects are built from the nested JSON and handed over one at a
                         // time with their class. One that is no component converts to null and is
                         // passed over.
                         serialization::ForEachObject(
                             value, [node](pond::Ref* object, const BasicClass& made) {
                                 if (pond::Component* component = made.asComponent(object))
                                     node->addComponent(component);
                             });
                     }),
        property<Node>("visible", &Node::setVisible),
        property<Node>("name", &Node::setName),
        property<Node>("scale", static_cast<void (Node::*)(float)>(&Node::setScale)),
        custom<Node>("children",
                     [](Node* node, const Json& value) {
                         // Size() may only be asked of a JSON array, hence the test. The
                         // reservation just spares the child list from growing step by step and
                         // does not decide which children are added.
                         if (value.IsArray()) node->reserveChildren(value.Size());
                         serialization::ForEachObject(
                             value, [node](pond::Ref* object, const BasicClass& made) {
                                 // An object that is not a node, such as a component listed here,
                                 // converts to null and is not added.
                                 if (Node* child = made.asNode(object)) node->addChild(child);
                             });
                     }),
        property<Node>("tag", &Node::setTag),
        property<Node>("cascadeOpacityEnabled", &Node::setCascadeOpacityEnabled),
        property<Node>("anchorPoint", &Node::setAnchorPoint),
        property<Node>("scaleY", &Node::setScaleY),
        property<Node>("scaleX", &Node::setScaleX),
        property<Node>("position",
                       static_cast<void (Node::*)(const pond::Vec2&)>(&Node::setPosition)),
        property<Node>("normalizedPosition", &Node::setNormalizedPosition),
        custom<Node>("blockTouches",
                     [](Node* node, const Json& value) {
                         // Only a JSON true adds the blocker; false or a value of another type
                         // leaves the node as it is. IsBool has to come first, because GetBool may
                         // only be called on a boolean.
                         if (value.IsBool() && value.GetBool())
                             node->addComponent(ui::TouchBlocker::create());
                     }),
        property<Node>("rotation", &Node::setRotation),
        property<Node>("color", &Node::setColor),
        property<Node>("contentSize", &Node::setContentSize),
    };
}

std::vector<Property*> componentProperties() {
    using pond::Component;
    return {property<Component>("name", &Component::setName),
            property<Component>("enabled", &Component::setEnabled)};
}

// One table serves both layouts. The setters live in LayoutBase, which is not registered itself,
// so the template takes them through the concrete `Layout` that is. A key added here appears in
// rows and columns alike.
template <class Layout>
std::vector<Property*> layoutProperties() {
    return {
        property<Layout>("margin", &Layout::setMargin),
        property<Layout>("halign", &Layout::setHorizontalAlignment),
        property<Layout>("alignment", &Layout::setAlignment),
        property<Layout>("valign", &Layout::setVerticalAlignment),
        custom<Layout>("items", [](Layout* layout, const Json& value) {
            // The layout gets its items as one finished list and adds them to its owner when it is
            // attached. Listing the same JSON under the node's "children" as well would build a
            // second set of nodes.
            layout->setItems(JsonDeserializer<pond::RefVector<pond::Node>>::deserialize(value));
        }),
        property<Layout>("spacing", &Layout::setSpacing),
    };
}

std::vector<Property*> labelProperties() {
    using pond::Label;
    return {
        property<Label>("overflow", &Label::setOverflow),
        property<Label>("maxLineWidth", &Label::setMaxLineWidth),
        custom<Label>("dimensions", [](Label* label, const Json& value) {
            // `setDimensions` wants two numbers, so the size is read as one JSON value and then
            // split.
            const pond::Size size = JsonDeserializer<pond::Size>::deserialize(value);
            label->setDimensions(size.width, size.height);
        }),
        property<Label>("verticalAlignment", &Label::setVerticalAlignment),
        custom<Label>("width", [](Label* label, const Json& value) {
            label->setWidth(JsonDeserializer<float>::deserialize(value));
        }),
        property<Label>("horizontalAlignment", &Label::setHorizontalAlignment),
        custom<Label>("height", [](Label* label, const Json& value) {
            label->setHeight(JsonDeserializer<float>::deserialize(value));
        }),
        custom<Label>("string", [](Label* label, const Json& value) {
            // The key is resolved here, once, while the document is built. The label receives
            // plain text and keeps no link to the key, so a later change of language needs the
            // string set again.
            label->setString(localised(stringOf(value), false));
        }),
        custom<Label>("shadow", [](Label* label, const Json& value) {
            // The blur radius counts only when it is a JSON integer: 3 gives 3, whereas 2.5 or a
            // value that is not a number gives 0.
            const Json& radius = serialization::MemberOrNull(value, "radius");
            label->enableShadow(JsonDeserializer<pond::Color4B>::deserialize(serialization::MemberOrNull(value, "color")),
                                JsonDeserializer<pond::Size>::deserialize(serialization::MemberOrNull(value, "offset")),
                                radius.IsInt() ? radius.GetInt() : 0);
        }),
        custom<Label>("ttfConfig", [](Label* label, const Json& value) {
            pond::TTFConfig config = JsonDeserializer<pond::TTFConfig>::deserialize(value);
            // A path starting with a dollar sign is looked up as a resource, so each language can
            // name its own font file. This has to precede `WithLatinFace`, which is given the
            // finished configuration.
            if (!config.fontFilePath.empty()) config.fontFilePath = localised(config.fontFilePath, true);
            label->setTTFConfig(l10n::WithLatinFace(config));
            // The outline is nested inside "ttfConfig" in the document but needs a call of its own
            // after the font is set. Without an outline object the lambda ends here and the label
            // has just its font.
            const Json& outline = serialization::MemberOrNull(value, "outline");
            if (!outline.IsObject()) return;
            const Json& size = serialization::MemberOrNull(outline, "size");
            // A size of 2 stays 2, 100 becomes 32 and -4 becomes 0. Anything but an integer also
            // gives 0, and the call is still made with that width.
            label->enableOutline(JsonDeserializer<pond::Color4B>::deserialize(serialization::MemberOrNull(outline, "color")),
                                 size.IsInt() ? std::clamp(size.GetInt(), 0, kMaxOutlinePixels) : 0);
        }),
    };
}

std::vector<Property*> scale9Properties() {
    using pond::ui::Scale9Sprite;
    return {custom<Scale9Sprite>("spriteFrame", [](Scale9Sprite* sprite, const Json& value) {
        const std::string name = stringOf(serialization::MemberOrNull(value, "name"));
        // The frame is found by name in the cache, so the sheet holding it must be loaded before
        // the document is built.
        sprite->setSpriteFrame(pond::SpriteFrameCache::getInstance().getSpriteFrameByName(name), pond::Rect{});
        // Set after the frame, so that the size written in the document is the one that stands,
        // whatever the frame change does to it.
        sprite->setContentSize(JsonDeserializer<pond::Size>::deserialize(serialization::MemberOrNull(value, "size")));
    })};
}

std::vector<Property*> spriteProperties() {
    using pond::Sprite;
    return {
        custom<Sprite>("spriteFrame", [](Sprite* sprite, const Json& value) {
            sprite->setSpriteFrame(stringOf(value));
        }),
        custom<Sprite>("texture", [](Sprite* sprite, const Json& value) {
            sprite->setTexture(stringOf(value));
        }),
    };
}

std::vector<Property*> widgetProperties() {
    return {property<pond::ui::Widget>("touchEnabled", &pond::ui::Widget::setTouchEnabled)};
}

std::vector<Property*> engineButtonProperties() {
    using pond::ui::Button;
    // These two keys carry the setters' full names, unlike the slider's "scale9Enabled". Documents
    // have to spell them exactly so, and renaming a key here means changing every document that
    // uses it.
    return {property<Button>("setCapInsets", &Button::setCapInsets),
            property<Button>("setScale9Enabled", &Button::setScale9Enabled)};
}

std::vector<Property*> sliderProperties() {
    using pond::ui::Slider;
    // The texture loaders are called with the name alone, so any further parameter keeps its
    // default. A bare member pointer could not do that, which is why these entries are lambdas.
    return {
        property<Slider>("scale9Enabled", &Slider::setScale9Enabled),
        custom<Slider>("slidBallTextureNormal", [](Slider* slider, const Json& value) {
            slider->loadSlidBallTextureNormal(stringOf(value));
        }),
        custom<Slider>("progressBarTexture", [](Slider* slider, const Json& value) {
            slider->loadProgressBarTexture(stringOf(value));
        }),
        custom<Slider>("barTexture", [](Slider* slider, const Json& value) {
            slider->loadBarTexture(stringOf(value));
        }),
    };
}

std::vector<Property*> loadingBarProperties() {
    using pond::ui::LoadingBar;
    // The percentage goes straight to the setter, while the texture name is read as a string
    // first.
    return {property<LoadingBar>("percent", &LoadingBar::setPercent),
            custom<LoadingBar>("texture", [](LoadingBar* bar, const Json& value) {
                bar->loadTexture(stringOf(value));
            })};
}

std::vector<Property*> buttonProperties() {
    return {property<ui::Button>("disabledImage", &ui::Button::setDisabledImage),
            property<ui::Button>("pressedImage", &ui::Button::setPressedImage),
            property<ui::Button>("normalImage", &ui::Button::setNormalImage)};
}

std::vector<Property*> scrollViewProperties() {
    using pond::ui::ScrollView;
    return {property<ScrollView>("scrollBarEnabled", &ScrollView::setScrollBarEnabled),
            property<ScrollView>("direction", &ScrollView::setDirection)};
}

// Fills the database: each call pairs a C++ type with the name documents use for it, the name of
// its parent and its own properties. A null parent marks the top of a hierarchy, of which there
// are two, nodes and components. Parents are given as strings, so the compiler does not notice a
// misspelt one.
void registerAll(Database& database) {
    // Parents come before their children; this is also the order documents are checked in.
    registerClass<pond::Node>(database, "pond::Node", nullptr, nodeProperties());
    // No table is passed, as this class adds no keys of its own; the same goes for the scene and
    // the two button components below.
    registerClass<pond::LayerColor>(database, "pond::LayerColor", "pond::Node");
    registerClass<pond::Component>(database, "pond::Component", nullptr, componentProperties());
    registerClass<ui::ButtonTouchEffect>(database, "ui::ButtonTouchEffect", "pond::Component");
    registerClass<ui::PerkButtonController>(database, "ui::PerkButtonController",
                                            "pond::Component");
    // The parent is pond::Component although the C++ base is LayoutBase; what LayoutBase adds
    // arrives through the template's table.
    registerClass<ui::HorizontalLayout>(database, "ui::HorizontalLayout", "pond::Component",
                                        layoutProperties<ui::HorizontalLayout>());
    registerClass<ui::VerticalLayout>(database, "ui::VerticalLayout", "pond::Component",
                                      layoutProperties<ui::VerticalLayout>());
    registerClass<ui::Align>(database, "ui::Align", "pond::Component",
                             {property<ui::Align>("offset", &ui::Align::setOffset),
                              property<ui::Align>("vertical", &ui::Align::setVertical),
                              property<ui::Align>("horizontal", &ui::Align::setHorizontal)});
    registerClass<pond::ui::Widget>(database, "pond::ui::Widget", "pond::Node", widgetProperties());
    registerClass<pond::ui::Scale9Sprite>(database, "pond::ui::Scale9Sprite", "pond::Node", scale9Properties());
    registerClass<pond::ui::Button>(database, "pond::ui::Button", "pond::ui::Widget", engineButtonProperties());
    registerClass<pond::ui::Slider>(database, "pond::ui::Slider", "pond::ui::Widget", sliderProperties());
    registerClass<pond::ui::LoadingBar>(database, "pond::ui::LoadingBar", "pond::ui::Widget",
                                        loadingBarProperties());
    // The game's button extends the engine's button, so it must stay below that registration and
    // adds only its three images.
    registerClass<ui::Button>(database, "ui::Button", "pond::ui::Button", buttonProperties());
    registerClass<pond::Label>(database, "pond::Label", "pond::Node", labelProperties());
    registerClass<pond::ui::ScrollView>(database, "pond::ui::ScrollView", "pond::ui::Widget",
                                        scrollViewProperties());
    registerClass<pond::Sprite>(database, "pond::Sprite", "pond::Node", spriteProperties());
    registerClass<pond::Scene>(database, "pond::Scene", "pond::Node");
}

} // namespace

} // namespace reflect

namespace ui {

// The local static runs the lambda on the first call only, and the language makes a concurrent
// first call wait until it has finished. The cast to void keeps the otherwise unread variable from
// raising a warning.
void RegisterDocumentClasses() {
    static const bool registered = [] {
        reflect::registerAll(*reflect::Database::instance());
        return true;
    }();
    (void)registered;
}

// Registration comes first so that the class names in the file are known when the loader meets
// them. After the first document it costs only the check of a static.
pond::Node* LoadDocument(const std::string& file) {
    RegisterDocumentClasses();
    return serialization::LoadSceneDocument(file);
}

} // namespace ui
