#pragma once

#include <string>

struct _TTF_Font;

namespace pond::render_detail {

// Open fonts by (file, pixel size, outline width), shared by every label. A font file is read
// into memory once, on first use, and every font made from it reads from there: laying out or
// drawing text never touches the disk again, and an outlined font is a font of its own, so no
// label ever changes a font another label uses. A font that cannot be opened is reported once
// and stays null.
_TTF_Font* fontFor(const std::string& file, int pixelSize, int outline = 0);

} // namespace pond::render_detail
