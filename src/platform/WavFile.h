// Writing mono clips as 16-bit PCM WAV files, the format every sound tool opens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lv {

// The whole file: a 44-byte RIFF header, then each sample clamped to [-1, 1] and rounded to 16 bits, little-endian.
std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples, int sampleRate);

// Writes wavBytes() to `path`; false with `error` set when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);

}  // namespace lv
