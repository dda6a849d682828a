/*
 * Command-line tool that generates the game's pictures and sounds under one output folder. It
 * creates the subfolders first, then writes sprites, sounds and icons in turn, each from a list of
 * names or sizes. A failed item is reported on stderr and the run goes on, so one run can show
 * several failures; the exit code is then 1. With a contact sheet requested, the sprite step also
 * keeps its images in memory for tiling at the end.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/AssetNames.h"
#include "assets/ContactSheet.h"
#include "assets/IconArt.h"
#include "assets/PatternMasks.h"
#include "assets/PngFile.h"
#include "assets/SoundArt.h"
#include "assets/SpriteArt.h"
#include "assets/WavFile.h"

namespace {

using namespace bingo::assets;

// Writes one PNG per listed sprite into `dir`, named after the sprite. A non-null `sheet` receives
// the written images in list order, catalogue sprites before layout sprites; a sprite that failed
// is left out of it.
bool writeSprites(const SpriteArt& art, const std::filesystem::path& dir,
                  std::vector<Image>* sheet) {
    bool ok = true;
    auto one = [&](const SpriteSpec& spec) {
        auto image = art.draw(spec.name);
        const std::string path = (dir / (std::string(spec.name) + ".png")).string();
        // The empty case is tested first, so the image is dereferenced only when the name was
        // known.
        if (!image || !writePng(path, *image)) {
            std::fprintf(stderr, "asset_generator: cannot write %s\n", path.c_str());
            ok = false;
            return;
        }
        if (sheet != nullptr) {
            // Moved only after the PNG is written, because the image is left without its pixels
            // for further use.
            sheet->push_back(std::move(*image));
        }
    };
    for (const auto& spec : kCatalogueSprites) {
        one(spec);
    }
    for (const auto& spec : kLayoutSprites) {
        one(spec);
    }
    return ok;
}

// Same scheme as the sprites: one WAV per name, with failures collected in `ok` while the loops
// carry on.
bool writeSounds(const std::filesystem::path& dir) {
    bool ok = true;
    auto one = [&](std::string_view name) {
        const std::string path = (dir / (std::string(name) + ".wav")).string();
        const auto samples = synthesizeSound(name);
        // No samples counts as a failure, so no silent, header-only clip is written for such a
        // name.
        if (samples.empty() || !writeWav(path, samples, kSampleRate)) {
            std::fprintf(stderr, "asset_generator: cannot write %s\n", path.c_str());
            ok = false;
        }
    };
    for (auto name : kEffectSounds) {
        one(name);
    }
    for (auto name : kSndPrizeMask) {
        one(name);
    }
    return ok;
}

// Icons go to three places: `icons` and `web` under the root, and the window icon in the root
// itself. The size is part of the file name except for the window icon; size 64 in the first list
// would give icons/videobingo-64.png.
bool writeIcons(const std::filesystem::path& root) {
    bool ok = true;
    auto one = [&](int size, const std::filesystem::path& path) {
        if (!writePng(path.string(), drawIcon(size))) {
            std::fprintf(stderr, "asset_generator: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    };
    for (int size : kIconSizes) {
        one(size, root / "icons" / ("videobingo-" + std::to_string(size) + ".png"));
    }
    one(kWindowIconSize, root / "icon.png");
    for (int size : kWebIconSizes) {
        one(size, root / "web" / ("icon-" + std::to_string(size) + ".png"));
    }
    const std::filesystem::path maskable =
        root / "web" / ("icon-maskable-" + std::to_string(kMaskableIconSize) + ".png");
    // Handled apart from the lambda because it is drawn by a different function.
    if (!writePng(maskable.string(), drawMaskableIcon(kMaskableIconSize))) {
        std::fprintf(stderr, "asset_generator: cannot write %s\n", maskable.string().c_str());
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the sprites and synthesises the sound clips of the bingo machine"};
    std::string outDir;
    std::string sheetPath;
    app.add_option("--out", outDir, "folder that receives sprites/ and sounds/")->required();
    app.add_option("--contact-sheet", sheetPath, "also write all sprites tiled on one PNG");
    // On a parse error or a help request this macro returns from main, so nothing below runs and
    // no folder is created.
    CLI11_PARSE(app, argc, argv);

    const std::filesystem::path root(outDir);
    std::error_code ec;
    std::filesystem::create_directories(root / "sprites", ec);
    std::filesystem::create_directories(root / "sounds", ec);
    std::filesystem::create_directories(root / "icons", ec);
    std::filesystem::create_directories(root / "web", ec);
    if (ec) {
        std::fprintf(stderr, "asset_generator: cannot create %s\n", outDir.c_str());
        return 1;
    }
    const SpriteArt art(patternMasks());
    std::vector<Image> sheet;
    // A null sheet tells the sprite step not to keep its images, which saves the memory when no
    // contact sheet is wanted.
    bool ok = writeSprites(art, root / "sprites", sheetPath.empty() ? nullptr : &sheet);
    // The call stands left of && so that it runs even after an earlier step failed; swapped, a bad
    // sprite would skip all sounds.
    ok = writeSounds(root / "sounds") && ok;
    ok = writeIcons(root) && ok;
    // Must follow the sprite step, which fills `sheet`. The path is used as given, not placed
    // under the output folder.
    if (!sheetPath.empty() && !writePng(sheetPath, contactSheet(sheet, 10, 200))) {
        std::fprintf(stderr, "asset_generator: cannot write %s\n", sheetPath.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
