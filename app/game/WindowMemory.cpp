/*
 * Keeps the window's size, position and state between runs as a small text of key=value lines.
 * Loading resolves the path, clears leftovers, reads the file and lays its values over the
 * defaults; any failure on the way gives the defaults. Saving writes the same keys back and does
 * report failure.
 */
#include "app/game/WindowMemory.h"

#include <filesystem>

#include "app/game/GameOptions.h"
#include "platform/KeyValueText.h"
#include "platform/SafeFile.h"
#include "platform/TextNumbers.h"

namespace bingo {

namespace {

// The most that is read of the note, which normally takes only a few short lines.
constexpr size_t kNoteBytesMax = 64 * 1024;
// Far beyond any desktop, yet small enough that sums of a position and a size stay in range.
constexpr int32_t kPositionLimit = 1 << 20;

// Accepts exactly "true" or "false"; anything else, such as "1" or "True", gives nothing and the
// caller keeps its value.
std::optional<bool> ParseFlag(std::string_view text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

}  // namespace

WindowPlacement ReadWindowPlacement(std::string_view text, const WindowPlacement& defaults) {
    WindowPlacement place = defaults;
    // The coordinates are held back until all lines are read, since they count only as a pair and
    // may come in either order.
    std::optional<int32_t> x;
    std::optional<int32_t> y;
    ForEachKeyValueLine(text, [&](const KeyValueLine& line) {
        // Each value is tried as a size and as a position before the key is looked at; a result is
        // used only where the key calls for it.
        const auto size =
            ParseWhole<int32_t>(line.value, GameOptions::sizeMin, GameOptions::sizeMax);
        const auto position = ParseWhole<int32_t>(line.value, -kPositionLimit, kPositionLimit);
        if (line.key == "width" && size) {
            place.width = *size;
        } else if (line.key == "height" && size) {
            place.height = *size;
        } else if (line.key == "x") {
            // Unlike a bad width, a bad x also discards an earlier good one: "x=10" followed by
            // "x=abc" leaves no x, so the default placement stands.
            x = position;
        } else if (line.key == "y") {
            y = position;
        } else if (line.key == "fullscreen") {
            place.fullScreen = ParseFlag(line.value).value_or(place.fullScreen);
        } else if (line.key == "maximised") {
            place.maximised = ParseFlag(line.value).value_or(place.maximised);
        }
        return true;  // unknown keys may come from a newer build: skip them
    });
    if (x && y) {
        place.placed = true;
        place.x = *x;
        place.y = *y;
    }
    return place;
}

std::string WindowPlacementText(const WindowPlacement& place) {
    std::string text =
        "# The game's window as the last run in a window left it; rewritten when such a run "
        "ends.\nwidth=" +
        std::to_string(place.width) + "\nheight=" + std::to_string(place.height) + "\n";
    // Without a position both lines are left out, so that reading the text back does not mark the
    // window as placed.
    if (place.placed) {
        text += "x=" + std::to_string(place.x) + "\ny=" + std::to_string(place.y) + "\n";
    }
    text += std::string("fullscreen=") + (place.fullScreen ? "true" : "false") + "\n";
    text += std::string("maximised=") + (place.maximised ? "true" : "false") + "\n";
    return text;
}

WindowPlacement LoadWindowPlacement(const std::string& path, const WindowPlacement& defaults) {
    std::string why;
    // From here on the resolved path is used, for the clearing as well as for the reading.
    const std::optional<std::string> trusted = FollowTrustedLinks(path, &why);
    if (!trusted) {
        return defaults;
    }
    RemoveStaleTemporaries(*trusted);  // what runs killed while saving it left
    const FileRead file = ReadRegularFile(*trusted, kNoteBytesMax);
    if (file.status != FileRead::Status::READ) {
        return defaults;
    }
    return ReadWindowPlacement(file.text, defaults);
}

bool SaveWindowPlacement(const std::string& path, const WindowPlacement& place,
                         std::string* error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has no parent folder, so there is nothing to make.
    if (!folder.empty()) {
        // The error code overload reports failure through ec instead of throwing; a folder that
        // already exists is no error.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            *error = "cannot make " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    std::string why;
    if (!ReplaceFile(path, WindowPlacementText(place), &why)) {
        *error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace bingo
