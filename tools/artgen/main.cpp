// artgen: draws, synthesises and copies every generated asset of the game.
//
//   artgen --out <assets>            sprite sheets, standalone images and particles into
//                                    <assets>/textures/sd, sounds, music and fonts into
//                                    <assets>/data
//   artgen --contact-sheet <file>    one PNG showing every sheet frame with its name
//   --only <part>[,<part>...]        with --out: only these parts (sheets, images, particles,
//                                    sounds, music, fonts, pieces); by default all of them
//
// The pieces are the tileset pictures of the level patterns, in <assets>/data/Patterns/pieces.
//
// --out and --contact-sheet may be given together. The output is the same, byte for byte, on
// every run.
#include "Art.h"
#include "ContactSheet.h"
#include "Fonts.h"
#include "Music.h"
#include "Output.h"
#include "ParticleEffects.h"
#include "SheetWriter.h"
#include "SoundEffects.h"

#include <csignal>
#include <cstdio>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

const std::set<std::string, std::less<>> kParts{"sheets", "images", "particles", "sounds",
                                                "music",  "fonts",  "pieces"};

struct Options {
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> contactSheet;
    std::set<std::string, std::less<>> parts = kParts;

    bool wants(std::string_view part) const { return out && parts.contains(part); }
};

// "sounds,music" as the set of its parts; nothing when a part is unknown.
std::optional<std::set<std::string, std::less<>>> parseParts(std::string_view list) {
    std::set<std::string, std::less<>> parts;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view part = list.substr(0, comma);
        if (!kParts.contains(part)) return std::nullopt;
        parts.emplace(part);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    if (parts.empty()) return std::nullopt;
    return parts;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        if (arg == "--out") {
            options.out = argv[++i];
        } else if (arg == "--contact-sheet") {
            options.contactSheet = argv[++i];
        } else if (arg == "--only") {
            auto parts = parseParts(argv[++i]);
            if (!parts) return std::nullopt;
            options.parts = std::move(*parts);
        } else {
            return std::nullopt;
        }
    }
    if (!options.out && !options.contactSheet) return std::nullopt;
    return options;
}

void generate(const Options& options) {
    // Sound and music do not wait for the pictures: they run beside them.
    std::future<void> music;
    const std::filesystem::path data = options.out.value_or("") / "data";
    if (options.wants("music"))
        music = std::async(std::launch::async, [sfx = data / "sfx"] { artgen::writeMusic(sfx); });
    if (options.wants("sounds")) artgen::writeSoundEffects(data / "sfx");
    if (options.wants("fonts")) artgen::copyFonts(data / "fonts");
    const std::filesystem::path textures = options.out.value_or("") / "textures" / "sd";
    if (options.wants("sheets") || options.contactSheet) {
        const std::vector<artgen::SheetArt> sheets = artgen::drawSheets();
        if (options.wants("sheets")) artgen::writeSheets(textures, sheets);
        if (options.contactSheet) artgen::writeContactSheet(*options.contactSheet, sheets);
    }
    if (options.wants("images"))
        artgen::writeStandaloneImages(textures, artgen::drawStandaloneImages());
    if (options.wants("particles")) artgen::writeParticles(textures / "particles");
    if (options.wants("pieces"))
        artgen::writeStandaloneImages(data / "Patterns" / "pieces", artgen::drawPatternPieces());
    if (music.valid()) music.get();
}

} // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: artgen [--out ASSETS_DIR [--only PART,...]] [--contact-sheet FILE.png]\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN); // a failing encoder shows up as a write error instead
    try {
        generate(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
