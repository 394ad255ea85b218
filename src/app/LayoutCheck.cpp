// The layout check: rectangles of the widget map against each other, the banner and the screen's edges.
#include "app/LayoutCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "platform/RectTransform.h"

namespace lv {

namespace {

using nlohmann::json;

// A rectangle of the map, in canvas pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

// Where the map's canvas stands on its screen, in fractions of the screen (all of it when the map does not say).
struct CanvasOnScreen {
    float x = 0, y = 0, w = 1, h = 1;
};

Box box(const json& r, const CanvasOnScreen& c) {
    const float x = (r[0].get<float>() - c.x) / c.w * kCanvasSize.x, y = (r[1].get<float>() - c.y) / c.h * kCanvasSize.y;
    return {x, y, x + r[2].get<float>() / c.w * kCanvasSize.x, y + r[3].get<float>() / c.h * kCanvasSize.y};
}

float overlap(const Box& a, const Box& b) {
    return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}.area();
}

std::string named(const json& w) {
    std::string text = w.value("text", std::string());
    std::string out = "\"" + w["name"].get<std::string>() + "\"";
    if (!text.empty() && text != w["name"]) out += " (\"" + text + "\")";
    return out;
}

bool seen(const json& w) {
    return w.value("alpha", 1.0f) > 0.05f;
}

std::string pixels(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.0f", v);
    return s;
}

}  // namespace

std::vector<std::string> layoutFaults(const json& map) {
    std::vector<std::string> faults;
    const json& widgets = map["widgets"];
    CanvasOnScreen canvas;
    if (map.contains("canvas") && map["canvas"].is_array() && map["canvas"].size() == 4)
        canvas = {map["canvas"][0].get<float>(), map["canvas"][1].get<float>(), map["canvas"][2].get<float>(),
                  map["canvas"][3].get<float>()};
    const bool hasBanner = map.contains("banner") && !map["banner"].is_null();
    const Box banner = hasBanner ? box(map["banner"], canvas) : Box{};
    constexpr float kGrace = 2.0f;  // canvas pixels of rounding a drawn text may take

    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const json& w = widgets[i];
        if (!seen(w)) continue;
        const std::string kind = w["kind"];
        const Box at = box(w["rect"], canvas);

        if (kind == "button" && !w["enabled"].get<bool>() && w.value("reach", 0.0f) >= 1.0f)
            faults.push_back("the button " + named(w) + " is shown and nothing covers it, but it takes no presses");
        if (kind == "button" && w["enabled"].get<bool>()) {
            if (hasBanner && overlap(at, banner) > 0.0f) faults.push_back("the banner covers the button " + named(w));
            if (w["interactive"].get<bool>()) {
                if (w.value("reach", 1.0f) < 1.0f)
                    faults.push_back("the button " + named(w) + " is partly covered by a widget that takes its presses");
                // Anything drawn over it that is not part of it hides a part of it.
                for (std::size_t k = 0; k < widgets.size(); ++k) {
                    const json& o = widgets[k];
                    if (k == i || !seen(o) || o.value("partOf", std::string()) == w["name"]) continue;
                    const int order = o.value("order", 0), own = w.value("order", 0);
                    if (order < own || (order == own && k < i)) continue;
                    const bool text = o["kind"] == "label";
                    if (text && o.value("textRect", json()).is_null()) continue;
                    const Box other = box(text ? o["textRect"] : o["rect"], canvas);
                    if (overlap(at, other) > 0.05f * at.area() || (text && overlap(at, other) > 0.0f))
                        faults.push_back("the " + o["kind"].get<std::string>() + " " + named(o) + " is drawn over the button " +
                                         named(w));
                }
            }
        }

        if (kind == "label" && w.contains("textRect") && !w["textRect"].is_null()) {
            const Box text = box(w["textRect"], canvas);
            if (w.value("wrapped", false) && text.h() > at.h() + kGrace)
                faults.push_back("the label " + named(w) + " wraps onto " + std::to_string(w.value("lines", 0)) +
                                 " lines, past its box (" + pixels(text.h()) + " px of text in " + pixels(at.h()) + ")");
            else if (text.w() > at.w() + kGrace)
                faults.push_back("the label " + named(w) + " is wider than its box (" + pixels(text.w()) + " px in " +
                                 pixels(at.w()) + ")");
            if (hasBanner && overlap(text, banner) > 0.0f) faults.push_back("the banner covers the label " + named(w));
            if (text.x0 < kSafeMarginX - kGrace || text.y0 < kSafeMarginY - kGrace ||
                text.x1 > kCanvasSize.x - kSafeMarginX + kGrace || text.y1 > kCanvasSize.y - kSafeMarginY + kGrace)
                faults.push_back("the label " + named(w) + " reaches into the screen's margin");
        }

        if (kind == "button" && w["enabled"].get<bool>() &&
            (at.x0 < kSafeMarginX - kGrace || at.y0 < kSafeMarginY - kGrace || at.x1 > kCanvasSize.x - kSafeMarginX + kGrace ||
             at.y1 > kCanvasSize.y - kSafeMarginY + kGrace))
            faults.push_back("the button " + named(w) + " reaches into the screen's margin");
        if (kind == "image" &&
            (at.x0 < -kGrace || at.y0 < -kGrace || at.x1 > kCanvasSize.x + kGrace || at.y1 > kCanvasSize.y + kGrace))
            faults.push_back("the picture " + named(w) + " reaches out of the screen");
    }
    return faults;
}

}  // namespace lv
