// The widget map: every shown widget of the scene as JSON, where it stands on the screen and whether a press
// reaches it, so a screen can be checked and driven (--script) without looking at it.
#pragma once
#include <nlohmann/json.hpp>

namespace lv {

class Scene;

// {"widgets": [{"name", "kind" ("label", "button", "image"), "text", "rect": [x, y, w, h], "interactive",
// "enabled"}, ...]} in creation order. Rects are fractions of the screen, origin at the top left, as the drawing
// places them after animations; a button is one entry (its face), its text that of the labels on it. A label
// also has "textRect" (where its text is drawn, null when it has none), "lines" and "wrapped" (its text did not
// fit one line of its box and was wrapped at the box's width), measured with the fonts it is drawn with. Every
// entry has its "order" (depth) and "alpha" (as its animators leave it); a part of a button names it in
// "partOf"; a button has "reach", the share of its face where a press reaches it. "banner" is where the banner
// stands, in fractions of the view (beyond 0 to 1 where it stands outside the view), or null while none shows.
nlohmann::json dumpUi(const Scene& scene);

}  // namespace lv
