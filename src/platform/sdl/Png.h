// Writing and reading PNG files of 8-bit RGBA pixels through libpng: screenshots and course maps are written
// compressed, and any PNG reads back as RGBA.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lv::sdl {

// Pixels are rows from the top, 4 bytes each in the order R, G, B, A.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // The colour at (x, y) as 0xRRGGBBAA.
    std::uint32_t at(int x, int y) const;
};

// A chunk's length is a 31-bit number: image data longer than this goes in several IDAT chunks.
constexpr std::size_t kPngMaxIdatBytes = std::size_t{1} << 30;

// The PNG file of `image`, its compressed data in IDAT chunks of at most `maxIdatBytes` each (libpng's buffer is
// never made larger than 1 MiB, so a large picture gets chunks of that size).
std::vector<std::uint8_t> encodePng(const RgbaImage& image, std::size_t maxIdatBytes = kPngMaxIdatBytes);
bool writePng(const RgbaImage& image, const std::string& path, std::string* error);
// Reads any PNG (grey, palette, 16-bit, interlaced...) as 8-bit RGBA; a damaged file is refused.
bool readPng(const std::string& path, RgbaImage& out, std::string* error);

}  // namespace lv::sdl
