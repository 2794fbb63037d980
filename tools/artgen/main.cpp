// artgen: draws, synthesises and copies every generated asset of the game.
//
//   artgen --out <assets>            sprite sheets, standalone images and particles into
//                                    <assets>/textures/sd, sounds, music and fonts into
//                                    <assets>/data
//   artgen --contact-sheet <file>    one PNG showing every sheet frame with its name
//
// Both may be given together. The output is the same, byte for byte, on every run.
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
#include <string_view>

namespace {

struct Options {
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> contactSheet;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        if (arg == "--out") {
            options.out = argv[++i];
        } else if (arg == "--contact-sheet") {
            options.contactSheet = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (!options.out && !options.contactSheet) return std::nullopt;
    return options;
}

void generate(const Options& options) {
    // Sound and music do not wait for the pictures: they run beside them.
    std::future<void> audio;
    if (options.out) {
        const std::filesystem::path sfx = *options.out / "data" / "sfx";
        audio = std::async(std::launch::async, [sfx] { artgen::writeMusic(sfx); });
        artgen::writeSoundEffects(sfx);
        artgen::copyFonts(*options.out / "data" / "fonts");
    }
    const std::vector<artgen::SheetArt> sheets = artgen::drawSheets();
    if (options.out) {
        const std::filesystem::path textures = *options.out / "textures" / "sd";
        artgen::writeSheets(textures, sheets);
        artgen::writeStandaloneImages(textures, artgen::drawStandaloneImages());
        artgen::writeParticles(textures / "particles");
    }
    if (options.contactSheet) artgen::writeContactSheet(*options.contactSheet, sheets);
    if (audio.valid()) audio.get();
}

} // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: artgen [--out ASSETS_DIR] [--contact-sheet FILE.png]\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);   // a failing encoder shows up as a write error instead
    try {
        generate(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
