// The designer's report: how often each outcome of the course tables comes up at each level, as JSON.
#pragma once
#include "app/Options.h"

namespace lv {

int runCourseReport(const AppOptions& options);

}  // namespace lv
