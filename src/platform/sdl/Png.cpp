// Screenshots as PNG files through libpng: written compressed with its adaptive row filters, read back in any
// PNG format as RGBA, every offset and size counted in std::size_t so a large picture cannot wrap an int, and
// libpng's million-row limit lifted for tall course maps.
#include "platform/sdl/Png.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/sdl/PixelOffsets.h"

namespace lv::sdl {
namespace {

// libpng's write buffer is allocated whole, so it stays small however large the chunks may be.
constexpr std::size_t kMostBuffered = std::size_t{1} << 20;
// libpng refuses a compression buffer smaller than this.
constexpr std::size_t kLeastBuffered = 6;

// libpng's error message, kept for the caller's error text.
constexpr std::size_t kMessageBytes = 200;

struct WriteTarget {
    std::vector<std::uint8_t>* bytes;
    char message[kMessageBytes];
};

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
    target->bytes->insert(target->bytes->end(), data, data + n);
}

void noFlush(png_structp) {}

void onError(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), kMessageBytes, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Everything between setjmp and a longjmp out of libpng lives in this frame, which holds nothing with a
// destructor: a longjmp skips destructors.
bool encodeInto(const RgbaImage& image, std::size_t chunkBytes, WriteTarget& target) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, target.message, onError, onWarning);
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
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);  // course maps may be taller than libpng's default million rows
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

struct ReadSource {
    std::FILE* file;
    char message[kMessageBytes];
};

// The same rule for reading: a longjmp out of libpng lands in the frame that called setjmp, which holds only
// plain values. The header is read first so that the pixels can be allocated in an ordinary frame.
bool readHeader(png_structp png, png_infop info, ReadSource& source, int& width, int& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, source.file);
    // Course maps may be millions of rows tall; libpng's default limit is a million.
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(png, info);
    // Whatever the file holds, it reads as 8-bit RGBA.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(png_get_image_width(png, info)) * 4) return false;
    width = static_cast<int>(std::min<png_uint_32>(png_get_image_width(png, info), 0x7FFFFFFF));
    height = static_cast<int>(std::min<png_uint_32>(png_get_image_height(png, info), 0x7FFFFFFF));
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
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
    // The callers name the file; the message is the system's reason.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int writeError = errno;
    if (std::fclose(f) != 0 || !written) {
        if (error) *error = std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

bool readPng(const std::string& path, RgbaImage& out, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error) *error = path + ": cannot open";
        return false;
    }
    ReadSource source{file, {}};
    const auto fail = [&](const char* why) {
        if (error) *error = path + ": " + (source.message[0] ? source.message : why);
        std::fclose(file);
        return false;
    };
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature || png_sig_cmp(signature, 0, sizeof signature))
        return fail("not a PNG");
    std::rewind(file);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, source.message, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("out of memory");
    }
    int w = 0, h = 0;
    const bool ok =
        readHeader(png, info, source, w, h) && w > 0 && h > 0 && static_cast<std::size_t>(w) <= std::size_t{0x7FFFFFFF} / 4;
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    bool fits = ok;
    if (ok) {
        try {
            pixels.resize(pixelCount(w, h) * 4);
            rows.resize(static_cast<std::size_t>(h));
        } catch (const std::bad_alloc&) {
            fits = false;  // a header claiming a picture larger than memory
        }
    }
    if (fits)
        for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = pixels.data() + rowOffset(y, w * 4);
    const bool read = fits && readRows(png, info, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) return fail(fits ? "damaged image data" : "the picture is too large to read");
    std::fclose(file);
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace lv::sdl
