#pragma once

#include <cstdint>

// Which renderers are still alive, so a texture never frees its copy on a destroyed renderer
// (SDL frees those itself) even when a new renderer reuses the old address.
namespace pond::render_detail {

std::uint64_t registerRenderer();
void unregisterRenderer(std::uint64_t id);
bool isRendererAlive(std::uint64_t id);

} // namespace pond::render_detail
