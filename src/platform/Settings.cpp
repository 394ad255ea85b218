// Reading the settings file over the built-in defaults, with messages that point at the mistake.
#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

namespace lv {

namespace {

using nlohmann::json;

// A settings file holds a few dozen lines; anything far larger is not one.
constexpr std::size_t kMaxSettingsBytes = 256 * 1024;

// Both name lookups and the list in the error text read this table, so a new AdFault value needs a
// row here: without one, a settings file cannot name it and adFaultName answers "normal" for it.
// Row order is the order the names appear in messages.
constexpr struct {
    AdFault fault;
    std::string_view name;
} kFaultNames[] = {
    {AdFault::Normal, "normal"},          {AdFault::Fail, "fail"}, {AdFault::Never, "never"}, {AdFault::Slow, "slow"},
    {AdFault::CloseEarly, "close_early"},
};

// Reads one object of the file: each key the game knows is read by its reader; any other key is a mistake
// (most likely a misspelt one, which would otherwise be ignored in silence).
class Section {
public:
    // Keeps references to the value and the error text, so both must outlive the section. An empty
    // path marks the top of the file.
    Section(const json& value, std::string path, std::string& error) : value_(value), path_(std::move(path)), error_(error) {}

    // Unknown keys are looked for before any reader of this section runs, so a misspelt key leaves
    // the section's outputs as they were. The readers then run in the map's alphabetical order,
    // not the file's, and the first failure ends the check: with mistakes in both "store" and
    // "ads", the one in "ads" is reported. Values read before a failure stay written.
    bool check() {
        if (!value_.is_object()) return fail(where() + " must be an object");
        for (const auto& [key, item] : value_.items())
            if (!readers_.count(key)) return fail("unknown key \"" + qualified(key) + "\"");
        for (const auto& [key, reader] : readers_) {
            const auto it = value_.find(key);
            // A known key the file leaves out is skipped, which is how its default survives.
            if (it != value_.end() && !reader(*it, qualified(key))) return false;
        }
        return true;
    }

    // Registers a reader that runs later, in check(), so `out` must still exist then. The same
    // holds for the other registering methods below.
    void text(const std::string& key, std::string& out) {
        readers_[key] = [this, &out](const json& v, const std::string& name) {
            // The type is tested first because get<std::string>() throws on any other kind, and
            // parseSettings catches exceptions only around the parse itself.
            if (!v.is_string() || v.get<std::string>().empty()) return fail("\"" + name + "\" must be a text that is not empty");
            out = v.get<std::string>();
            return true;
        };
    }
    void texts(const std::string& key, std::vector<std::string>& out) {
        readers_[key] = [this, &out](const json& v, const std::string& name) {
            if (!v.is_array() || v.empty()) return fail("\"" + name + "\" must be a list of texts, at least one");
            // Gathered in a local list so that a wrong item halfway through leaves the default
            // list whole. The file's list replaces the default one and is not appended to it.
            std::vector<std::string> read;
            for (const json& item : v) {
                if (!item.is_string()) return fail("\"" + name + "\" must hold only texts");
                read.push_back(item.get<std::string>());
            }
            out = std::move(read);
            return true;
        };
    }
    void flag(const std::string& key, bool& out) {
        readers_[key] = [this, &out](const json& v, const std::string& name) {
            if (!v.is_boolean()) return fail("\"" + name + "\" must be true or false");
            out = v.get<bool>();
            return true;
        };
    }
    // Both bounds are allowed values, and whole numbers pass as well as fractions: 5 is as good as
    // 5.0.
    void number(const std::string& key, double& out, double least, double most) {
        readers_[key] = [this, &out, least, most](const json& v, const std::string& name) {
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < least || v.get<double>() > most)
                return fail("\"" + name + "\" must be a number from " + shortNumber(least) + " to " + shortNumber(most));
            out = v.get<double>();
            return true;
        };
    }
    void fault(const std::string& key, AdFault& out) {
        readers_[key] = [this, &out](const json& v, const std::string& name) {
            // A value that is not a text and a text that names no fault both end as nullopt, so
            // one message covers the two. The match is exact: "Slow" is refused, "slow" is read.
            const auto f = v.is_string() ? adFaultFromName(v.get<std::string>()) : std::nullopt;
            if (!f) return fail("\"" + name + "\" must be one of " + adFaultNames());
            out = *f;
            return true;
        };
    }
    // `fill` is captured by value because it is called only when the outer section is checked. It
    // registers the inner readers, then the inner check runs them. The qualified name becomes the
    // inner path, so a bad fillRate is reported as "simulatedAds.fillRate", through the same error
    // text as the outer section's.
    void section(const std::string& key, std::function<bool(Section&)> fill) {
        readers_[key] = [this, fill](const json& v, const std::string& name) {
            Section inner(v, name, error_);
            return fill(inner) && inner.check();
        };
    }

    // The result is always false, so a reader can store its message and refuse the value in one
    // return statement.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

private:
    // std::to_string writes six decimals: 600.0 gives "600.000000", the loop strips zeros back to
    // "600.", and the point goes last, leaving "600". The point is what stops the loop from eating
    // the zeros of 600 itself.
    static std::string shortNumber(double v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }
    std::string where() const { return path_.empty() ? "the file" : "\"" + path_ + "\""; }
    std::string qualified(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    const json& value_;
    std::string path_;
    std::string& error_;
    std::map<std::string, std::function<bool(const json&, const std::string&)>> readers_;
};

bool addressLooksRight(const std::string& address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

// What the types alone cannot say.
std::string crossCheck(const Settings& s) {
    // This sees the file merged with the defaults. A file that gives two titles and no messages is
    // refused, since two titles then stand against the three built-in messages.
    if (s.reminders.titles.size() != s.reminders.messages.size())
        return "\"reminders.titles\" and \"reminders.messages\" pair up, so they need as many entries each (" +
               std::to_string(s.reminders.titles.size()) + " titles, " + std::to_string(s.reminders.messages.size()) +
               " messages)";
    if (s.store.webPagePattern.find("{id}") == std::string::npos)
        return "\"store.webPagePattern\" must hold {id}, where the package id goes";
    if (!addressLooksRight(s.store.webPagePattern)) return "\"store.webPagePattern\" must be an http:// or https:// address";
    if (!addressLooksRight(s.store.gameWebPage)) return "\"store.gameWebPage\" must be an http:// or https:// address";
    if (!addressLooksRight(s.store.socialPage)) return "\"store.socialPage\" must be an http:// or https:// address";
    // An empty text means that nothing was found wrong.
    return {};
}

}  // namespace

std::string_view adFaultName(AdFault fault) {
    for (const auto& f : kFaultNames)
        if (f.fault == fault) return f.name;
    return "normal";
}

std::optional<AdFault> adFaultFromName(std::string_view name) {
    for (const auto& f : kFaultNames)
        if (f.name == name) return f.fault;
    return std::nullopt;
}

std::string adFaultNames() {
    std::string out;
    for (const auto& f : kFaultNames) out += (out.empty() ? "" : ", ") + std::string(f.name);
    return out;
}

// Built afresh from the current values, so packages and pages overridden by the file are the ones
// listed.
std::vector<std::string> Settings::ownAddresses() const {
    return {storeLink(store.gamePackage), storeLink(store.hopvalePackage), storeLink(store.tapquellPackage), store.gameWebPage,
            store.socialPage};
}

std::string storeLink(std::string_view packageId) {
    return "market://details?id=" + std::string(packageId);
}

// The result starts as the defaults and the readers write straight into it. After an error it may
// hold a mixture of both, so callers must look at ok() before using the settings.
SettingsLoad parseSettings(std::string_view text, std::string_view origin) {
    SettingsLoad out;
    const std::string name(origin);
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Bad syntax, and a number too large for a double, which the reader refuses as it reads it. The library's
        // message carries "at line L, column C" for syntax; its bracketed code means nothing to a player.
        std::string what = e.what();
        if (const auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
            what = what.substr(close + 2);
        out.error = name + ": not valid JSON: " + what;
        return out;
    }
    Settings& s = out.settings;
    std::string error;
    Section top(doc, "", error);
    // Nothing is read yet: these calls only register the sections, and the lambdas run inside
    // top.check().
    top.section("store", [&](Section& store) {
        store.text("gamePackage", s.store.gamePackage);
        store.text("hopvalePackage", s.store.hopvalePackage);
        store.text("tapquellPackage", s.store.tapquellPackage);
        store.text("gameWebPage", s.store.gameWebPage);
        store.text("socialPage", s.store.socialPage);
        store.text("webPagePattern", s.store.webPagePattern);
        return true;
    });
    top.section("reminders", [&](Section& reminders) {
        reminders.flag("desktopNotifications", s.reminders.desktopNotifications);
        reminders.texts("titles", s.reminders.titles);
        reminders.texts("messages", s.reminders.messages);
        return true;
    });
    top.section("ads", [&](Section& ads) {
        ads.text("applicationId", s.ads.applicationId);
        ads.text("bannerUnit", s.ads.bannerUnit);
        ads.text("interstitialUnit", s.ads.interstitialUnit);
        ads.text("gemsVideoUnit", s.ads.gemsVideoUnit);
        ads.text("continueVideoUnit", s.ads.continueVideoUnit);
        return true;
    });
    top.section("simulatedAds", [&](Section& sim) {
        sim.number("fillRate", s.simulatedAds.fillRate, 0.0, 1.0);
        sim.number("loadDelaySeconds", s.simulatedAds.loadDelaySeconds, 0.0, 600.0);
        sim.fault("fault", s.simulatedAds.fault);
        sim.number("interstitialSeconds", s.simulatedAds.interstitialSeconds, 1.0, 60.0);
        sim.number("videoSeconds", s.simulatedAds.videoSeconds, 1.0, 120.0);
        return true;
    });
    // The cross-checks run only once every section has been read without a mistake. If they pass,
    // they leave `error` empty and out.error stays empty too.
    if (!top.check() || !(error = crossCheck(s)).empty()) out.error = name + ": " + error;
    return out;
}

SettingsLoad loadSettingsFile(const std::filesystem::path& file) {
    std::error_code dirError;
    // Opening a directory for reading succeeds on POSIX systems, so it is caught here to get a
    // message of its own. The error_code overload does not throw; a missing file simply goes on to
    // the open below, which reports it.
    if (std::filesystem::is_directory(file, dirError)) {
        SettingsLoad out;
        out.error = file.string() + ": is a directory, not a settings file";
        return out;
    }
    // Opened without waiting (a named pipe with no writer would hold the start for ever), then read only when it
    // is a regular file of a sensible size: /dev/zero or an endless pipe must not fill the memory.
    SettingsLoad out;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.error = file.string() + ": " +
                    (errno == ENOENT ? "no such file" : "cannot be read (" + std::string(std::strerror(errno)) + ")");
        return out;
    }
    struct stat status {};
    std::string text;
    // Asks about the open descriptor rather than the path, so the file examined is the one read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        out.error = file.string() + ": is not a regular file";
    } else if (status.st_size > static_cast<off_t>(kMaxSettingsBytes)) {
        out.error = file.string() + ": is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB";
    } else {
        char buffer[16 * 1024];
        // The size is bounded again while reading, because a file can grow after fstat. The text
        // can pass the limit by at most one buffer, 256 + 16 KiB, which is enough to tell too
        // large from exactly 256 KiB, which is accepted.
        ssize_t got = 0;
        while (text.size() <= kMaxSettingsBytes && (got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, got);
        // A negative count means the read failed. When the size limit ended the loop, the last
        // count was positive, so the second test decides.
        if (got < 0)
            out.error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
        else if (text.size() > kMaxSettingsBytes)
            out.error = file.string() + ": is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB";
    }
    ::close(fd);
    if (!out.error.empty()) return out;
    return parseSettings(text, file.string());
}

std::filesystem::path settingsPathFrom(const char* xdgConfigHome, const char* home) {
    const auto set = [](const char* v) { return v && *v; };
    // A relative XDG path counts as unset: "conf" with home "/home/u" gives
    // "/home/u/.config/lumivax/settings.json".
    if (set(xdgConfigHome) && std::filesystem::path(xdgConfigHome).is_absolute())
        return std::filesystem::path(xdgConfigHome) / "lumivax" / "settings.json";
    if (set(home)) return std::filesystem::path(home) / ".config" / "lumivax" / "settings.json";
    return {};
}

std::filesystem::path defaultSettingsPath() {
    // getenv returns null for an unset variable, which settingsPathFrom accepts.
    return settingsPathFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

SettingsLoad loadLaunchSettings(const std::filesystem::path& namedFile) {
    // A named file never falls back to the default place: if it is missing, the launch gets the
    // "no such file" error.
    if (!namedFile.empty()) return loadSettingsFile(namedFile);
    const std::filesystem::path file = defaultSettingsPath();
    std::error_code ec;
    // A directory or unreadable file at the default place is still a mistake worth saying; only absence is silent.
    if (file.empty() || !std::filesystem::exists(file, ec)) return {};
    return loadSettingsFile(file);
}

}  // namespace lv
