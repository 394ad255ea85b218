// The designer's report: what the course generator rolls at each level, as JSON.
#pragma once
#include "app/Options.h"

namespace lv {

int runCourseReport(const AppOptions& options);

}  // namespace lv
