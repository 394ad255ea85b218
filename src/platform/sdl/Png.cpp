// Screenshots as PNG files through libpng: written compressed with its adaptive row filters, read back in any
// PNG format as RGBA, every offset and size counted in std::size_t so a large picture cannot wrap an int.
#include "platform/sdl/Png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>

#include "platform/sdl/PixelOffsets.h"

namespace lv::sdl {
namespace {

// libpng's write buffer is allocated whole, so it stays small however large the chunks may be.
constexpr std::size_t kMostBuffered = std::size_t{1} << 20;
// libpng refuses a compression buffer smaller than this.
constexpr std::size_t kLeastBuffered = 6;

struct WriteTarget {
    std::vector<std::uint8_t>* bytes;
    char message[200];
};

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
    target->bytes->insert(target->bytes->end(), data, data + n);
}

void noFlush(png_structp) {}

void onError(png_structp png, png_const_charp message) {
    auto* target = static_cast<WriteTarget*>(png_get_error_ptr(png));
    std::snprintf(target->message, sizeof target->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Everything between setjmp and a longjmp out of libpng lives in this frame, which holds nothing with a
// destructor: a longjmp skips destructors.
bool encodeInto(const RgbaImage& image, std::size_t chunkBytes, WriteTarget& target) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &target, appendBytes, noFlush);
    png_set_compression_buffer_size(png, chunkBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * rowBytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::uint32_t RgbaImage::at(int x, int y) const {
    const std::uint8_t* p = &pixels[pixelIndex(x, y, width) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image, std::size_t maxIdatBytes) {
    std::vector<std::uint8_t> bytes;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixelCount(image.width, image.height) * 4) return bytes;
    WriteTarget target{&bytes, {}};
    const std::size_t chunkBytes = std::clamp(std::min(maxIdatBytes, kPngMaxIdatBytes), kLeastBuffered, kMostBuffered);
    if (!encodeInto(image, chunkBytes, target)) bytes.clear();
    return bytes;
}

bool writePng(const RgbaImage& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixelCount(image.width, image.height) * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    const auto bytes = encodePng(image);
    if (bytes.empty()) {
        if (error) *error = "the picture could not be encoded";
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        if (error) *error = "writing " + path + " failed";
        return false;
    }
    return true;
}

bool readPng(const std::string& path, RgbaImage& out, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&] {
        if (error) *error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    };
    if (!png_image_begin_read_from_file(&image, path.c_str())) return fail();
    image.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    if (w <= 0 || h <= 0 || image.width > 0x7FFFFFFFu / 4 || image.height > 0x7FFFFFFFu) {
        if (error) *error = path + ": the picture is too large to read";
        png_image_free(&image);
        return false;
    }
    std::vector<std::uint8_t> pixels(pixelCount(w, h) * 4);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), static_cast<png_int_32>(w * 4), nullptr)) return fail();
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace lv::sdl
