// Lays screenshots side by side on one picture, so that a person can look at many at once:
//
//   shotsheet --out SHEET.png [--columns N] [--cell WIDTH] [--crop X,Y,W,H] [--title TEXT]
//             LABEL=PICTURE ...
//
// Each picture is scaled to WIDTH pixels (default 760) in a grid of N columns (default 3) in the
// order given, under its label; the sheet's title heads it. --crop shows only that part of
// every picture (in its pixels, from the top left), to compare one place closely. A picture that
// cannot be read gets a grey cell that says so (and one line on stderr), so one failed shot spoils
// no sheet.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 10;
constexpr int kLabel = 26; // the label's line above each picture
constexpr int kTitle = 40;

struct Crop {
    double x = 0, y = 0, width = 0, height = 0; // no width: the whole picture
};

struct Options {
    std::string out;
    std::string title;
    int columns = 3;
    int cell = 760;
    Crop crop;
    std::vector<std::pair<std::string, std::string>> pictures; // label, file
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--title" && hasValue) {
            options.title = argv[++i];
        } else if ((arg == "--columns" || arg == "--cell") && hasValue) {
            const int value = std::atoi(argv[++i]);
            if (value <= 0 || value > 4096) return false;
            (arg == "--columns" ? options.columns : options.cell) = value;
        } else if (arg == "--crop" && hasValue) {
            Crop& crop = options.crop;
            if (std::sscanf(argv[++i], "%lf,%lf,%lf,%lf", &crop.x, &crop.y, &crop.width,
                            &crop.height) != 4 ||
                crop.width <= 0 || crop.height <= 0)
                return false;
        } else if (const auto equals = arg.find('='); equals != std::string::npos) {
            options.pictures.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
        } else {
            return false;
        }
    }
    return !options.out.empty() && !options.pictures.empty();
}

Surface Read(const std::string& file) {
    Surface picture(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) return picture;
    std::fprintf(stderr, "shotsheet: %s cannot be read as a PNG; its cell stays grey\n",
                 file.c_str());
    return nullptr;
}

// The part of `picture` a cell shows.
Crop Shown(cairo_surface_t* picture, const Crop& crop) {
    if (crop.width > 0) return crop;
    return {0, 0, static_cast<double>(cairo_image_surface_get_width(picture)),
            static_cast<double>(cairo_image_surface_get_height(picture))};
}

// The picture scaled to the cell's width at (x, y), or a grey box of `height` that says why not.
void DrawCell(cairo_t* cr, cairo_surface_t* picture, const Crop& crop, double x, double y,
              int width, int height) {
    if (picture == nullptr) {
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_rectangle(cr, x, y, width, height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, x + 12, y + height / 2.0);
        cairo_show_text(cr, "no picture");
        return;
    }
    const Crop shown = Shown(picture, crop);
    const double scale = width / shown.width;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, shown.height * scale);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, -shown.x, -shown.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The height of the tallest picture at the cell's width, so that every row is the same; a
// 16:9 cell when no picture could be read.
int CellHeight(const std::vector<Surface>& pictures, const Crop& crop, int width) {
    double height = 0;
    for (const Surface& picture : pictures) {
        if (!picture) continue;
        const Crop shown = Shown(picture.get(), crop);
        height = std::max(height, width * shown.height / shown.width);
    }
    if (height <= 0) height = crop.width > 0 ? width * crop.height / crop.width : width * 9.0 / 16;
    return static_cast<int>(std::ceil(height));
}

int Write(const Options& options) {
    std::vector<Surface> pictures;
    for (const auto& [label, file] : options.pictures)
        pictures.push_back(Read(file));
    const int count = static_cast<int>(pictures.size());
    const int columns = std::min(options.columns, count);
    const int rows = (count + columns - 1) / columns;
    const int cellHeight = CellHeight(pictures, options.crop, options.cell);
    const int width = kGap + columns * (options.cell + kGap);
    const int height = kTitle + rows * (kLabel + cellHeight + kGap);
    const Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* const cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_font_size(cr, 24);
    cairo_move_to(cr, kGap, kTitle - 12);
    cairo_show_text(cr, options.title.c_str());
    cairo_set_font_size(cr, 18);
    for (int i = 0; i < count; ++i) {
        const double x = kGap + (i % columns) * (options.cell + kGap);
        const double y = kTitle + (i / columns) * (kLabel + cellHeight + kGap);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, x, y + kLabel - 7);
        cairo_show_text(cr, options.pictures[static_cast<std::size_t>(i)].first.c_str());
        DrawCell(cr, pictures[static_cast<std::size_t>(i)].get(), options.crop, x, y + kLabel,
                 options.cell, cellHeight);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.get(), options.out.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "shotsheet: %s cannot be written\n", options.out.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: shotsheet --out SHEET.png [--columns N] [--cell WIDTH] "
                             "[--crop X,Y,W,H] [--title TEXT] LABEL=PICTURE ...\n");
        return 2;
    }
    return Write(options);
}
