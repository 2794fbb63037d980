/*
 * Combines named pictures into sheet textures with a plist of their positions, and saves
 * standalone pictures as they are. writeSheets checks the sheet names, then runs writeSheet for
 * each sheet in parallel; that sorts and checks the frames, packs their sizes, copies the pixels
 * and writes both files. Problems are reported by throwing Failure.
 */
#include "SheetWriter.h"

#include "Output.h"
#include "Packer.h"

#include <pond/formats/SpriteSheetPlist.h>

#include <algorithm>
#include <future>
#include <set>

namespace artgen {

namespace {

// Names are joined to the output directory, so a slash or a dot entry would lead to another place.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// Checks as well as measures. The null test must come first, because the cairo calls after it need
// a surface.
PackSize sizeOf(const Frame& frame, const std::string& sheet) {
    cairo_surface_t* const image = frame.image.get();
    if (!image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_width(image) < 1 || cairo_image_surface_get_height(image) < 1) {
        throw Failure("sheet \"" + sheet + "\": frame \"" + frame.name + "\" has no picture");
    }
    return {cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
}

// The frames of a sheet sorted by name, checked for empty and duplicate names.
std::vector<const Frame*> sortedFrames(const SheetArt& art) {
    // Points into the art's own frames without copying pictures, so the art must outlive the
    // result.
    std::vector<const Frame*> frames;
    for (const Frame& frame : art.frames) frames.push_back(&frame);
    std::sort(frames.begin(), frames.end(),
              [](const Frame* a, const Frame* b) { return a->name < b->name; });
    if (frames.empty()) throw Failure("sheet \"" + art.sheet + "\" has no frames");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i]->name.empty()) throw Failure("sheet \"" + art.sheet + "\": unnamed frame");
        // Sorting has put equal names side by side, so comparing neighbours finds any duplicate.
        if (i > 0 && frames[i]->name == frames[i - 1]->name) {
            throw Failure("sheet \"" + art.sheet + "\": frame \"" + frames[i]->name +
                          "\" drawn twice");
        }
    }
    return frames;
}

void writeSheet(const std::filesystem::path& dir, const SheetArt& art) {
    const std::vector<const Frame*> frames = sortedFrames(art);
    std::vector<PackSize> sizes;
    for (const Frame* frame : frames) sizes.push_back(sizeOf(*frame, art.sheet));
    // frames, sizes and layout->places share one index. A single 10x10 picture with padding 2
    // lands at (2, 2) in a 14x14 texture.
    const auto layout = packShelves(sizes, kSheetPadding, kMaxSheetSide);
    if (!layout) {
        throw Failure("sheet \"" + art.sheet + "\" does not fit into " +
                      std::to_string(kMaxSheetSide) + "x" + std::to_string(kMaxSheetSide));
    }
    Surface texture = makeImage(layout->width, layout->height);
    cairo_t* const cr = cairo_create(texture.get());
    // Copies colour and alpha unchanged instead of blending them with the texture.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    pond::formats::SpriteSheet sheet{art.sheet + ".png", layout->width, layout->height, {}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PackPlace place = layout->places[i];
        const PackSize size = sizes[i];
        cairo_set_source_surface(cr, frames[i]->image.get(), place.x, place.y);
        cairo_rectangle(cr, place.x, place.y, size.width, size.height);
        cairo_fill(cr);
        // Pictures are neither turned nor cropped, so the same size serves for both pairs.
        sheet.frames.push_back({frames[i]->name, place.x, place.y, size.width, size.height, false,
                                0.f, 0.f, size.width, size.height});
    }
    cairo_destroy(cr);
    writePng(dir / (art.sheet + ".png"), texture.get());
    writeFile(dir / (art.sheet + ".plist"), pond::formats::writeSpriteSheetPlist(sheet));
}

} // namespace

void writeSheets(const std::filesystem::path& dir, const std::vector<SheetArt>& sheets) {
    std::set<std::string> names;
    // Names are checked before any work starts, so a bad one leaves no files behind, and distinct
    // names keep the parallel tasks on separate files.
    for (const SheetArt& art : sheets) {
        if (!isPlainFileName(art.sheet)) throw Failure("a sheet has the bad name \"" + art.sheet + "\"");
        if (!names.insert(art.sheet).second) throw Failure("sheet \"" + art.sheet + "\" drawn twice");
    }
    // Each sheet is packed and compressed on its own, so they are written at once.
    std::vector<std::future<void>> written;
    for (const SheetArt& art : sheets)
        written.push_back(std::async(std::launch::async, [&dir, &art] { writeSheet(dir, art); }));
    // Rethrows a task's failure. The remaining futures still wait for their tasks when destroyed,
    // so the captured references stay valid.
    for (auto& sheet : written) sheet.get();
}

// Checks and writes go image by image, so those before a bad one have already been written.
void writeStandaloneImages(const std::filesystem::path& dir, const std::vector<Frame>& images) {
    std::set<std::string> names;
    for (const Frame& image : images) {
        if (!isPlainFileName(image.name) || !image.name.ends_with(".png")) {
            throw Failure("a standalone image has the bad name \"" + image.name + "\"");
        }
        if (!names.insert(image.name).second) {
            throw Failure("standalone image \"" + image.name + "\" drawn twice");
        }
        // Called for its check alone; the size is not needed.
        sizeOf(image, "standalone");
        writePng(dir / image.name, image.image.get());
    }
}

} // namespace artgen
