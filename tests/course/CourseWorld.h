// What the course tests share: class-wide fields put back before every test, and a view of 10 x 5.625 units.
#pragma once
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "shared/ClassWide.h"

namespace lv::test {

class CourseTest : public ::testing::Test {
protected:
    static constexpr float kViewHeight = 10.0f;
    static constexpr float kViewWidth = 10.0f * 540.0f / 960.0f;

    void SetUp() override {
        resetClassWide();
        classWide.camera.cameraHeight = kViewHeight;
        classWide.camera.cameraWidth = kViewWidth;
    }
    void TearDown() override { resetClassWide(); }
};

}  // namespace lv::test
