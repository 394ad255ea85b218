// The WAV writer: the canonical 44-byte header (RIFF, a PCM "fmt " chunk, a "data" chunk) and the samples.
#include "platform/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace lv {

namespace {

void put(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1, kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    putLittle(out, 36 + dataBytes, 4);  // the rest of the file after this field
    put(out, "WAVE");
    put(out, "fmt ");
    putLittle(out, 16, 4);  // the size of a PCM format chunk
    putLittle(out, 1, 2);   // PCM
    putLittle(out, kChannels, 2);
    putLittle(out, static_cast<std::uint32_t>(sampleRate), 4);
    putLittle(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample, 4);  // bytes a second
    putLittle(out, kChannels * kBytesPerSample, 2);                                           // bytes a frame
    putLittle(out, 16, 2);                                                                    // bits a sample
    put(out, "data");
    putLittle(out, dataBytes, 4);
    for (float s : samples) {
        // Symmetric: full scale either way is 32767, so a clip and its negation convert alike.
        const float clamped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        putLittle(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error) {
    const std::vector<std::uint8_t> bytes = wavBytes(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file) file.close();  // a full disk shows at the flush
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace lv
