// The designer's report: how often each outcome of the course tables comes up at each level, as JSON.
#pragma once
#include "app/Options.h"

namespace lv {

int runCourseReport(const AppOptions& options);
// A day's course (--daily) as its run climbs it, up to --height: what it holds at each level (by the height things
// stand at) and where each step's slingshot or blocker stands. Every player's course of that day, so two machines,
// or the desktop and a browser, print the same report for the same date. The page makes this one too.
int runDailyCourseReport(const AppOptions& options);

}  // namespace lv
