#pragma once

#include <string>

struct _TTF_Font;

namespace pond::render_detail {

// Open fonts by (file, pixel size), shared by every label; a font that cannot be opened is
// reported once and stays null.
_TTF_Font* fontFor(const std::string& file, int pixelSize);

} // namespace pond::render_detail
