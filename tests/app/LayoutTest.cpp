// The layout check, first on small maps that each hold one fault, then over every screen of the tour in every
// window and every language: no button under the banner or covered, no label's text past its box, nothing past
// the screen's margins, no words that bypassed the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/LayoutCheck.h"
#include "app/Tour.h"
#include "platform/Language.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Rects in canvas pixels (540 x 960), turned into the map's fractions.
json rect(float x, float y, float w, float h) {
    return json::array({x / 540.0f, y / 960.0f, w / 540.0f, h / 960.0f});
}

json button(const std::string& name, json at, int order = 5) {
    return {{"name", name},    {"kind", "button"}, {"text", ""},    {"rect", std::move(at)}, {"interactive", true},
            {"enabled", true}, {"order", order},   {"alpha", 1.0f}, {"reach", 1.0f}};
}

json label(const std::string& name, json at, json textAt, bool wrapped = false, int order = 5) {
    return {{"name", name},      {"kind", "label"}, {"text", name},  {"rect", std::move(at)},         {"interactive", false},
            {"enabled", true},   {"order", order},  {"alpha", 1.0f}, {"textRect", std::move(textAt)}, {"lines", wrapped ? 2 : 1},
            {"wrapped", wrapped}};
}

json mapOf(std::vector<json> widgets, json banner = nullptr) {
    return {{"widgets", widgets}, {"banner", std::move(banner)}};
}

TEST(Layout, EachKindOfFaultIsFoundAndAScreenWithoutAnyPasses) {
    const json play = button("Play", rect(170, 400, 200, 60));
    const json fits = label("Title", rect(70, 100, 400, 50), rect(150, 110, 240, 30));
    json faded = play;
    faded["rect"] = rect(170, 900, 200, 60);
    faded["alpha"] = 0.0f;
    json dead = play;
    dead["enabled"] = false;
    dead["interactive"] = false;
    json halfCovered = play;
    halfCovered["reach"] = 0.6f;
    json ownCaption = label("Caption", rect(180, 410, 180, 40), rect(200, 415, 140, 30));
    ownCaption["partOf"] = "Play";

    struct Case {
        const char* what;
        json map;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"a clean screen, a faded button under the banner and a caption on its own button",
         mapOf({play, fits, faded, ownCaption}, rect(0, 885, 540, 75)),
         {}},
        {"a button under the banner",
         mapOf({button("Back", rect(150, 880, 240, 60))}, rect(0, 885, 540, 75)),
         {"the banner covers the button \"Back\""}},
        {"a label's text wrapped past its box",
         mapOf({label("Badge", rect(16, 100, 160, 28), rect(16, 88, 160, 52), true)}),
         {"the label \"Badge\" wraps onto 2 lines, past its box (52 px of text in 28)"}},
        {"a label's text wider than its box",
         mapOf({label("Wide", rect(100, 100, 100, 30), rect(80, 100, 140, 30))}),
         {"the label \"Wide\" is wider than its box (140 px in 100)"}},
        {"a label drawn over a button",
         mapOf({play, label("Notice", rect(150, 390, 240, 40), rect(200, 395, 140, 30))}),
         {"the label \"Notice\" is drawn over the button \"Play\""}},
        {"a button a pressable widget covers in part",
         mapOf({halfCovered}),
         {"the button \"Play\" is partly covered by a widget that takes its presses"}},
        {"a button shown that takes no presses",
         mapOf({dead}),
         {"the button \"Play\" is shown and nothing covers it, but it takes no presses"}},
        {"a button in the screen's margin",
         mapOf({button("Corner", rect(4, 300, 80, 80))}),
         {"the button \"Corner\" reaches into the screen's margin"}},
        {"a label's text in the margin",
         mapOf({label("Edge", rect(0, 300, 200, 30), rect(2, 300, 150, 30))}),
         {"the label \"Edge\" reaches into the screen's margin"}},
    };
    for (const Case& c : cases) EXPECT_EQ(layoutFaults(c.map), c.faults) << c.what;
}

// Every screen the tour reaches, in every window and in every language: the gallery is there, no screen has a
// layout fault, and every label's words came through the catalogue.
class LayoutInEveryLanguage : public testing::TestWithParam<Language> {};

TEST_P(LayoutInEveryLanguage, EveryScreenOfTheTourInEveryWindowIsLaidOutCleanly) {
    test::TempDir dir("lv_tour");
    ASSERT_EQ(runTour(dir.path(), Settings{}, GetParam()), 0) << "every screen of the tour was reached";
    ASSERT_TRUE(fs::exists(dir.path() / "index.html"));
    const std::string gallery = test::readFile(dir.path() / "index.html");
    int screens = 0;
    for (const TourWindow& window : tourWindows())
        for (const auto& entry : fs::directory_iterator(dir.path() / window.id)) {
            if (entry.path().extension() != ".json") continue;
            ++screens;
            EXPECT_TRUE(fs::exists(fs::path(entry.path()).replace_extension(".png"))) << entry.path();
            const std::string screen = entry.path().stem().string();
            EXPECT_NE(gallery.find(window.id + "/" + screen + ".png"), std::string::npos) << screen << " is in the gallery";
            std::ifstream in(entry.path());
            const json map = json::parse(in);
            for (const std::string& fault : layoutFaults(map)) ADD_FAILURE() << window.id << "/" << screen << ": " << fault;
            // What the tour found on the live screen besides: words that did not come through the catalogue.
            for (const json& fault : map["faults"])
                if (fault.get<std::string>().find("catalogue") != std::string::npos)
                    ADD_FAILURE() << window.id << "/" << screen << ": " << fault.get<std::string>();
        }
    // Each window shows the same screens.
    const int windows = static_cast<int>(tourWindows().size());
    EXPECT_EQ(screens % windows, 0);
    EXPECT_GE(screens / windows, 51) << "the tour reaches every screen";
    // The settings screen, and the screens again with every one of its choices made (larger text among them).
    for (const TourWindow& window : tourWindows())
        for (const char* screen : {"settings", "settings-every-choice", "menu-every-choice", "run-every-choice",
                                   "pause-every-choice", "end-every-choice"})
            EXPECT_TRUE(fs::exists(dir.path() / window.id / (std::string(screen) + ".json"))) << window.id << "/" << screen;
    // The best climb: its panel, its replay playing with the caption that says how to stop it, its last picture,
    // and the panel refusing a replay this build does not play the same, for each reason a player can meet.
    for (const TourWindow& window : tourWindows())
        for (const char* screen : {"menu-best-climb", "best-climb", "replay-playing", "replay-ended", "best-climb-other-platform",
                                   "best-climb-other-version", "best-climb-other-rules"})
            EXPECT_TRUE(fs::exists(dir.path() / window.id / (std::string(screen) + ".json"))) << window.id << "/" << screen;
}

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers a tour takes a minute: English, and German with the longest words, walk every path of the
// layout there; the optimised build checks every language.
#define LV_LAYOUT_LANGUAGES testing::Values(Language::English, Language::German)
#else
#define LV_LAYOUT_LANGUAGES \
    testing::Values(Language::English, Language::German, Language::Spanish, Language::French, Language::Portuguese)
#endif
INSTANTIATE_TEST_SUITE_P(Layout, LayoutInEveryLanguage, LV_LAYOUT_LANGUAGES, [](const testing::TestParamInfo<Language>& info) {
    const std::string_view code = languageDef(info.param).code;
    return code == "pt-BR" ? std::string("ptBR") : std::string(code);
});

}  // namespace
}  // namespace lv
