#include "scenes/CourseBackdrop.h"

#include "game/ParallaxLoopNode.h"
#include "scenes/CourseRules.h"

#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/base/RefPtr.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>

#include <algorithm>
#include <array>

namespace scenes {

namespace {

// The meadow keeps the pictures every run has had; the later worlds each have a sheet of
// their own: a sky, far and middle layers and a near layer of two halves.
CourseBackdrop::Look DrawnLook(int look) {
    const std::string n = std::to_string(look);
    return {"world_parallax_" + n + ".plist",
            "sky_" + n + ".png",
            {{{"far_" + n + ".png", "far_" + n + ".png"}, 0.25f},
             {{"mid_" + n + ".png", "mid_" + n + ".png"}, 0.45f},
             {{"near_" + n + ".png", "near_" + n + "_rightpart.png", "near_" + n + ".png",
               "near_" + n + "_rightpart.png"},
              0.75f}}};
}

const std::array<CourseBackdrop::Look, kDrawnWorlds>& Looks() {
    static const std::array<CourseBackdrop::Look, kDrawnWorlds> kLooks = {
        CourseBackdrop::Look{"world_parallax.plist",
                             "01_static.png",
                             {{{"02.png", "02.png"}, 0.25f},
                              {{"03.png", "03.png"}, 0.4f},
                              {{"04.png", "04.png"}, 0.55f},
                              {{"05.png", "05_rightpart.png", "05.png", "05_rightpart.png"},
                               0.75f}}},
        DrawnLook(2), DrawnLook(3), DrawnLook(4), DrawnLook(5), DrawnLook(6)};
    return kLooks;
}

int Clamped(int look) {
    return std::clamp(look, 1, kDrawnWorlds);
}

// Whether the sheet of a look is there to draw from (loaded now if it is not yet).
bool SheetReady(const std::string& sheet) {
    pond::SpriteFrameCache& cache = pond::SpriteFrameCache::getInstance();
    return cache.isSpriteFramesWithFileLoaded(sheet) || cache.addSpriteFramesWithFile(sheet);
}

} // namespace

const CourseBackdrop::Look& CourseBackdrop::LookOf(int look) {
    return Looks()[static_cast<std::size_t>(Clamped(look) - 1)];
}

CourseBackdrop* CourseBackdrop::create(const pond::Size& screen, int look) {
    return pond::create<CourseBackdrop>(screen, look);
}

bool CourseBackdrop::init(const pond::Size& screen, int look) {
    if (!Node::init()) return false;
    screen_ = screen;
    look_ = Clamped(look);
    build(look_);
    return true;
}

// Each layer repeats its pictures until half of it, where it wraps, covers the screen's width;
// the sky covers the whole screen.
game::ParallaxLoopNode* CourseBackdrop::build(int look) {
    if (const auto it = built_.find(look); it != built_.end()) return it->second;
    const Look& pictures = LookOf(look);
    if (!SheetReady(pictures.sheet) && look != 1) {
        pond::logWarning("run backdrop: no sheet " + pictures.sheet + "; world " +
                         std::to_string(look) + " shows the first world's backdrop");
        return built_[look] = build(1);
    }
    game::ParallaxLoopNode* backdrop = game::ParallaxLoopNode::create();
    backdrop->setCascadeOpacityEnabled(true);
    if (pond::Sprite* sky = pond::Sprite::createWithSpriteFrameName(pictures.sky)) {
        sky->setAnchorPoint({0.f, 0.f});
        const pond::Size skySize = sky->getContentSize();
        if (skySize.width > 0.f && skySize.height > 0.f)
            sky->setScale(
                std::max(screen_.width / skySize.width, screen_.height / skySize.height));
        backdrop->addChild(sky);
    }
    for (const Layer& layer : pictures.layers) {
        std::vector<pond::Node*> sprites;
        float width = 0.f;
        while (sprites.empty() || (width > 0.f && width * 0.5f < screen_.width))
            for (const std::string& picture : layer.pictures) {
                sprites.push_back(pond::Sprite::createWithSpriteFrameName(picture));
                width += sprites.back() ? sprites.back()->getContentSize().width : 0.f;
            }
        backdrop->addLayer(sprites, layer.speedFactor, 0.f);
    }
    for (const game::ParallaxLoopNode::Layer& layer : backdrop->getLayers())
        layer.container->setCascadeOpacityEnabled(true);
    backdrop->move(offset_);
    backdrop->setVisible(false);
    addChild(backdrop);
    built_[look] = backdrop;
    if (look == look_) backdrop->setVisible(true);
    return backdrop;
}

game::ParallaxLoopNode* CourseBackdrop::getBackdrop(int look) const {
    const auto it = built_.find(Clamped(look));
    return it == built_.end() ? nullptr : it->second;
}

void CourseBackdrop::move(float offset) {
    offset_ = offset;
    for (const auto& [look, backdrop] : built_) backdrop->move(offset);
}

void CourseBackdrop::advance(float dt, int frogLook, int aheadLook) {
    build(Clamped(aheadLook));
    const int wanted = Clamped(frogLook);
    if (wanted != look_) {
        if (fading_ != nullptr) finishFade(); // a world crossed mid-fade: no half-shown sky
        game::ParallaxLoopNode* next = build(wanted);
        const game::ParallaxLoopNode* shown = getBackdrop(look_);
        look_ = wanted;
        if (next != shown) { // a missing sheet can make two looks one backdrop
            const pond::RefPtr<game::ParallaxLoopNode> kept(next);
            removeChild(next, false); // on top of the shown one
            addChild(next);
            next->setOpacity(0);
            next->setVisible(true);
            fading_ = next;
            fadeTime_ = 0.f;
            return;
        }
    }
    if (fading_ == nullptr) return;
    fadeTime_ += dt;
    const float share = std::min(1.f, fadeTime_ / kFadeSeconds);
    fading_->setOpacity(static_cast<std::uint8_t>(share * 255.f + 0.5f));
    if (share >= 1.f) finishFade();
}

// The faded-in backdrop is the only one shown; the others wait hidden (a later world may wear
// their look again).
void CourseBackdrop::finishFade() {
    fading_->setOpacity(255);
    for (const auto& [look, backdrop] : built_) backdrop->setVisible(backdrop == fading_);
    fading_ = nullptr;
}

} // namespace scenes
