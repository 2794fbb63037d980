#pragma once

#include "pond/render/Label.h"

#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace pond::render_detail {

// One face of a label at one size.
struct Face {
    _TTF_Font* font = nullptr;
    std::string file;
};

// The faces a label draws in: Latin letters, digits and their punctuation in the Latin face,
// everything else (CJK ideographs, kana, Hangul, full-width forms, and whatever the Latin face
// lacks) in the text face. Without a Latin face of its own the text face draws everything.
struct Faces {
    Face text;
    Face latin; // font null: none

    bool twoFaces() const { return latin.font != nullptr; }
    bool drawsInLatin(const Label::Run& run) const { return twoFaces() && run.font == latin.file; }
    _TTF_Font* fontOf(const Label::Run& run) const {
        return drawsInLatin(run) ? latin.font : text.font;
    }
};

// The faces of `config` at `pixelSize` (outline 0); the text face's font is null when it cannot
// be opened, the Latin face's when it cannot be opened or is the text face itself.
Faces facesFor(const TTFConfig& config, int pixelSize, int outline = 0);

// `line` cut into runs of one face each, measured: x from the line's start, in pixels. Spaces
// go with the run they follow (the one they lead at the line's start). An empty line has none.
std::vector<Label::Run> splitRuns(std::string_view line, const Faces& faces);

// The width of runs laid end to end.
float widthOf(const std::vector<Label::Run>& runs);

// Where lines of the faces in use sit: every run's baseline at `ascent` below the line's top.
struct LineMetrics {
    int ascent = 0;
    int height = 0;   // of one line
    int lineSkip = 0; // from one line's top to the next one's
};
LineMetrics metricsOf(const Faces& faces, bool usesText, bool usesLatin);

// Rows from a line's top to the top of a run drawn in `font`, so that its baseline meets the
// line's.
int baselineOffset(const LineMetrics& line, _TTF_Font* font);

} // namespace pond::render_detail
