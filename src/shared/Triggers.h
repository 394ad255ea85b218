// Every animator trigger the game sends; a clip is named after the trigger that starts it, so the components
// that send a trigger and the scene builders that make its clip spell it once, here.
#pragma once
#include <string_view>

namespace lv::triggers {

// A slingshot: opening when it catches the ball, closing when it lets go; the shop slingshot's leaving.
inline constexpr std::string_view Open = "Open";  // also the pause panel coming in
// Also the pause button going at the run's stop or when the shop opens, and the pause panel closing.
inline constexpr std::string_view End = "End";
inline constexpr std::string_view HideShop = "HideShop";

// The menu sliding away; the pause button making way for the open pause panel.
inline constexpr std::string_view Hide = "Hide";

// The pause button: back when the panel closes, back after a continue or when the shop is left.
inline constexpr std::string_view Show = "Show";
inline constexpr std::string_view Start = "Start";

// A pause-panel button's sparkle when its power-up is chosen.
inline constexpr std::string_view Chosen = "Chosen";

// The score label: a score's animations and a new high score.
inline constexpr std::string_view Grow = "Grow";
inline constexpr std::string_view Shake = "Shake";
inline constexpr std::string_view Spin = "Spin";
inline constexpr std::string_view Highscore = "Highscore";

// The double-gems display's and the safety net's last seconds; the net rushing in under a ball at the bottom edge.
inline constexpr std::string_view Fade = "Fade";
inline constexpr std::string_view FadeSteady = "FadeSteady";  // the net's fade with reduced motion: no blinks
inline constexpr std::string_view Fast = "Fast";

// A bouncy wall thrown back by the ball, and its resting shimmer.
inline constexpr std::string_view Bounce = "Bounce";
inline constexpr std::string_view Idle = "Idle";

// The shop: the screen sliding away, the gem balance refusing a purchase, a bought item's flash.
inline constexpr std::string_view Leave = "Leave";
inline constexpr std::string_view NotEnough = "NotEnough";
inline constexpr std::string_view Bought = "Bought";

}  // namespace lv::triggers
