// The designer's ear on the sound set: `--dump-sounds DIR` writes every synthesized clip as a WAV file and a
// sounds.json with each clip's measures, so the sounds can be heard and compared without playing the game.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "platform/Audio.h"

namespace lv {

// The measures of every clip in the bank, as written to sounds.json.
nlohmann::json soundReport(const SoundBank& bank);

// Writes NAME.wav for every clip and sounds.json into `dir` (made if missing); false with `error` set on failure.
bool dumpSounds(const SoundBank& bank, const std::string& dir, std::string& error);

int runSoundDump(const AppOptions& options);

}  // namespace lv
