/*
 * Lays the course ahead of the frog from patterns drawn in a tile map. loadMap() comes first, as
 * it fills the pattern library and the heights; layStartingGround() then sets end_, the x where
 * the next pattern begins, and each layNextPattern() picks a name, turns that group's objects into
 * sprites with static colliders and moves end_ on. Laying and measuring both read map objects
 * through readPiece(), which converts them to world coordinates. Patterns are drawn from a pool
 * per level, and a seed makes the draw reproducible.
 */
#include "scenes/Course.h"

#include "game/Collider.h"
#include "game/Physics.h"
#include "game/Profile.h"
#include "l10n/Fonts.h"
#include "l10n/LocalizationManager.h"

#include <pond/base/Log.h>
#include <pond/base/Random.h>
#include <pond/render/Label.h>
#include <pond/render/Scale9Sprite.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/tilemap/TileMapInfo.h>

#include <fmt/printf.h>

#include <algorithm>

namespace scenes {

namespace {

constexpr float kMapTop = 1136.f; // world height of the map's top edge
constexpr float kContentScale = 1.f;

constexpr int kItemDepth = 2; // coins, clocks and crates
constexpr int kFrogHouseDepth = 1;
constexpr int kMarkerDepth = 5; // in front of the course
// On an island too in front of the coins and clocks laid over it, which hid its board and text.
constexpr int kMarkerOnIslandDepth = kItemDepth + 1;

// How far a collider is drawn in from each side. Values are given by position, so the field order
// matters; measureHeights() subtracts the same top value to find the surface.
struct Insets {
    float left, right, top, bottom;
};
constexpr Insets kIslandInsets{0.f, 28.f, 28.f, 28.f};
constexpr Insets kPlatformInsets{0.f, 28.f, 46.f, 28.f};
constexpr Insets kFrogHouseInsets{10.f, 50.f, 70.f, 10.f};
constexpr Insets kCrateInsets{14.f, 21.f, 10.f, 0.f};

void inset(game::Collider* collider, const Insets& by) {
    if (collider) game::CorrectRect(collider, by.left, by.right, by.top, by.bottom);
}

// Stretches a picture to the object's size. A picture that is missing (already reported) keeps
// its box at that size, so the course stays playable where the art is absent.
void scaleTo(pond::Node* node, const pond::Size& size) {
    // A 100 x 50 picture for a 200 x 50 piece gets the scales 2 and 1. An empty picture would mean
    // dividing by zero, so its node takes the size itself.
    const pond::Size own = node->getContentSize();
    if (own.width > 0.f && own.height > 0.f) {
        node->setScale(size.width / own.width, size.height / own.height);
    } else {
        node->setContentSize(size);
        node->setScale(1.f);
    }
}

pond::Sprite* bottomLeftSprite(const std::string& frame) {
    pond::Sprite* sprite = pond::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint({0.f, 0.f});
    return sprite;
}

} // namespace

Course::Course(pond::Node* gameLayer, game::Physics& physics, Listeners listeners)
    : layer_(gameLayer), physics_(physics), listeners_(std::move(listeners)),
      worlds_(LoadWorlds()), openings_(LoadLevelOpenings()), clocks_(LoadClockSpawnSegments()) {}

Course::~Course() = default;

// False when there is no map or it holds no pattern; only the second case is logged here.
bool Course::loadMap(const std::string& file) {
    map_ = pond::TileMapInfo::create(file);
    library_ = map_ ? BuildPatternLibrary(*map_) : PatternLibrary{};
    heights_ = map_ ? measureHeights(*map_) : CourseHeights{};
    if (map_ && library_.empty()) pond::logWarning("level patterns: " + file + " holds no pattern");
    return !library_.empty();
}

// The tops the frog meets: those of the colliders the pieces get when they are laid.
CourseHeights Course::measureHeights(const pond::TileMapInfo& map) const {
    CourseHeights heights;
    for (const pond::TileObjectGroup& group : map.getObjectGroups())
        for (const pond::ValueMap& object : group.objects) {
            Piece piece;
            if (!readPiece(map, object, 0.f, piece)) continue;
            const std::string kind = getTileTypeForID(piece.type);
            const float top = piece.origin.y + piece.size.height;
            const bool house = kind == "platform" &&
                               PlatformPart::TypeOf(piece.type) == PlatformPart::Type::FrogHouse;
            float& pickUp = heights.pickUp;
            float& surface = heights.surface;
            if (kind == "island") // the post stands on an island's picture
                heights.post = std::max(heights.post, top + kPostHeight);
            if (kind == "cake" || kind == "clocks")
                pickUp = std::max(pickUp, top);
            else if (house)
                pickUp = std::max(pickUp, top - kFrogHouseInsets.top);
            else if (kind == "platform")
                surface = std::max(surface, top - kPlatformInsets.top);
            else if (kind == "island") {
                surface = std::max(surface, top - kIslandInsets.top);
                const float ground = top - kIslandInsets.top;
                // surface keeps the highest top, ground the lowest island. 0 stands for no island
                // yet: grounds of 300, 250 and 400 end at 250, where a plain minimum would stay at
                // 0.
                heights.ground = heights.ground > 0.f ? std::min(heights.ground, ground) : ground;
            }
            else if (kind == "box")
                surface = std::max(surface, top - kCrateInsets.top);
        }
    return heights;
}

void Course::releaseMap() {
    map_.reset();
}

void Course::layStartingGround(float frogX) {
    pond::Sprite* ground = pond::Sprite::createWithSpriteFrameName("island_big_1.png");
    const pond::Vec2 position{frogX - 200.f, -200.f};
    addIsland(ground, position);
    end_ = position.x + ground->getContentSize().width * ground->getScaleX();
}

namespace {

// An index below `count` from the generator's own numbers, unbiased and the same with every
// standard library (its distributions are not), so a day's course is one course everywhere.
std::size_t PortableIndex(std::mt19937& engine, const std::size_t count) {
    const auto n = static_cast<std::uint32_t>(count);
    // Cuts off the incomplete last run of remainders. For n = 10, UINT32_MAX % n is 5 and the
    // limit 4294967290, so the six highest values are redrawn and each remainder comes from
    // equally many numbers. A count of 0 would divide by zero; chooseNextPattern() returns before
    // that.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    std::uint32_t x = engine();
    while (x >= limit) x = engine();
    return x % n;
}

} // namespace

// Starts the sequence afresh even when a seed was set before. Without a seed, pond::randomInt
// picks instead.
void Course::usePatternSeed(const std::uint32_t seed) { patternRandom_.emplace(seed); }

std::string Course::chooseNextPattern() {
    const int level = std::min(getWorld(), kHardestLevel);
    // Refilled when it runs out or the level changes, so a pattern drawn from the pool cannot be
    // drawn again before a refill. Worlds past kHardestLevel keep using that level.
    if (pool_.empty() || level != level_) {
        auto entry = library_.find(level);
        // A level without patterns of its own borrows the first entry of the library.
        if (entry == library_.end()) entry = library_.begin();
        if (entry == library_.end()) return {};
        pool_ = entry->second;
        // Must follow the copy into pool_, since startOpening() removes the opening's names from
        // it. A later refill at the same level skips this, so those patterns then join the draw.
        if (level != level_) startOpening(level);
        level_ = level;
    }
    if (!opening_.empty()) {
        std::string name = opening_.front();
        opening_.erase(opening_.begin());
        return name;
    }
    // Still empty here only when the library's own list is empty; neither way of drawing an index
    // works on that.
    if (pool_.empty()) return {};
    const auto index =
        patternRandom_ ? PortableIndex(*patternRandom_, pool_.size())
                       : static_cast<std::size_t>(
                             pond::randomInt(0, static_cast<int>(pool_.size()) - 1));
    std::string name = pool_[index];
    pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(index));
    return name;
}

// The first time the course enters a level, its opening comes first, and the pool leaves the
// opening's patterns out.
void Course::startOpening(int level) {
    // Entering another level drops whatever was left of the previous opening. A level is noted in
    // opened_ even if it has none, and coming back to it brings no opening.
    opening_.clear();
    if (std::find(opened_.begin(), opened_.end(), level) != opened_.end()) return;
    opened_.push_back(level);
    const auto entry = openings_.find(level);
    if (entry == openings_.end()) return;
    opening_ = entry->second;
    std::erase_if(pool_, [this](const std::string& name) {
        return std::find(opening_.begin(), opening_.end(), name) != opening_.end();
    });
}

void Course::layNextPattern() {
    if (map_) loadPattern(*map_, chooseNextPattern());
}

void Course::loadPattern(const pond::TileMapInfo& map, const std::string& name) {
    const pond::TileObjectGroup* group = map.getObjectGroup(name);
    if (group == nullptr) return;
    const float origin = end_;
    // Noted only when the world changes and in the order of laying, so the positions ascend, which
    // getLaidWorldAt() relies on.
    if (laidWorlds_.empty() || laidWorlds_.back().second != getWorld())
        laidWorlds_.emplace_back(origin, getWorld());
    const int world = GetWorldLook(worlds_, getWorld()); // the artwork of the world it is in
    const int best = game::Profile::instance().getValue<int>(game::Profile::BestDistanceKey, 0);
    Marker marker{DistanceToPoints(best), 0.f, kMarkerDepth};
    float extent = 0.f;
    std::vector<PlatformPart> parts;
    for (const pond::ValueMap& object : group->objects) {
        Piece piece;
        if (!readPiece(map, object, origin, piece)) continue;
        const std::string kind = getTileTypeForID(piece.type);
        const float x = piece.origin.x - origin;
        if (kind == "island") {
            // The post moves up onto an island lying under the record's x. With a best distance of
            // 0 it keeps the default height and depth.
            if (best != 0 && piece.origin.x <= marker.x &&
                marker.x <= piece.origin.x + piece.size.width)
                marker = {marker.x, piece.origin.y + piece.size.height, kMarkerOnIslandDepth};
            addIslandPiece(piece, world);
            extent = std::max(extent, x + piece.size.width);
        } else if (kind == "platform") {
            parts.push_back({PlatformPart::TypeOf(piece.type), x, piece.origin.y, piece.size});
            extent = std::max(extent, x + piece.size.width);
        } else if (kind == "cake") {
            addCoin(piece);
        } else if (kind == "clocks") {
            addClock(piece);
        } else if (kind == "box") {
            addCrate(piece);
        }
    }
    buildPlatforms(parts, origin, world);
    // Only islands and platforms count towards the extent. If the furthest ends at 1200, the next
    // pattern begins at origin + 1200 + kPatternGap, even if a coin lies beyond.
    const float length = extent + kPatternGap;
    if (origin < marker.x && marker.x < origin + length)
        layer_->addChild(createBestDistancePlate(marker.x, marker.y), marker.depth);
    end_ = origin + length;
}

int Course::getLaidWorldAt(float x) const {
    int world = std::min(1, static_cast<int>(worlds_.lengths.size())); // the starting ground
    // With the entries (500, 1) and (4000, 2), x = 3999 gives 1 and x = 4000 gives 2. Before the
    // first entry the starting world holds, which is 0 when there are no worlds.
    for (const auto& [origin, laid] : laidWorlds_) {
        if (origin > x) break;
        world = laid;
    }
    return world;
}

bool Course::readPiece(const pond::TileMapInfo& map, const pond::ValueMap& object, float origin,
                       Piece& piece) const {
    const auto number = [&object](const char* key) {
        const auto it = object.find(key);
        return it == object.end() ? 0.f : it->second.asFloat();
    };
    const auto gid = object.find("gid");
    if (gid == object.end()) return false;
    const pond::ValueMap& properties = map.getPropertiesForGID(gid->second.asInt());
    const auto type = properties.find("type");
    if (type == properties.end()) return false;
    piece.type = type->second.asString();
    const float width = number("width") * kContentScale;
    const float height = number("height") * kContentScale;
    // For a map 1000 high, y = 136 and height = 64 give 1136 - (1000 - 200) = 336 as the world y
    // of the piece's bottom edge.
    const float y = number("y") * kContentScale;
    // The parser's y counts up from the map's bottom: this is the editor's bottom edge, seen
    // from a map top at world height 1136.
    piece.origin = {origin + number("x") * kContentScale,
                    kMapTop - (map.getMapHeightInPixels() - (height + y))};
    piece.size = {width, height};
    return !piece.type.empty();
}

void Course::addIsland(pond::Sprite* sprite, const pond::Vec2& position) {
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(position);
    inset(addStaticCollider(sprite, "ground", game::Collider::kName), kIslandInsets);
    layer_->addChild(sprite);
}

game::Collider* Course::addStaticCollider(pond::Node* node, const std::string& type,
                                          const std::string& name) {
    // The collider is made from the node's size, so callers settle scale or content size first. On
    // null nothing is registered or attached, and callers must check before using the result.
    game::Collider* collider = game::Collider::createWithNodeSize(node);
    if (collider == nullptr) return nullptr;
    collider->setType(type);
    collider->setName(name);
    collider->setDynamic(false);
    physics_.addPhysicsObject(collider);
    node->addComponent(collider);
    return collider;
}

void Course::addIslandPiece(const Piece& piece, int world) {
    pond::Sprite* island =
        pond::Sprite::createWithSpriteFrameName(fmt::sprintf("%s_%d.png", piece.type, world));
    scaleTo(island, piece.size);
    addIsland(island, piece.origin);
}

pond::Sprite* Course::takeFreeCoin() {
    for (const auto& coin : coins_) {
        // A coin still in the scene has a parent; one without is free. Its collider is enabled and
        // registered again so that it works at the new place.
        if (coin->getParent() != nullptr) continue;
        if (auto* collider =
                dynamic_cast<game::Collider*>(coin->getComponent(game::Collider::kName))) {
            collider->setEnabled(true);
            physics_.addPhysicsObject(collider);
        }
        return coin.get();
    }
    return nullptr;
}

void Course::addCoin(const Piece& piece) {
    pond::Sprite* coin = takeFreeCoin();
    // Only a new coin gets a component, collider and size; a reused one keeps those and just
    // moves. Since new ones are made only when none is free, coins_ stays as small as the scene
    // allows.
    if (coin == nullptr) {
        coin = bottomLeftSprite("frogbucks_level.png");
        coins_.emplace_back(coin);
        coin->addComponent(game::Frogbucks::create(listeners_.frogbucks));
        scaleTo(coin, piece.size);
        if (auto* collider = addStaticCollider(coin, "collectables", game::Collider::kName))
            collider->setTrigger(true);
    }
    coin->setPosition(piece.origin);
    layer_->addChild(coin, kItemDepth);
}

void Course::addClock(const Piece& piece) {
    // Clocks in the map are only candidate places: clocks_ decides by world x, and a refused one
    // is left out before anything is created.
    if (!clocks_.trySpawn(piece.origin.x)) return;
    pond::Sprite* clock = bottomLeftSprite("clocks_level.png");
    clock->addComponent(game::Clocks::create(listeners_.clocks));
    clock->setPosition(piece.origin);
    scaleTo(clock, piece.size);
    if (auto* collider = addStaticCollider(clock, "collectables", game::Collider::kName))
        collider->setTrigger(true);
    layer_->addChild(clock, kItemDepth);
}

void Course::addCrate(const Piece& piece) {
    pond::Sprite* crate = bottomLeftSprite("crate.png");
    crate->setPosition(piece.origin);
    crate->addComponent(game::Crate::create(listeners_.crate));
    inset(addStaticCollider(crate, "obstacles", game::Collider::kName), kCrateInsets);
    layer_->addChild(crate, kItemDepth);
}

void Course::buildPlatforms(const std::vector<PlatformPart>& parts, float origin, int world) {
    // Each chain holds indexes into parts and becomes one node with a single collider, so no
    // collider edges arise where two pieces meet.
    for (const std::vector<std::size_t>& chain : AssemblePlatforms(parts)) {
        const PlatformPart& start = parts[chain.front()];
        pond::Node* platform = pond::Node::create();
        platform->setAnchorPoint({0.f, 0.f});
        platform->setPosition({origin + start.x, start.y});
        float width = 0.f;
        for (const std::size_t index : chain) {
            const PlatformPart& part = parts[index];
            if (part.type == PlatformPart::Type::FrogHouse) {
                // A house goes on the layer with its own collider and adds nothing to the
                // platform's width.
                addFrogHouse(part, origin);
                continue;
            }
            pond::Sprite* piece = bottomLeftSprite(GetPlatformImage(part.type, world));
            platform->addChild(piece, 0);
            piece->setPosition({part.x - start.x, 0.f});
            scaleTo(piece, part.size);
            width += part.size.width;
        }
        // Set before the collider is made from it; the height is that of the chain's first part.
        platform->setContentSize({width, start.size.height});
        layer_->addChild(platform);
        inset(addStaticCollider(platform, "platform", game::Collider::kName), kPlatformInsets);
    }
}

void Course::addFrogHouse(const PlatformPart& part, float origin) {
    pond::Sprite* house = pond::Sprite::create();
    house->addComponent(game::Frogbox::create(listeners_.frogbox)); // shows the full house
    house->setAnchorPoint({0.f, 0.f});
    // The sprite starts without a picture, so this comes after the component that gives it one;
    // earlier, its size would still be empty.
    scaleTo(house, part.size);
    if (auto* collider = addStaticCollider(house, "collectables", game::Collider::kName)) {
        collider->setTrigger(true);
        inset(collider, kFrogHouseInsets);
    }
    layer_->addChild(house, kFrogHouseDepth);
    house->setPosition({origin + part.x, part.y});
}

pond::Node* Course::createBestDistancePlate(float x, float y) {
    const float height = y + kPostHeight;
    pond::ui::Scale9Sprite* plate =
        pond::ui::Scale9Sprite::createWithSpriteFrameName("prevScore.png");
    // Drawn at twice its size from -height, the plate has its top at +height: 400 spans -400 to
    // 400. That top is y + kPostHeight, which measureHeights() records as post.
    plate->setScale(2.f);
    plate->setAnchorPoint({0.5f, 0.f});
    plate->setPosition({x, -height});
    plate->setContentSize({plate->getOriginalSize().width, height});
    // Two short lines: the post is narrow, and long names of the record wrap on it. They stay
    // inside the frame drawn on the board (130 x 50, its middle 33 below the picture's top).
    pond::Label* caption =
        pond::Label::createWithTTF(l10n::WithLatinFace({l10n::res("fonts.default"), 18.f}),
                                   l10n::tr("best_distance"), pond::TextHAlignment::Center);
    caption->setTextColor({151, 105, 41, 255});
    // In the plate's own units, which its scale doubles. 122 x 44 leaves 4 at each side and 3
    // above and below within the 130 x 50 frame; longer texts shrink to fit.
    caption->setDimensions(122.f, 44.f);
    caption->setOverflow(pond::Label::Overflow::Shrink);
    caption->setAlignment(pond::TextHAlignment::Center, pond::TextVAlignment::Center);
    caption->setPosition({plate->getContentSize().width * 0.5f, height - 33.f});
    plate->addChild(caption);
    return plate;
}

} // namespace scenes
