// The game's settings file: the store and web addresses, the reminder texts, the ad ids and how the simulated
// ad network behaves. Defaults are built in; a file overrides any of them.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

// How the desktop's simulated ad network misbehaves, for trying the game's failure paths by hand.
enum class AdFault {
    Normal,      // loads answer after the load delay and fill at the fill rate
    Fail,        // every load fails
    Never,       // no load ever answers
    Slow,        // loads answer after kSlowAdAnswerSeconds
    CloseEarly,  // full-screen ads close themselves before they end: no reward
};

constexpr double kSlowAdAnswerSeconds = 30.0;

std::string_view adFaultName(AdFault fault);
std::optional<AdFault> adFaultFromName(std::string_view name);
// "normal, fail, never, slow, close_early": for messages and --help.
std::string adFaultNames();

struct Settings {
    struct Store {
        std::string gamePackage = "com.lumivax.game";
        std::string hopvalePackage = "com.lumivax.hopvale";
        std::string tapquellPackage = "com.lumivax.tapquell";
        // This game's store page on the web: it stands in the share text.
        std::string gameWebPage = "https://play.google.com/store/apps/details?id=com.lumivax.game";
        std::string socialPage = "https://twitter.com/lumivaxgames";
        // How a "market://details?id=X" link reads as a web page on a desktop: "{id}" stands for X.
        std::string webPagePattern = "https://play.google.com/store/apps/details?id={id}";
    } store;

    // Reminder titles and messages pair up by index, so there are as many of one as of the other.
    struct Reminders {
        // A desktop shows reminders only when the player asks for them: a program that sets timers on the user's
        // system is not what a desktop user expects of a game. A phone asks through the system's own prompt.
        bool desktopNotifications = false;
        std::vector<std::string> titles = {"Bored?", "Come Back!", "Time To Play"};
        std::vector<std::string> messages = {"Come Play!", "We Miss You", "You Know You Want To"};
    } reminders;

    struct Ads {
        std::string applicationId = "lv-app~0000000001";
        std::string bannerUnit = "lv-unit/banner";
        std::string interstitialUnit = "lv-unit/interstitial";
        std::string gemsVideoUnit = "lv-unit/gems-video";
        std::string continueVideoUnit = "lv-unit/continue-video";
    } ads;

    struct SimulatedAds {
        double fillRate = 0.9;          // chance that a load answers with an ad, 0 to 1
        double loadDelaySeconds = 1.5;  // real time from a load request to its answer
        AdFault fault = AdFault::Normal;
        double interstitialSeconds = 5.0;  // an interstitial closes itself after this long
        double videoSeconds = 8.0;         // a rewarded video must run this long to reward
    } simulatedAds;

    // Every address the game may open: the three store links, the game's web page and the social page.
    std::vector<std::string> ownAddresses() const;
};

// "market://details?id=" followed by the package id: the store app's page of a game.
std::string storeLink(std::string_view packageId);

struct SettingsLoad {
    Settings settings;
    std::string error;  // empty when the settings are usable
    bool ok() const { return error.empty(); }
};

// The settings from a JSON file laid over the defaults. Keys left out keep their default; an unknown key, a value
// of the wrong kind or out of range, or a file that is not JSON is an error naming the file and the line (for
// syntax) or the key.
SettingsLoad loadSettingsFile(const std::filesystem::path& file);
// The same on text already read; `origin` names it in messages.
SettingsLoad parseSettings(std::string_view text, std::string_view origin);

// $XDG_CONFIG_HOME/lumivax/settings.json when that is an absolute path, else $HOME/.config/lumivax/settings.json;
// null or empty values mean unset. Without a home it is empty (only the defaults are used).
std::filesystem::path settingsPathFrom(const char* xdgConfigHome, const char* home);
std::filesystem::path defaultSettingsPath();

// The settings a launch plays with: the named file (which must exist), else the default file when there is one,
// else the defaults.
SettingsLoad loadLaunchSettings(const std::filesystem::path& namedFile);

}  // namespace lv
