// The autoplayer.
#include "app/Autoplay.h"

#include <cstdio>

namespace lv {

std::unique_ptr<InputSource> makeAutoplayer() { return nullptr; }

int runHeadlessAutoplay(const AppOptions&) {
    std::fprintf(stderr, "lumivax: --autoplay is not available yet\n");
    return 2;
}

}  // namespace lv
