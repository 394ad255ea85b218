// What the course tests share: class-wide fields put back before every test, and a view of 10 x 5.625 units.
#pragma once
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "course/CameraMover.h"
#include "course/WallChecker.h"
#include "screens/GameUI.h"
#include "shared/ClassWide.h"

namespace lv::test {

class CourseTest : public ::testing::Test {
protected:
    static constexpr float kViewHeight = 10.0f;
    static constexpr float kViewWidth = 10.0f * 540.0f / 960.0f;

    void SetUp() override {
        classWide.camera.cameraHeight = kViewHeight;
        classWide.camera.cameraWidth = kViewWidth;
        classWide.camera.cameraPos = {0.0f, 0.0f};
        classWide.camera.pos = {0.0f, 0.0f, -10.0f};
        classWide.camera.shake = {};
        classWide.gameUI.height = 1;
        classWide.wallChecker.inWall = false;
    }
    void TearDown() override { SetUp(); }
};

}  // namespace lv::test
