// What the last frame drew, for the frame overlay and the benchmarks.
#pragma once

namespace lv::sdl {

struct RenderStats {
    int sprites = 0;
    int lights = 0;
    int lines = 0;
    int trails = 0;
    int particles = 0;
    int labels = 0;
    int textCacheSize = 0;
};

}  // namespace lv::sdl
