/*
 * Builds a complete PNG in memory without compressing the pixels. The encoder checks the
 * dimensions, puts a filter byte before each row and wraps the result in a zlib stream made of
 * stored blocks. That stream becomes the one IDAT chunk, between IHDR and IEND. Two checksums are
 * involved: Adler-32 over the filtered rows inside the zlib stream, and a CRC-32 on each chunk
 * around it.
 */
#include "assets/UncompressedPng.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace bingo::assets {
namespace {

// A stored deflate block gives its length in 16 bits, so longer data must be split.
constexpr std::size_t kStoredBlockMax = 65535;

// Each entry is the CRC-32 effect of one byte value, worked out bit by bit, low bit first. For n =
// 128, seven shifts bring c to 1 and the eighth step yields 0xEDB88320.
std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

// PNG integers and the Adler-32 trailer go high byte first, whatever the byte order of the host.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
    static const std::array<std::uint32_t, 256> table = crcTable();
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so its range starts after the
    // length field. An empty chunk such as IEND still gets a CRC over its type.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = start; i < out.size(); ++i) {
        crc = table[(crc ^ out[i]) & 0xFFu] ^ (crc >> 8);
    }
    putBigEndian(out, crc ^ 0xFFFFFFFFu);
}

// The zlib stream of `raw` in stored blocks, with its Adler-32 check.
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out;
    // Each block adds 5 bytes; the 16 covers the last block's 5, the 2-byte zlib header and the
    // 4-byte check.
    out.reserve(raw.size() + raw.size() / kStoredBlockMax * 5 + 16);
    // Read as one number, the two zlib header bytes must be a multiple of 31: 0x7801 is 31 x 991.
    out.push_back(0x78);
    out.push_back(0x01);
    std::size_t at = 0;
    // Testing at the end gives empty input one final block too. 160200 bytes become blocks of
    // 65535, 65535 and 29130.
    do {
        const std::size_t length = std::min(kStoredBlockMax, raw.size() - at);
        const bool last = at + length == raw.size();
        // Bit 0 marks the final block and the two type bits stay 0 for "stored"; the rest pads to
        // a byte boundary.
        out.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its ones' complement, which a decoder
        // compares with it.
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodeUncompressedPng(const std::vector<std::uint8_t>& rgba, int width,
                                                int height) {
    // The sign test comes before the casts, which would turn a negative size into a huge one.
    // Multiplying as size_t keeps large pictures from overflowing int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return {};
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    // One extra byte per row for the filter: a 2 x 2 picture takes (8 + 1) x 2 = 18 bytes.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const auto row =
            rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace bingo::assets
