/*
 * Chooses the font faces of a label and cuts its lines into runs that each use one face. facesFor
 * opens the faces, splitRuns sorts a line's characters with sideOf and measures each stretch
 * through addRun, and metricsOf works out the common baseline that baselineOffset then places runs
 * on. The caller must check that the text face opened before measuring with it.
 */
#include "FontRuns.h"

#include "FontCache.h"
#include "TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace pond::render_detail {

namespace {

enum class Side { Neutral, Text, Latin };

// The CJK test comes before the glyph lookup, so such characters go to the text face even when the
// Latin font has them too.
Side sideOf(char32_t c, const Faces& faces) {
    if (c == U' ' || c == U'\t') return Side::Neutral;
    if (isCjk(c)) return Side::Text;
    return TTF_GlyphIsProvided32(faces.latin.font, static_cast<Uint32>(c)) ? Side::Latin
                                                                           : Side::Text;
}

float measured(_TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return float(w);
}

// The new run starts where the last one ends, so runs must be added from left to right.
void addRun(std::vector<Label::Run>& runs, std::string text, const Face& face) {
    const float x = widthOf(runs);
    const float width = measured(face.font, text);
    runs.push_back({std::move(text), face.file, x, width});
}

} // namespace

Faces facesFor(const TTFConfig& config, int pixelSize, int outline) {
    Faces faces;
    faces.text = {fontFor(config.fontFilePath, pixelSize, outline), config.fontFilePath};
    const std::string& latin = config.latinFontFilePath;
    // Runs are told apart by file name, so a Latin face with the text face's file is left out.
    if (faces.text.font != nullptr && !latin.empty() && latin != config.fontFilePath)
        faces.latin = {fontFor(latin, pixelSize, outline), latin};
    return faces;
}

std::vector<Label::Run> splitRuns(std::string_view line, const Faces& faces) {
    std::vector<Label::Run> runs;
    if (line.empty()) return runs;
    if (!faces.twoFaces()) {
        addRun(runs, std::string(line), faces.text);
        return runs;
    }
    std::string current;
    Side side = Side::Neutral; // of `current`; neutral while it holds only spaces
    // "AB", a space, kana, a space and "C" give three runs: "AB ", the kana with its space, and
    // "C". A line of spaces alone stays neutral and goes to the text face.
    for (std::size_t at = 0; at < line.size();) {
        const CodePoint cp = decode(line, at);
        const Side here = sideOf(cp.value, faces);
        if (here != Side::Neutral && side != Side::Neutral && here != side) {
            addRun(runs, std::move(current), side == Side::Latin ? faces.latin : faces.text);
            // A moved-from string has unspecified contents, so it is cleared before the next run
            // is collected.
            current.clear();
        }
        if (here != Side::Neutral) side = here;
        current += line.substr(at, cp.length);
        at += cp.length;
    }
    addRun(runs, std::move(current), side == Side::Latin ? faces.latin : faces.text);
    return runs;
}

float widthOf(const std::vector<Label::Run>& runs) {
    return runs.empty() ? 0.f : runs.back().x + runs.back().width;
}

LineMetrics metricsOf(const Faces& faces, bool usesText, bool usesLatin) {
    if (!faces.twoFaces() || !usesLatin || !usesText) {
        // When neither face is used, as with empty text, the text face still gives the line a
        // height.
        _TTF_Font* const font = faces.twoFaces() && usesLatin ? faces.latin.font : faces.text.font;
        return {TTF_FontAscent(font), TTF_FontHeight(font), TTF_FontLineSkip(font)};
    }
    // Both faces on one baseline: the line reaches from the higher top to the lower bottom.
    LineMetrics line;
    // The ascent must be set before the loop, because baselineOffset reads it. With ascents 20 and
    // 24 and heights 26 and 28, the first face sits 4 rows down and reaches row 30, the second
    // reaches 28, so the height is 30.
    line.ascent = std::max(TTF_FontAscent(faces.text.font), TTF_FontAscent(faces.latin.font));
    for (_TTF_Font* const font : {faces.text.font, faces.latin.font}) {
        line.height = std::max(line.height, baselineOffset(line, font) + TTF_FontHeight(font));
        line.lineSkip = std::max(line.lineSkip, TTF_FontLineSkip(font));
    }
    // Keeps the rows of neighbouring lines from overlapping when the shared line is taller than
    // either font's own skip.
    line.lineSkip = std::max(line.lineSkip, line.height);
    return line;
}

int baselineOffset(const LineMetrics& line, _TTF_Font* font) {
    return line.ascent - TTF_FontAscent(font);
}

} // namespace pond::render_detail
