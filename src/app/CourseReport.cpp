// The course report.
#include "app/CourseReport.h"

#include <cstdio>

namespace lv {

int runCourseReport(const AppOptions&) {
    std::fprintf(stderr, "lumivax: --course-report is not available yet\n");
    return 2;
}

}  // namespace lv
