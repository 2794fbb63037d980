// Holds screenshots against reference pictures kept small, and names every screen that moved:
//
//   shotcompare --shots DIR --references DIR [--diffs DIR] [--update]
//
// Both folders hold SIZE/LANG/SCREEN.png. Each screenshot is shrunk to a quarter of its width
// and height (the mean of every 4 x 4 block) and compared with its reference pixel by pixel: a
// pixel differs when one of its colour channels is more than kPixelTolerance apart, and a screen has
// moved when more than kMovedShare of its pixels differ. A moved screen is named on stderr with
// its share, and its reduced shot and a picture of the differing pixels go to the diffs folder.
// A screenshot without a reference, and a reference without a screenshot, fail too. --update
// writes the reduced screenshots as the new references instead (and drops references whose
// screens are gone). Exit status: 0 all alike (or updated), 1 some screen moved, 2 bad use.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kReduction = 4;
constexpr int kPixelTolerance = 40;   // of 255, in any channel of the reduced picture
constexpr double kMovedShare = 0.004; // of the reduced picture's pixels

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Options {
    fs::path shots;
    fs::path references;
    fs::path diffs;
    bool update = false;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--shots" && hasValue)
            options.shots = argv[++i];
        else if (arg == "--references" && hasValue)
            options.references = argv[++i];
        else if (arg == "--diffs" && hasValue)
            options.diffs = argv[++i];
        else if (arg == "--update")
            options.update = true;
        else
            return false;
    }
    return !options.shots.empty() && !options.references.empty();
}

Surface Load(const fs::path& file) {
    Surface surface(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(surface.get());
    return surface;
}

// A packed pixel's channels (alpha is undefined in an opaque picture and left out of comparing).
struct Channels {
    int a, r, g, b;
};

Channels Split(std::uint32_t pixel) {
    return {int(pixel >> 24), int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF),
            int(pixel & 0xFF)};
}

std::uint32_t* Row(cairo_surface_t* surface, int y) {
    unsigned char* const data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
}

// The mean of every kReduction x kReduction block: a picture a quarter as wide and as high.
Surface Reduce(cairo_surface_t* shot) {
    const int width = cairo_image_surface_get_width(shot) / kReduction;
    const int height = cairo_image_surface_get_height(shot) / kReduction;
    // Screens are opaque: the reference keeps no alpha channel, which makes it smaller.
    Surface small(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_surface_flush(small.get());
    for (int y = 0; y < height; ++y) {
        std::uint32_t* const out = Row(small.get(), y);
        for (int x = 0; x < width; ++x) {
            int sum[4] = {0, 0, 0, 0}; // alpha, red, green, blue
            for (int dy = 0; dy < kReduction; ++dy) {
                const std::uint32_t* const in = Row(shot, y * kReduction + dy);
                for (int dx = 0; dx < kReduction; ++dx) {
                    const Channels c = Split(in[x * kReduction + dx]);
                    sum[0] += c.a, sum[1] += c.r, sum[2] += c.g, sum[3] += c.b;
                }
            }
            constexpr int n = kReduction * kReduction;
            out[x] = 0xFF000000u | std::uint32_t(sum[1] / n) << 16 |
                     std::uint32_t(sum[2] / n) << 8 | std::uint32_t(sum[3] / n);
        }
    }
    cairo_surface_mark_dirty(small.get());
    return small;
}

struct Comparison {
    double movedShare = 1.0; // all of it when the sizes differ
    Surface differences;     // white where alike, red where a pixel differs
};

Comparison Compare(cairo_surface_t* shot, cairo_surface_t* reference) {
    Comparison result;
    const int width = cairo_image_surface_get_width(shot);
    const int height = cairo_image_surface_get_height(shot);
    if (width != cairo_image_surface_get_width(reference) ||
        height != cairo_image_surface_get_height(reference) || width * height == 0)
        return result;
    result.differences.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_surface_flush(result.differences.get());
    long moved = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* const a = Row(shot, y);
        const std::uint32_t* const b = Row(reference, y);
        std::uint32_t* const out = Row(result.differences.get(), y);
        for (int x = 0; x < width; ++x) {
            const Channels p = Split(a[x]), q = Split(b[x]);
            const int apart =
                std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            const bool differs = apart > kPixelTolerance;
            moved += differs;
            out[x] = differs ? 0xFFFF0000u : 0xFFFFFFFFu;
        }
    }
    cairo_surface_mark_dirty(result.differences.get());
    result.movedShare = double(moved) / double(width * height);
    return result;
}

bool Save(cairo_surface_t* surface, const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Every SIZE/LANG/SCREEN.png under `dir`, as that relative path.
std::set<fs::path> Pictures(const fs::path& dir) {
    std::set<fs::path> pictures;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".png") continue;
        const fs::path relative = fs::relative(it->path(), dir);
        if (std::distance(relative.begin(), relative.end()) == 3) pictures.insert(relative);
    }
    return pictures;
}

// "16_results at 1136x640 in ja" for "1136x640/ja/16_results.png".
std::string Name(const fs::path& relative) {
    auto part = relative.begin();
    const std::string size = (part++)->string();
    const std::string lang = (part++)->string();
    return part->stem().string() + " at " + size + " in " + lang;
}

int Update(const Options& options, const std::set<fs::path>& shots,
           const std::set<fs::path>& references) {
    int failures = 0;
    for (const fs::path& relative : shots) {
        Surface shot = Load(options.shots / relative);
        if (!shot || !Save(Reduce(shot.get()).get(), options.references / relative)) {
            std::fprintf(stderr, "shotcompare: cannot make the reference of %s\n",
                         Name(relative).c_str());
            ++failures;
        }
    }
    for (const fs::path& relative : references)
        if (!shots.count(relative)) fs::remove(options.references / relative);
    std::printf("shotcompare: %zu references written to %s\n", shots.size(),
                options.references.c_str());
    return failures == 0 ? 0 : 1;
}

int Check(const Options& options, const std::set<fs::path>& shots,
          const std::set<fs::path>& references) {
    int moved = 0;
    for (const fs::path& relative : references)
        if (!shots.count(relative)) {
            std::fprintf(stderr, "golden: %s has a reference but no screenshot\n",
                         Name(relative).c_str());
            ++moved;
        }
    for (const fs::path& relative : shots) {
        if (!references.count(relative)) {
            std::fprintf(stderr, "golden: %s has no reference picture\n", Name(relative).c_str());
            ++moved;
            continue;
        }
        Surface shot = Load(options.shots / relative);
        Surface reference = Load(options.references / relative);
        if (!shot || !reference) {
            std::fprintf(stderr, "golden: %s cannot be read\n", Name(relative).c_str());
            ++moved;
            continue;
        }
        Surface small = Reduce(shot.get());
        const Comparison comparison = Compare(small.get(), reference.get());
        if (comparison.movedShare <= kMovedShare) continue;
        ++moved;
        std::fprintf(stderr, "golden: %s moved: %.2f%% of its pixels differ (at most %.2f%%)\n",
                     Name(relative).c_str(), 100.0 * comparison.movedShare, 100.0 * kMovedShare);
        if (options.diffs.empty()) continue;
        const fs::path base = options.diffs / relative.parent_path() / relative.stem();
        Save(small.get(), base.string() + ".shot.png");
        if (comparison.differences)
            Save(comparison.differences.get(), base.string() + ".differences.png");
    }
    if (moved == 0) {
        std::printf("golden: all %zu screens match their references\n", shots.size());
        return 0;
    }
    std::fprintf(stderr, "golden: %d of %zu screens moved; if the new look is meant, make the "
                         "references anew (scripts/golden --update), look at them and commit "
                         "tests/golden\n",
                 moved, shots.size());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: shotcompare --shots DIR --references DIR [--diffs DIR] "
                             "[--update]\n");
        return 2;
    }
    const std::set<fs::path> shots = Pictures(options.shots);
    if (shots.empty()) {
        std::fprintf(stderr, "shotcompare: no screenshots under %s\n", options.shots.c_str());
        return 2;
    }
    const std::set<fs::path> references = Pictures(options.references);
    return options.update ? Update(options, shots, references) : Check(options, shots, references);
}
