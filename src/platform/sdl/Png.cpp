// Screenshots as PNG files: written with stored deflate blocks and read back the same way, every offset
// and size counted in std::size_t so a large picture cannot wrap an int.
#include "platform/sdl/Png.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/sdl/PixelOffsets.h"

namespace lv::sdl {
namespace {

const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = crcTable()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t get32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kMaxStored = 65535;

}  // namespace

std::uint32_t RgbaImage::at(int x, int y) const {
    const std::uint8_t* p = &pixels[pixelIndex(x, y, width) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image, std::size_t maxIdatBytes) {
    std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));

    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);

    // The raw stream: each row led by filter type 0 (none).
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto* row = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }

    // zlib: header, stored blocks, Adler-32 of the raw stream.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min(kMaxStored, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    put32(z, (b << 16) | a);
    const std::size_t perChunk = std::clamp<std::size_t>(maxIdatBytes, 1, kPngMaxIdatBytes);
    for (std::size_t at = 0; at < z.size(); at += perChunk) {
        const auto from = z.begin() + static_cast<std::ptrdiff_t>(at);
        chunk(out, "IDAT",
              std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(std::min(perChunk, z.size() - at))));
    }
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const RgbaImage& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixelCount(image.width, image.height) * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    const auto bytes = encodePng(image);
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
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::ifstream f(path, std::ios::binary);
    if (!f) return fail("cannot open");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return fail("not a PNG");

    std::vector<std::uint8_t> z;
    int w = 0, h = 0;
    for (std::size_t p = 8; p + 12 <= bytes.size();) {
        const std::uint32_t len = get32(&bytes[p]);
        if (p + 12 + len > bytes.size()) return fail("truncated chunk");
        const std::string type(reinterpret_cast<const char*>(&bytes[p + 4]), 4);
        const std::uint8_t* data = &bytes[p + 8];
        if (crc32(&bytes[p + 4], len + 4) != get32(data + len)) return fail("bad checksum in " + type);
        if (type == "IHDR") {
            if (len != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return fail("only 8-bit RGBA is read");
            w = static_cast<int>(get32(data));
            h = static_cast<int>(get32(data + 4));
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            break;
        }
        p += 12 + len;
    }
    if (w <= 0 || h <= 0 || z.size() < 6) return fail("no image data");

    std::vector<std::uint8_t> raw;
    std::size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) return fail("truncated data");
        if ((z[p] & 0x06) != 0) return fail("compressed data is not read");
        last = z[p] & 1;
        const std::size_t n = z[p + 1] | (z[p + 2] << 8);
        p += 5;
        if (p + n > z.size()) return fail("truncated block");
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p), z.begin() + static_cast<std::ptrdiff_t>(p + n));
        p += n;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    if (raw.size() / (rowBytes + 1) != static_cast<std::size_t>(h) || raw.size() % (rowBytes + 1) != 0)
        return fail("wrong amount of data");
    out.width = w;
    out.height = h;
    out.pixels.resize(rowBytes * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * (rowBytes + 1);
        if (raw[row] != 0) return fail("filtered rows are not read");
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(row + 1), rowBytes,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
    }
    return true;
}

}  // namespace lv::sdl
