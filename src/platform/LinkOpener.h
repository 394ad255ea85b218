// Opening an address with the system (the store app, the browser). Only the game's own addresses from the
// settings are ever handed on: anything else is refused and logged, so a stray text can never launch a program.
#pragma once
#include <string>
#include <vector>

namespace lv {

class Log;

class LinkOpener {
public:
    // `ownAddresses`: the only addresses this opener hands to the system (Settings::ownAddresses).
    explicit LinkOpener(std::vector<std::string> ownAddresses) : own_(std::move(ownAddresses)) {}
    virtual ~LinkOpener() = default;
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // True when the address is one of the game's own and the system took it. A refusal or a failure writes a
    // line to the log when one is set.
    bool open(const std::string& address);
    bool allows(const std::string& address) const;
    const std::vector<std::string>& refused() const { return refused_; }
    void setLog(Log* log) { log_ = log; }

protected:
    // The binding: hands an allowed address to the system. On failure returns false and says why in `why`.
    virtual bool launch(const std::string& address, std::string& why) = 0;

private:
    std::vector<std::string> own_;
    std::vector<std::string> refused_;
    Log* log_ = nullptr;
};

// Headless and tests: remembers what it would have opened.
class RecordingLinkOpener final : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool launch(const std::string& address, std::string&) override {
        opened_.push_back(address);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

// How a desktop reads a store link: "market://details?id=X" becomes `webPagePattern` with "{id}" replaced by X;
// any other address is returned as it is.
std::string desktopAddress(const std::string& address, const std::string& webPagePattern);

}  // namespace lv
