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

}  // namespace
}  // namespace lv
