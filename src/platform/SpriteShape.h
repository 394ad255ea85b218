// The procedural pictures the game draws all of its art from: sprites and interface images name one of these.
#pragma once

namespace lv {

enum class SpriteShape { Circle, Ring, Disc, RoundedBox, Box, Triangle, Spike, Star, Stripes, Diamond, Glow, Cross, Heart };

}  // namespace lv
