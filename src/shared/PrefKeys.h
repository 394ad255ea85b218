// Every key the game stores in the preference store. A key is case-sensitive; a missing key reads 0.
#pragma once
#include <string>
#include <string_view>

#include "platform/PlayerSettings.h"  // the settings screen's keys, "muted" among them
#include "platform/PrefStore.h"       // indexedKey

namespace lv::keys {

// The run and the gems.
inline constexpr std::string_view highScore = "highScore";  // best run score at full speed
// A slower game keeps its best apart: "highScore85", "highScore70" (indexedKey(highScore, percent)); full speed is
// "highScore" itself. Build it with highScoreAt(the game speed's percent).
inline std::string highScoreAt(int speedPercent) {
    return speedPercent == 100 ? std::string(highScore) : indexedKey(highScore, speedPercent);
}
inline constexpr std::string_view currentScore = "currentScore";  // gem balance
inline constexpr std::string_view overallScore = "overallScore";  // all gems ever earned; never goes down
inline constexpr std::string_view totalGames = "totalGames";      // one more at every scene load

// The ball's look and what the player owns.
inline constexpr std::string_view currentBall = "currentBall";        // ball palette index
inline constexpr std::string_view currentColour = "currentColour";    // pattern palette index; 0 is white
inline constexpr std::string_view currentPattern = "currentPattern";  // pattern index
// Indexed words: build the key with indexedKey(word, index); index 0 is always owned and never stored.
inline constexpr std::string_view boughtBall = "boughtBall";
inline constexpr std::string_view boughtPattern = "boughtPattern";
// A power-up's stock and its free first unit in the shop are keyed by its entry in shared/PowerUp.h.

// The menu and the rating prompts (the sound switch is the settings' "muted").
inline constexpr std::string_view rated = "Rated";
inline constexpr std::string_view askRate1 = "AskRate1";            // first rating prompt shown (25 games)
inline constexpr std::string_view askRate2 = "AskRate2";            // second rating prompt shown (100 games)
inline constexpr std::string_view days = "Days";                    // last new day seen: whole days since 2001-01-01 UTC
inline constexpr std::string_view notifications = "Notifications";  // 1 once today's reminder is scheduled

// Replays and the course of the day.
inline constexpr std::string_view replaySpeed = "replaySpeed";  // how fast the best climb is watched: 1, 2 or 4 (0: 1)
inline constexpr std::string_view dailyBest = "dailyBest";      // + the day's number: the best score on that day's course

}  // namespace lv::keys
