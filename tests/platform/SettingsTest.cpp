// The settings file: built-in defaults, a file laid over them, and mistakes reported with where they are.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Settings.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// Exercises the settings loader from four sides: built-in defaults, a partial file merged over
// them, the wording of error messages, and the choice of file at launch. Tests that need real
// files make a TempDir, write into it and pass the resulting path to a loader; the others hand
// text or environment values straight to a function. The directory name joins the process id and
// the running test's name, so tests and parallel runs stay apart. Because the name comes from the
// current test, a TempDir has to be created inside a test body. Its destructor removes the whole
// tree.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("lv-settings-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. Subdirectories in the name must already exist, since opening a
    // stream creates none.
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

TEST(Settings, DefaultsNeedNoFileAndHoldTogether) {
    const SettingsLoad empty = parseSettings("{}", "settings.json");
    ASSERT_TRUE(empty.ok()) << empty.error;
    const Settings& s = empty.settings;
    EXPECT_EQ(s.store.gamePackage, "com.lumivax.game");
    // Titles and messages are counted against each other on loading, so the defaults must satisfy
    // the same rule.
    EXPECT_EQ(s.reminders.titles.size(), s.reminders.messages.size());
    EXPECT_EQ(s.simulatedAds.fault, AdFault::Normal);
    EXPECT_FALSE(s.reminders.desktopNotifications) << "a desktop sets no timers unless the player asks";
    // The game's web page is what its store link reads as on a desktop.
    const std::string pattern = s.store.webPagePattern;
    // Only the part of the pattern before {id} is used, with the package appended in place of the
    // marker.
    EXPECT_EQ(pattern.substr(0, pattern.find("{id}")) + s.store.gamePackage, s.store.gameWebPage);
    EXPECT_EQ(s.ownAddresses().front(), "market://details?id=com.lumivax.game");
}

TEST(Settings, AFileOverridesOnlyWhatItNames) {
    TempDir dir;
    // Both reminder lists are given with one entry each. Naming titles alone would leave one title
    // against the three default messages, which is an error. A delay of 0 is the lowest value
    // accepted.
    const fs::path file = dir.write("settings.json", R"({
        "store": {"hopvalePackage": "org.example.hop"},
        "reminders": {"desktopNotifications": true, "titles": ["Hey"], "messages": ["Come back"]},
        "ads": {"applicationId": "app-42", "gemsVideoUnit": "gems-7"},
        "simulatedAds": {"fillRate": 0.25, "fault": "close_early", "loadDelaySeconds": 0}
    })");
    const SettingsLoad load = loadSettingsFile(file);
    ASSERT_TRUE(load.ok()) << load.error;
    const Settings& s = load.settings;
    // A default-constructed Settings supplies the expected values for keys the file leaves out.
    const Settings defaults;
    EXPECT_EQ(s.store.hopvalePackage, "org.example.hop");
    EXPECT_EQ(s.store.tapquellPackage, defaults.store.tapquellPackage);
    EXPECT_EQ(s.reminders.titles, std::vector<std::string>{"Hey"});
    EXPECT_TRUE(s.reminders.desktopNotifications);
    EXPECT_EQ(s.ads.applicationId, "app-42");
    EXPECT_EQ(s.ads.gemsVideoUnit, "gems-7");
    EXPECT_EQ(s.ads.bannerUnit, defaults.ads.bannerUnit);
    EXPECT_DOUBLE_EQ(s.simulatedAds.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(s.simulatedAds.loadDelaySeconds, 0.0);
    EXPECT_EQ(s.simulatedAds.fault, AdFault::CloseEarly);
    // The address list has to follow the overridden package, not the built-in one.
    EXPECT_NE(std::find(s.ownAddresses().begin(), s.ownAddresses().end(), "market://details?id=org.example.hop"),
              s.ownAddresses().end());
}

TEST(Settings, MistakesNameTheFileAndWhere) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\n  \"ads\": {\n    \"bannerUnit\": \"b\",,\n  }\n}", "line 3"},
        {"{\n  \"store\": {\"gamePackage\": \"a\"}\n", "line 3"},
        {R"({"ads": {"bannerUnitt": "b"}})", "unknown key \"ads.bannerUnitt\""},
        {R"({"advertising": {}})", "unknown key \"advertising\""},
        {R"({"ads": {"bannerUnit": 5}})", "\"ads.bannerUnit\" must be a text"},
        {R"({"ads": {"bannerUnit": ""}})", "\"ads.bannerUnit\" must be a text"},
        {R"({"ads": []})", "\"ads\" must be an object"},
        {R"([1, 2])", "the file must be an object"},
        {R"({"simulatedAds": {"fillRate": 1.5}})", "\"simulatedAds.fillRate\" must be a number from 0 to 1"},
        {R"({"simulatedAds": {"loadDelaySeconds": -1}})", "\"simulatedAds.loadDelaySeconds\" must be a number"},
        // Beyond what a double holds: the reader gives up on the number itself.
        {R"({"simulatedAds": {"loadDelaySeconds": 2e308}})", "number overflow parsing '2e308'"},
        {R"({"simulatedAds": {"fault": "sometimes"}})", "normal, fail, never, slow, close_early"},
        {R"({"reminders": {"titles": ["a", "b"]}})", "2 titles, 3 messages"},
        {R"({"reminders": {"messages": []}})", "at least one"},
        {R"({"reminders": {"messages": ["a", 2, "c"]}})", "only texts"},
        {R"({"reminders": {"desktopNotifications": "yes"}})", "\"reminders.desktopNotifications\" must be true or false"},
        {R"({"reminders": {"desktopNotifications": 1}})", "must be true or false"},
        {R"({"store": {"webPagePattern": "https://example.org/apps"}})", "must hold {id}"},
        {R"x({"store": {"socialPage": "javascript:alert(1)"}})x", "\"store.socialPage\" must be an http"},
    };
    for (const Case& c : cases) {
        const SettingsLoad load = parseSettings(c.text, "my-settings.json");
        EXPECT_FALSE(load.ok()) << c.text;
        EXPECT_NE(load.error.find("my-settings.json: "), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << "for " << c.text << "\ngot: " << load.error;
        // The JSON library's own exception prefix must not leak into the message.
        EXPECT_EQ(load.error.find("json.exception"), std::string::npos) << load.error;
    }
}

TEST(Settings, FilesThatCannotBeReadAreErrorsButAMissingDefaultIsNot) {
    TempDir dir;
    EXPECT_NE(loadSettingsFile(dir.path / "absent.json").error.find("no such file"), std::string::npos);
    EXPECT_NE(loadSettingsFile(dir.path).error.find("is a directory"), std::string::npos);
    // Only a regular file of a sensible size is read: a device never ends, a pipe with no writer never starts.
    EXPECT_EQ(loadSettingsFile("/dev/zero").error, "/dev/zero: is not a regular file");
    // An ASSERT, because the next check means nothing unless the pipe exists.
    ASSERT_EQ(::mkfifo((dir.path / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(loadSettingsFile(dir.path / "pipe").error, (dir.path / "pipe").string() + ": is not a regular file");
    // 11 bytes of JSON plus 307200 spaces exceed the limit of 262144 bytes. Trailing spaces are
    // valid JSON, so size is the only reason to refuse it.
    dir.write("huge.json", "{\"ads\": {}}" + std::string(300 * 1024, ' '));
    EXPECT_EQ(loadSettingsFile(dir.path / "huge.json").error, (dir.path / "huge.json").string() + ": is larger than 256 KiB");
    // A named file must exist; with none named and no file at the default place the defaults stand.
    EXPECT_FALSE(loadLaunchSettings(dir.path / "absent.json").ok());
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards old
    // serves only to tell unset from empty.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
    // This must run before the lumivax directory is filled below, while the default place is still
    // empty.
    EXPECT_TRUE(loadLaunchSettings({}).ok());
    fs::create_directories(dir.path / "lumivax");
    dir.write("lumivax/settings.json", R"({"ads": {"applicationId": "from-xdg"}})");
    const SettingsLoad fromDefault = loadLaunchSettings({});
    EXPECT_EQ(fromDefault.settings.ads.applicationId, "from-xdg") << fromDefault.error;
    // A variable that was unset is removed again rather than left empty. The checks above are
    // EXPECTs, so a failed one still reaches this restore.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Settings, TheDefaultFileFollowsTheConfigDirectoryRule) {
    // An empty or relative xdg value counts as unset and falls back to .config under home. With
    // neither value there is no default place, and the result is an empty path.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/lumivax/settings.json"},
        {"relative/cfg", "/home/p", "/home/p/.config/lumivax/settings.json"},
        {"", "/home/p", "/home/p/.config/lumivax/settings.json"},
        {nullptr, "/home/p", "/home/p/.config/lumivax/settings.json"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsPathFrom(c.xdg, c.home), fs::path(c.expected));
}

}  // namespace
}  // namespace lv
