// Where a pixel or a row stands in a picture's buffer, counted in std::size_t: width times height of a large
// picture overflows an int long before memory runs out, so every offset into a picture goes through these.
#pragma once
#include <cstddef>

namespace lv::sdl {

// The pixels of a width x height picture.
constexpr std::size_t pixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// The index of pixel (x, y) in a picture `width` pixels wide, rows from the top.
constexpr std::size_t pixelIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// The byte offset of row y in a buffer whose rows are `pitch` bytes apart.
constexpr std::size_t rowOffset(int y, int pitch) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
}

}  // namespace lv::sdl
