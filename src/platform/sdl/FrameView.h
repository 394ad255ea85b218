// This frame's view as the renderer's passes see it: its size in pixels, where the camera looks and how far
// the world and the widget canvas are scaled. The renderer sets it once a frame; the passes read it.
#pragma once
#include "platform/Math.h"

namespace lv::sdl {

struct FrameView {
    int viewW = 0, viewH = 0;
    Vec2 cameraPos;
    float ppu = 1.0f;  // pixels per world unit
    float canvasScale = 1.0f;
    Vec2 canvasOrigin;
    float interp = 1.0f;        // drawing poses this far from the last physics step to the next
    double twinkleClock = 0.0;  // the scene's real time: the same frames twinkle the same way

    bool offView(Vec2 c, float radius) const {
        return c.x + radius < 0 || c.y + radius < 0 || c.x - radius > viewW || c.y - radius > viewH;
    }
    Vec2 toScreen(Vec2 w) const { return {viewW * 0.5f + (w.x - cameraPos.x) * ppu, viewH * 0.5f - (w.y - cameraPos.y) * ppu}; }
    Vec2 toScreenVector(Vec2 v) const { return {v.x * ppu, -v.y * ppu}; }
    Vec2 canvasToView(Vec2 p) const { return canvasOrigin + p * canvasScale; }
};

}  // namespace lv::sdl
