// Label text as the widget pass draws it: one line while it fits, wrapped at the box when it does not, and a
// label kept on one line made smaller instead, never wrapped.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/TextMeasure.h"

namespace lv {
namespace {

TEST(TextMeasure, ALabelWrapsPastItsBoxUnlessItIsKeptOnOneLine) {
    sdl::TextMeasure measure;
    ASSERT_TRUE(measure.ok()) << "the label fonts open";
    struct Case {
        const char* text;
        float boxWidth;
        bool oneLine;
        int lines;
        bool wrapped;
    };
    const Case cases[] = {
        {"AIM  30s", 210.0f, false, 1, false},
        {"GRAVITY  15s", 160.0f, false, 2, true},
        {"GRAVITY  15s", 160.0f, true, 1, false},
        {"SAFETY NET  30s and some more words", 160.0f, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.oneLine ? ", one line" : ""));
        Label label;
        label.text = c.text;
        label.fontSize = 22.0f;
        label.bold = true;
        label.oneLine = c.oneLine;
        label.rect.size = {c.boxWidth, 28.0f};
        for (float scale : {1.0f, 2.0f}) {
            const sdl::DrawnText drawn = measure.label(label, scale);
            EXPECT_EQ(drawn.lines, c.lines);
            EXPECT_EQ(drawn.wrapped, c.wrapped);
            EXPECT_LE(drawn.w, c.boxWidth * scale + 2.0f) << "never wider than the box";
            if (c.lines == 1) {
                EXPECT_LE(drawn.h, 28.0f * scale + 2.0f) << "one line fits the box's height";
            }
        }
    }
}

TEST(TextMeasure, LargerTextGrowsALabelAsFarAsItsBoxHasRoomAndNeverShrinksIt) {
    sdl::TextMeasure measure;
    ASSERT_TRUE(measure.ok());
    struct Case {
        const char* text;
        Vec2 box;
        bool oneLine;
        int grownPx;  // at a canvas scale of 1, from 20 px; 0: between 20 and 25, as the box allows
    };
    const Case cases[] = {
        {"BACK", {300.0f, 60.0f}, false, 25},                                           // room all round: the whole step
        {"BACK", {300.0f, 27.0f}, false, 0},                                            // a low box: as tall as it holds
        {"PULL SENSITIVITY", {230.0f, 40.0f}, true, 0},                                 // a tight width
        {"A much longer caption than its box", {120.0f, 40.0f}, true, 20},              // already shrunk: kept at its size
        {"Watch a short video and fifty gems are yours.", {300.0f, 90.0f}, false, 0},   // wrapped in a tall box
        {"Watch a short video and fifty gems are yours.", {300.0f, 48.0f}, false, 20},  // wrapped, no room left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.box.x) + "x" + std::to_string(c.box.y));
        Label label;
        label.text = c.text;
        label.fontSize = 20.0f;
        label.bold = true;
        label.oneLine = c.oneLine;
        label.rect.size = c.box;
        const sdl::DrawnText usual = measure.label(label, 1.0f);
        const sdl::DrawnText larger = measure.label(label, 1.0f, true);
        const int px = measure.drawnPx(label, 1.0f, true);
        EXPECT_EQ(measure.drawnPx(label, 1.0f, false), 20);
        if (c.grownPx > 0) {
            EXPECT_EQ(px, c.grownPx);
        } else {
            EXPECT_GT(px, 20);
            EXPECT_LE(px, 25);
        }
        EXPECT_GE(larger.w, usual.w) << "never smaller";
        if (usual.lines == 1) EXPECT_EQ(larger.lines, 1) << "a line stays a line";
        if (!c.oneLine || usual.w < c.box.x) EXPECT_LE(larger.w, c.box.x + 2.0f) << "and within the box";
        EXPECT_LE(larger.h, std::max(static_cast<float>(usual.h), c.box.y)) << "and within its height";
    }
}

}  // namespace
}  // namespace lv
