// A run's line in the autoplay report.
#include "app/RunRecord.h"

#include <cstdio>

namespace lv {

std::string runJson(const RunRecord& r) {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "{\"run\": %d, \"seed\": %llu, \"score\": %d, \"catches\": %d, \"launches\": %d, \"gems\": %d, "
                  "\"maxHeight\": %.2f, \"cause\": \"%s\", \"frames\": %ld}",
                  r.run, static_cast<unsigned long long>(r.seed), r.score, r.catches, r.launches, r.gems, r.maxHeight,
                  r.cause.c_str(), r.frames);
    return buf;
}

}  // namespace lv
