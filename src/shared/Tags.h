// Every tag a scene object can carry: finds, clearings and the things that keep out of each other's way decide by
// them (what an object does to the ball is its touch's, shared/MetByBall.h), so a tag is named once here and nowhere
// spelt out again. Tags are case-sensitive.
#pragma once
#include <string_view>

namespace lv::tags {

inline constexpr std::string_view Player = "Player";  // the ball

// What catches the ball.
inline constexpr std::string_view Slingshot = "Slingshot";  // a course slingshot
inline constexpr std::string_view Shop = "Shop";            // the shop slingshot
inline constexpr std::string_view SafetyNet = "SafetyNet";

// Gems worth 1, 2 and 5 (the power-up pick-ups carry their power-up's tag, shared/PowerUp.h).
inline constexpr std::string_view Coin1 = "Coin1";
inline constexpr std::string_view Coin2 = "Coin2";
inline constexpr std::string_view Coin3 = "Coin3";

// Hazards.
inline constexpr std::string_view Spike = "Spike";
inline constexpr std::string_view Laser = "Laser";  // a laser's beam
inline constexpr std::string_view Blocker = "Blocker";

// Walls: plain and bouncy static walls, plain and bouncy moving walls, the side boundaries.
inline constexpr std::string_view Wall = "Wall";
inline constexpr std::string_view WallBounce = "WallBounce";
inline constexpr std::string_view RectangleWall = "RectangleWall";
inline constexpr std::string_view RectangleWallBounce = "RectangleWallBounce";
inline constexpr std::string_view WallLeft = "WallLeft";
inline constexpr std::string_view WallRight = "WallRight";

// Trigger areas that keep other things clear: around static walls ("Checker" hugs the wall, "Checker2" reaches a
// little around it) and around a laser's gun; the wall probe.
inline constexpr std::string_view Checker = "Checker";
inline constexpr std::string_view Checker2 = "Checker2";
inline constexpr std::string_view Checker3 = "Checker3";
inline constexpr std::string_view WallChecker = "WallChecker";

}  // namespace lv::tags
