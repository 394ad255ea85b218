// The whole game scene on a scripted ad network: every call the placements make is written down in order, and
// the test says when a load has answered and what a shown video does. A gems panel with its watch-video button
// stands beside the scene's own, as the menu will carry one.
#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/AdNetwork.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "run/BallScript.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "screens/GameUI.h"
#include "shared/KeysForTools.h"
#include "shared/PrefKeys.h"

namespace lv::test {

class ScriptedAdNetwork final : public AdNetwork {
public:
    std::vector<std::string> calls;

    void initialise(const std::string& applicationId) override { calls.push_back("initialise " + applicationId); }
    BannerId createBanner(const std::string& unit) override {
        const BannerId id{next_++};
        calls.push_back("createBanner " + unit + " " + std::to_string(id.value));
        return id;
    }
    void loadBanner(BannerId b) override { calls.push_back("loadBanner " + std::to_string(b.value)); }
    void destroyBanner(BannerId b) override { calls.push_back("destroyBanner " + std::to_string(b.value)); }
    InterstitialId createInterstitial(const std::string& unit) override {
        const InterstitialId id{next_++};
        calls.push_back("createInterstitial " + unit + " " + std::to_string(id.value));
        return id;
    }
    void loadInterstitial(InterstitialId i) override { calls.push_back("loadInterstitial " + std::to_string(i.value)); }
    bool interstitialLoaded(InterstitialId i) const override { return filled_.count(i.value) > 0; }
    void showInterstitial(InterstitialId i) override {
        calls.push_back("showInterstitial " + std::to_string(i.value));
        filled_.erase(i.value);
    }
    void destroyInterstitial(InterstitialId i) override {
        calls.push_back("destroyInterstitial " + std::to_string(i.value));
        filled_.erase(i.value);
    }
    void loadRewardedVideo(const std::string& unit) override { calls.push_back("loadRewardedVideo " + unit); }
    bool rewardedVideoLoaded() const override { return videoLoaded_; }
    void showRewardedVideo() override {
        calls.push_back("showRewardedVideo");
        videoLoaded_ = false;
    }

    // What the network would report, on the main loop.
    void fillInterstitial(InterstitialId i) { filled_.insert(i.value); }
    void closeInterstitial(InterstitialId i) { raiseInterstitialClosed(i); }
    void videoLoads() {
        videoLoaded_ = true;
        raiseRewardedVideo(VideoEvent::Loaded);
    }
    void videoFails(const std::string& message) { raiseRewardedVideo(VideoEvent::FailedToLoad, message); }
    // A shown video watched to the end, or closed before it.
    void videoEnds(bool watched) {
        if (watched) raiseRewardedVideo(VideoEvent::Rewarded, "Reward", 1.0);
        raiseRewardedVideo(VideoEvent::Closed);
    }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    int count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

private:
    std::uint64_t next_ = 1;
    std::set<std::uint64_t> filled_;
    bool videoLoaded_ = false;
};

struct AdsWorld {
    TestWorld w;
    Settings settings;
    ScriptedAdNetwork ads;
    SceneParts parts;
    GameObject* gemsPanel = nullptr;

    // A first start of the process with `storedGames` in the store.
    explicit AdsWorld(int storedGames = 0) {
        synthesizeSounds(w.bank);
        w.dt = kPhysicsStep;
        w.services.ads = &ads;
        w.services.settings = &settings;
        w.store->setInt(keys::totalGames, storedGames);
        w.s().input().setScreenSize(kCanvasSize);
        w.load([this](Scene& s) {
            parts = SceneParts{};
            buildCamera(s, parts);
            buildSlingshotTemplate(s, parts);
            buildCourse(s, parts);
            buildBall(s, parts);
            buildScreens(s, parts);
            GameObject& panel = s.create("Gems Panel");
            GameObject& face = s.create("Watch Gems Video", &panel);
            parts.watchGemsVideoButton = &face.add<Button>();
            panel.setActive(false);
            gemsPanel = &panel;
            buildAds(s, parts);
        });
        w.frames(1);
    }

    Scene& s() { return w.s(); }
    void reload() {
        s().requestReload();
        w.frames(2);
    }
    void openGemsPanel() {
        gemsPanel->setActive(true);
        w.frames(1);
    }
    // The run ends in a death: the end-of-run panel with the continue offers shows.
    void die() {
        s().find<BallScript>()->StopGame();
        w.state().ball(KeysForTools::ball()).dead = true;
        w.frames(1);
    }
    void pressGemsButton() { parts.watchGemsVideoButton->onPress(*parts.watchGemsVideoButton); }
    void pressContinueButton() { parts.watchVideoButton->onPress(*parts.watchVideoButton); }
    int timesPlayed(std::string_view clip) const {
        int n = 0;
        for (const auto& p : w.scene->audio().playLog()) n += p.clip == clip;
        return n;
    }
    int stored(std::string_view key) { return w.store->getInt(key); }
    GameUI& ui() { return *parts.gameUI; }
};

}  // namespace lv::test
