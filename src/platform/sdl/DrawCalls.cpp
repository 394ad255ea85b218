// The draw calls and their fingerprint: FNV-1a over every call's kind and arguments, in order; and for each draw
// its own fingerprint with the look it was drawn with, and its bounds.
#include "platform/sdl/DrawCalls.h"

#include <algorithm>
#include <cmath>

namespace lv::sdl {

namespace {
// The starting value of each fingerprint. Since mixing starts here and not at 0, leading zero
// bytes change the result too.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// Each call's kind is hashed ahead of its arguments, so calls with equal argument bytes still
// differ: a copy is not taken for a fill, nor a whole-pixel rectangle for a float one.
enum Call : std::uint8_t { TextureLook = 1, FillLook, Copy, CopyF, CopyTurned, Fill, FillF, Geometry, Note };

// Filtering and edge smoothing can reach a pixel past a draw's rectangle: the bounds take two more on each side.
constexpr int kBleed = 2;

// Each byte is folded into the running value before the multiplication, so the same bytes in
// another order give another result. With n at 0, h comes back unchanged.
std::uint64_t mix(std::uint64_t h, const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}
}  // namespace

// Starts the frame's count and fingerprints again, so draw numbers are relative to this call. The
// cut and the range set by onlyDraws are left as they are and carry over into the new frame. A
// view of 0 x 0 clamps every bound to nothing.
void DrawCalls::begin(Mode mode, int viewW, int viewH) {
    mode_ = mode;
    hash_ = notes_ = kFnvOffset;
    fill_ = 0;
    fillOpaque_ = false;
    counted_ = 0;
    viewW_ = viewW;
    viewH_ = viewH;
    looks_.clear();
    drawn_.clear();
}

// Feeds two running fingerprints: the frame's, which covers every call since begin, and the
// current draw's, which startDraw begins again. Plain drawing skips the hashing, so neither is
// meaningful in that mode.
void DrawCalls::add(const void* bytes, std::size_t n) {
    if (mode_ == Mode::Draw) return;
    hash_ = mix(hash_, bytes, n);
    draw_ = mix(draw_, bytes, n);
}

// The value enters the frame's fingerprint as well as the notes' own, so a caller can tell a
// changed note from changed draws. It also touches draw_, which does no harm: the next draw or
// look starts that afresh.
void DrawCalls::note(std::uint64_t value) {
    if (mode_ == Mode::Draw) return;
    addValue(Call::Note);
    addValue(value);
    notes_ = mix(notes_, &value, sizeof value);
}

void DrawCalls::startDraw(std::uint8_t kind) {
    draw_ = kFnvOffset;
    addValue(kind);
}

// A texture whose look was not set since begin has look 0, even if SDL still holds a tint for it
// from an earlier frame.
std::uint64_t DrawCalls::lookOf(SDL_Texture* t) const {
    const auto it = looks_.find(t);
    return it == looks_.end() ? 0 : it->second;
}

// The areas are copied, so the caller's span may go away afterwards. clipped_ points into cuts_
// and must be forgotten here: the new areas can sit at the same addresses, and make would then
// take a stale clip for the right one. An empty span also lifts the renderer's clip.
void DrawCalls::cutTo(std::span<const SDL_Rect> areas) {
    cuts_.assign(areas.begin(), areas.end());
    clipped_ = nullptr;
    if (cuts_.empty()) SDL_RenderSetClipRect(r_, nullptr);
}

// The range is half open and takes effect only while cuts_ has areas; make ignores it for an uncut
// frame.
void DrawCalls::onlyDraws(std::size_t first, std::size_t last) {
    first_ = first;
    last_ = last;
}

// Counts the draw both when tracing and when drawing with a cut, which keeps the numbers of the
// two runs in step. In a view 100 wide, a rectangle at x -5 with width 10 gets bounds from 0 to 7;
// one wholly outside ends up empty, and make then finds no area for it. The look is mixed into the
// print, so the same copy under another tint counts as a different draw.
void DrawCalls::record(SDL_Rect b, std::uint64_t look, bool sameWhenCut, SDL_Rect hides) {
    if (!needsBounds()) return;
    ++counted_;
    const int x0 = std::clamp(b.x - kBleed, 0, viewW_), y0 = std::clamp(b.y - kBleed, 0, viewH_);
    const int x1 = std::clamp(b.x + b.w + kBleed, 0, viewW_), y1 = std::clamp(b.y + b.h + kBleed, 0, viewH_);
    bounds_ = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (mode_ != Mode::Draw) drawn_.push_back({draw_ ^ (look * kFnvPrime), bounds_, sameWhenCut, hides});
}

void DrawCalls::record(float x0, float y0, float x1, float y1, std::uint64_t look, bool sameWhenCut) {
    if (!needsBounds()) return;
    // Far outside the view a float does not fit an int: clamp first.
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f)); };
    // Rounds outwards so that partly covered pixels are included: 1.2 to 3.5 becomes 1 to 4.
    const int ix0 = px(std::floor(x0)), iy0 = px(std::floor(y0));
    record(SDL_Rect{ix0, iy0, px(std::ceil(x1)) - ix0, px(std::ceil(y1)) - iy0}, look, sameWhenCut);
}

// Relies on record having just run for this same draw: bounds_ and counted_ are that draw's. With
// first_ 2 and last_ 5, counted_ must be 3, 4 or 5, which lets draws 2, 3 and 4 through.
template <class Draw>
void DrawCalls::make(const Draw& draw) {
    if (!drawing()) return;
    if (cuts_.empty()) {
        draw();
        return;
    }
    if (counted_ <= first_ || counted_ > last_) return;  // the draw recorded last is number counted_ - 1
    for (const SDL_Rect& area : cuts_) {
        if (!SDL_HasIntersection(&bounds_, &area)) continue;
        if (&area != clipped_) SDL_RenderSetClipRect(r_, &area);  // a change of clip costs the renderer a batch
        clipped_ = &area;
        draw();
    }
}

// The texture is hashed by its address, not its pixels, so changed contents have to be told
// through note. The look is kept per texture because SDL keeps tint and blending on the texture
// too, until they are set again.
void DrawCalls::textureLook(SDL_Texture* t, SDL_Color tint, SDL_BlendMode blend) {
    startDraw(Call::TextureLook);
    addValue(t);
    addValue(tint);
    addValue(blend);
    if (mode_ != Mode::Draw) looks_[t] = draw_;
    if (!drawing()) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, blend);
}

void DrawCalls::fillLook(SDL_Color colour, SDL_BlendMode blend) {
    startDraw(Call::FillLook);
    addValue(colour);
    addValue(blend);
    fill_ = draw_;
    // Only these blend modes at full alpha replace what lies below; an additive or modulating fill
    // still depends on it.
    fillOpaque_ = colour.a == 255 && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE);
    if (!drawing()) return;
    SDL_SetRenderDrawBlendMode(r_, blend);
    SDL_SetRenderDrawColor(r_, colour.r, colour.g, colour.b, colour.a);
}

// A null src means the whole texture and adds nothing to the fingerprint.
void DrawCalls::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst) {
    startDraw(Call::Copy);
    addValue(t);
    if (src) addValue(*src);
    addValue(dst);
    record(dst, lookOf(t));
    make([&] { SDL_RenderCopy(r_, t, src, &dst); });
}

void DrawCalls::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst) {
    startDraw(Call::CopyF);
    addValue(t);
    if (src) addValue(*src);
    addValue(dst);
    record(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, lookOf(t));
    make([&] { SDL_RenderCopyF(r_, t, src, &dst); });
}

void DrawCalls::copyTurned(SDL_Texture* t, const SDL_FRect& dst, double angle, SDL_FPoint pivot) {
    startDraw(Call::CopyTurned);
    addValue(t);
    addValue(dst);
    addValue(angle);
    addValue(pivot);
    if (needsBounds()) {
        // The turned rectangle's corners, about the pivot.
        const double rad = angle * 3.14159265358979323846 / 180.0, cs = std::cos(rad), sn = std::sin(rad);
        // The pivot is given relative to dst's corner. For dst (10, 10, 20, 10), pivot (10, 5) and
        // 90 degrees, the centre is (20, 15), corner (10, 10) lands on (25, 5), and the bounds
        // become x 15 to 25, y 5 to 25.
        const float px = dst.x + pivot.x, py = dst.y + pivot.y;
        float x0 = px, y0 = py, x1 = px, y1 = py;
        for (const auto& [cx, cy] :
             {std::pair{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x, dst.y + dst.h}, {dst.x + dst.w, dst.y + dst.h}}) {
            const float x = px + static_cast<float>((cx - px) * cs - (cy - py) * sn);
            const float y = py + static_cast<float>((cx - px) * sn + (cy - py) * cs);
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        record(x0, y0, x1, y1, lookOf(t));
    }
    make([&] { SDL_RenderCopyExF(r_, t, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE); });
}

void DrawCalls::fill(const SDL_Rect& rect) {
    startDraw(Call::Fill);
    addValue(rect);
    // The hidden area is the exact rectangle, without the bleed, since claiming more would drop
    // draws that still show. A fill that is not opaque hides nothing.
    record(rect, fill_, true, fillOpaque_ ? rect : SDL_Rect{});
    make([&] { SDL_RenderFillRect(r_, &rect); });
}

void DrawCalls::fill(const SDL_FRect& rect) {
    startDraw(Call::FillF);
    addValue(rect);
    record(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, fill_, true);
    make([&] { SDL_RenderFillRectF(r_, &rect); });
}

// Vertices are hashed whole, with their colours and texture coordinates. Without a texture the
// mesh takes the renderer's draw blending, hence the fill look as its look.
void DrawCalls::geometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    startDraw(Call::Geometry);
    addValue(t);
    addValue(vertexCount);
    addValue(indexCount);
    if (vertexCount > 0) add(vertices, sizeof(SDL_Vertex) * static_cast<std::size_t>(vertexCount));
    if (indexCount > 0) add(indices, sizeof(int) * static_cast<std::size_t>(indexCount));
    // An empty mesh is not recorded or counted, so the previous draw's bounds would otherwise
    // still stand when make looks at them.
    bounds_ = SDL_Rect{0, 0, 0, 0};  // no vertex, no pixel
    if (needsBounds() && vertexCount > 0) {
        float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
        for (int i = 1; i < vertexCount; ++i) {
            x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
            y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
        }
        record(x0, y0, x1, y1, t ? lookOf(t) : fill_);
    }
    make([&] { SDL_RenderGeometry(r_, t, vertices, vertexCount, indices, indexCount); });
}

}  // namespace lv::sdl
