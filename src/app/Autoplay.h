// The autoplayer: a player that acts only through touches, as a finger would.
#pragma once
#include <memory>

#include "app/InputSource.h"
#include "app/Options.h"

namespace lv {

std::unique_ptr<InputSource> makeAutoplayer();
// --headless --autoplay: plays whole runs and prints one JSON line per run, then a summary line.
int runHeadlessAutoplay(const AppOptions& options);

}  // namespace lv
