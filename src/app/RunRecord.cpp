// A run's line in the autoplay report.
#include "app/RunRecord.h"

#include <nlohmann/json.hpp>

#include "app/JsonNumbers.h"

namespace lv {

// Writes a run's record as one compact JSON object, with the keys in the order they are listed
// here, and leaves the line break to the caller.
std::string runJson(const RunRecord& r) {
    nlohmann::ordered_json line = {{"run", r.run},
                                   {"seed", r.seed},
                                   {"score", r.score},
                                   {"catches", r.catches},
                                   {"launches", r.launches},
                                   {"gems", r.gems},
                                   {"maxHeight", rounded(r.maxHeight, 2)},
                                   {"cause", r.cause},
                                   {"frames", r.frames}};
    // Without spending, these four keys are absent rather than zero, so a reader has to test for
    // them.
    if (r.spending) {
        line["continues"] = r.continues;
        line["gemsSpent"] = r.gemsSpent;
        line["purchases"] = r.purchases;
        line["adsWatched"] = r.adsWatched;
    }
    return line.dump();
}

}  // namespace lv
