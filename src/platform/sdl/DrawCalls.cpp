// The draw calls and their fingerprint: FNV-1a over every call's kind and arguments, in order.
#include "platform/sdl/DrawCalls.h"

namespace lv::sdl {

namespace {
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

enum class Call : std::uint8_t { TextureLook = 1, FillLook, Copy, CopyF, CopyTurned, Fill, FillF, Geometry };
}  // namespace

void DrawCalls::begin(Mode mode) {
    mode_ = mode;
    hash_ = kFnvOffset;
}

void DrawCalls::add(const void* bytes, std::size_t n) {
    if (mode_ == Mode::Draw) return;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * kFnvPrime;
}

void DrawCalls::textureLook(SDL_Texture* t, SDL_Color tint, SDL_BlendMode blend) {
    addValue(Call::TextureLook);
    addValue(t);
    addValue(tint);
    addValue(blend);
    if (!drawing()) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, blend);
}

void DrawCalls::fillLook(SDL_Color colour, SDL_BlendMode blend) {
    addValue(Call::FillLook);
    addValue(colour);
    addValue(blend);
    if (!drawing()) return;
    SDL_SetRenderDrawBlendMode(r_, blend);
    SDL_SetRenderDrawColor(r_, colour.r, colour.g, colour.b, colour.a);
}

void DrawCalls::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst) {
    addValue(Call::Copy);
    addValue(t);
    if (src) addValue(*src);
    addValue(dst);
    if (drawing()) SDL_RenderCopy(r_, t, src, &dst);
}

void DrawCalls::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst) {
    addValue(Call::CopyF);
    addValue(t);
    if (src) addValue(*src);
    addValue(dst);
    if (drawing()) SDL_RenderCopyF(r_, t, src, &dst);
}

void DrawCalls::copyTurned(SDL_Texture* t, const SDL_FRect& dst, double angle, SDL_FPoint pivot) {
    addValue(Call::CopyTurned);
    addValue(t);
    addValue(dst);
    addValue(angle);
    addValue(pivot);
    if (drawing()) SDL_RenderCopyExF(r_, t, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
}

void DrawCalls::fill(const SDL_Rect& rect) {
    addValue(Call::Fill);
    addValue(rect);
    if (drawing()) SDL_RenderFillRect(r_, &rect);
}

void DrawCalls::fill(const SDL_FRect& rect) {
    addValue(Call::FillF);
    addValue(rect);
    if (drawing()) SDL_RenderFillRectF(r_, &rect);
}

void DrawCalls::geometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    addValue(Call::Geometry);
    addValue(t);
    addValue(vertexCount);
    addValue(indexCount);
    if (vertexCount > 0) add(vertices, sizeof(SDL_Vertex) * static_cast<std::size_t>(vertexCount));
    if (indexCount > 0) add(indices, sizeof(int) * static_cast<std::size_t>(indexCount));
    if (drawing()) SDL_RenderGeometry(r_, t, vertices, vertexCount, indices, indexCount);
}

}  // namespace lv::sdl
