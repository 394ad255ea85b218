// The sound dump: the clips as the game synthesizes them, one WAV each, and their measures.
#include "app/SoundDump.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/ClipMeasures.h"
#include "platform/WavFile.h"
#include "scene/Sounds.h"

namespace lv {

// Turns a bank of clips into files on disk that can be heard and compared. runSoundDump
// synthesizes the bank, then dumpSounds writes one WAV per clip and, last, the measures from
// soundReport. The bank's names serve as lookup keys and file names alike, so the "file" entries
// in the report match the WAV files. The first failure ends the run with a message, and files
// already written stay in place.
nlohmann::json soundReport(const SoundBank& bank) {
    nlohmann::json clips = nlohmann::json::array();
    for (const std::string& name : bank.names()) {
        const SoundClip& clip = *bank.find(name);
        const ClipMeasures m = ClipMeasures::of(clip);
        const bool loop = std::find(std::begin(sounds::loopable), std::end(sounds::loopable), name) != std::end(sounds::loopable);
        clips.push_back({{"name", name},
                         {"file", name + ".wav"},
                         {"loop", loop},
                         {"duration", m.duration},
                         {"peak", m.peak},
                         {"rms", m.rms},
                         {"audibleRms", m.audibleRms},
                         {"audibleDb", decibels(m.audibleRms)},
                         {"startStep", m.startStep},
                         {"endStep", m.endStep},
                         {"seamStep", m.seamStep},
                         {"typicalStep", m.typicalStep}});
    }
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array.
    return {{"sampleRate", kSampleRate}, {"clips", clips}};
}

bool dumpSounds(const SoundBank& bank, const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories reports no error for a directory that already exists, so a second dump
    // into the same place goes through.
    if (ec || !fs::is_directory(dir)) {
        error = "cannot make the directory " + dir + (ec ? ": " + ec.message() : "");
        return false;
    }
    for (const std::string& name : bank.names())
        if (!writeWav((fs::path(dir) / (name + ".wav")).string(), bank.find(name)->samples, kSampleRate, error)) return false;
    const std::string report = (fs::path(dir) / "sounds.json").string();
    std::ofstream file(report, std::ios::trunc);
    file << soundReport(bank).dump(1) << "\n";
    // Closing first pushes the buffered text out, so a full disk shows in the stream state tested
    // next.
    file.close();
    if (!file) {
        error = "cannot write " + report;
        return false;
    }
    return true;
}

int runSoundDump(const AppOptions& options) {
    SoundBank bank;
    synthesizeSounds(bank);
    std::string error;
    if (!dumpSounds(bank, options.dumpSounds, error)) {
        std::fprintf(stderr, "lumivax: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %zu sounds and sounds.json to %s\n", bank.size(), options.dumpSounds.c_str());
    return 0;
}

}  // namespace lv
