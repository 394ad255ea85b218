// What the course tests share: every world made with a view of 10 x 5.625 units.
#pragma once
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "shared/KeysForTools.h"

namespace lv::test {

class CourseTest : public ::testing::Test {
protected:
    static constexpr float kViewHeight = 10.0f;
    static constexpr float kViewWidth = 10.0f * 540.0f / 960.0f;

    void SetUp() override { TestWorld::fixtureView = {kViewWidth, kViewHeight}; }
    void TearDown() override { TestWorld::fixtureView = {}; }
};

}  // namespace lv::test
