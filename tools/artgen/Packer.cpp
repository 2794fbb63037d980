#include "Packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artgen {

namespace {

// Tallest first, then widest, then input order: shelves fill with pictures of like height.
std::vector<std::size_t> packingOrder(std::span<const PackSize> sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    return order;
}

// Shelf packing within a given texture width; nullopt when it needs more than maxSide rows.
std::optional<PackLayout> packAtWidth(std::span<const PackSize> sizes,
                                      const std::vector<std::size_t>& order, int width,
                                      int padding, int maxSide) {
    PackLayout layout;
    layout.places.resize(sizes.size());
    int x = padding, y = padding, shelfHeight = 0, right = padding;
    for (const std::size_t i : order) {
        const PackSize size = sizes[i];
        if (x + size.width + padding > width) {   // start a new shelf
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        layout.places[i] = {x, y};
        x += size.width + padding;
        right = std::max(right, x);
        shelfHeight = std::max(shelfHeight, size.height);
        if (y + shelfHeight + padding > maxSide) return std::nullopt;
    }
    layout.width = right;   // the widest shelf, which may fall short of `width`
    layout.height = y + shelfHeight + padding;
    return layout;
}

} // namespace

std::optional<PackLayout> packShelves(std::span<const PackSize> sizes, int padding, int maxSide) {
    long long area = 0;
    int widest = 0;
    for (const PackSize& size : sizes) {
        if (size.width <= 0 || size.height <= 0) return std::nullopt;
        area += static_cast<long long>(size.width + padding) * (size.height + padding);
        widest = std::max(widest, size.width);
    }
    const int narrowest = widest + 2 * padding;
    if (narrowest > maxSide) return std::nullopt;
    const auto order = packingOrder(sizes);
    std::optional<PackLayout> best;
    // From a square guess up to the widest texture allowed, in steps of about 1/16.
    int width = std::max(narrowest, static_cast<int>(std::sqrt(static_cast<double>(area))));
    width = std::min(width, maxSide);
    for (;; width = std::min(maxSide, width + std::max(8, width / 16))) {
        auto layout = packAtWidth(sizes, order, width, padding, maxSide);
        if (layout) {
            const long long layoutArea = static_cast<long long>(layout->width) * layout->height;
            if (!best || layoutArea < static_cast<long long>(best->width) * best->height) {
                best = std::move(layout);
            }
        }
        if (width == maxSide) break;
    }
    return best;
}

} // namespace artgen
