// Text as pictures: each label rendered once through SDL_ttf, kept while it is shown and let go a while
// after it is not.
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/sdl/LabelFonts.h"
#include "platform/sdl/PixelOffsets.h"

namespace lv::sdl {
namespace {

constexpr int kTextKeepFrames = 120;  // text unused this long is let go
constexpr std::size_t kTextCacheSoftLimit = 96;
constexpr int kOpenPx = 12;  // the size the faces open at, before text asks for its own

void appendNumber(std::string& to, int n) {
    char digits[16];
    const auto made = std::to_chars(digits, digits + sizeof digits, n);
    to.append(digits, made.ptr);
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : r_(renderer) {}

TextCache::~TextCache() {
    for (auto& [k, t] : texts_) {
        SDL_DestroyTexture(t.texture);
        if (t.halo) SDL_DestroyTexture(t.halo);
    }
    for (const FontFace& face : faces_)
        if (face.font) TTF_CloseFont(face.font);
    if (ttfStarted_) TTF_Quit();
}

void TextCache::open(std::string* error) {
    if (TTF_Init() == 0) {
        ttfStarted_ = true;  // TTF_Init counts: each renderer takes one reference and gives it back
        for (bool bold : {false, true}) {
            FontFace& face = faces_[bold ? 1 : 0];
            face.font = TTF_OpenFont((bold ? labelFonts().bold : labelFonts().regular).c_str(), kOpenPx);
            if (face.font) TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
            face.px = kOpenPx;
        }
        fontsOk_ = faces_[0].font && faces_[1].font;
        if (!fontsOk_ && error)
            *error = "fonts not found (" + labelFonts().regular + ", " + labelFonts().bold + "): labels are not drawn";
    } else if (error) {
        *error = std::string("font engine failed: ") + TTF_GetError();
    }
}

TTF_Font* TextCache::font(int px, bool bold) {
    if (!fontsOk_) return nullptr;
    px = std::clamp(px, 4, 400);
    FontFace& face = faces_[bold ? 1 : 0];
    // One face a style, set to each size as text is made: a face opened afresh for every size would read the
    // file and work out its hinting again each time.
    if (face.px != px && TTF_SetFontSize(face.font, px) == 0) face.px = px;
    return face.px == px ? face.font : nullptr;
}

// A copy of the text's coverage, blurred (two box passes each way), for the glow behind it.
SDL_Texture* TextCache::makeHalo(SDL_Surface* text, int pad) {
    const int w = text->w + 2 * pad, h = text->h + 2 * pad;
    std::vector<float> a(pixelCount(w, h), 0.0f), tmp(a.size(), 0.0f);
    SDL_LockSurface(text);
    for (int y = 0; y < text->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(text->pixels) + rowOffset(y, text->pitch));
        for (int x = 0; x < text->w; ++x) a[pixelIndex(x + pad, y + pad, w)] = (row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(text);
    const int rad = std::max(1, pad / 2);
    const float across = static_cast<float>(2 * rad + 1);
    // A running box sum along each row...
    auto rowPass = [&](const std::vector<float>& src, std::vector<float>& dst) {
        for (int y = 0; y < h; ++y) {
            const float* in = src.data() + pixelIndex(0, y, w);
            float* out = dst.data() + pixelIndex(0, y, w);
            float sum = 0.0f;
            for (int i = 0; i <= rad && i < w; ++i) sum += in[i];
            for (int i = 0; i < w; ++i) {
                out[i] = sum / across;
                if (i + rad + 1 < w) sum += in[i + rad + 1];
                if (i - rad >= 0) sum -= in[i - rad];
            }
        }
    };
    // ...and down each column, every column's sum kept side by side so the picture is read row by row.
    std::vector<float> sums(static_cast<std::size_t>(w));
    auto columnPass = [&](const std::vector<float>& src, std::vector<float>& dst) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int i = 0; i <= rad && i < h; ++i) {
            const float* in = src.data() + pixelIndex(0, i, w);
            for (int x = 0; x < w; ++x) sums[x] += in[x];
        }
        for (int i = 0; i < h; ++i) {
            float* out = dst.data() + pixelIndex(0, i, w);
            for (int x = 0; x < w; ++x) out[x] = sums[x] / across;
            if (i + rad + 1 < h) {
                const float* in = src.data() + pixelIndex(0, i + rad + 1, w);
                for (int x = 0; x < w; ++x) sums[x] += in[x];
            }
            if (i - rad >= 0) {
                const float* in = src.data() + pixelIndex(0, i - rad, w);
                for (int x = 0; x < w; ++x) sums[x] -= in[x];
            }
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        rowPass(a, tmp);
        columnPass(tmp, a);
    }
    std::vector<std::uint32_t> px(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        px[i] = (static_cast<std::uint32_t>(std::min(1.0f, a[i] * 1.6f) * 255.0f) << 24) | 0xFFFFFFu;
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

const TextPicture* TextCache::text(const std::string& s, int px, bool bold, int wrapPx, bool withHalo, TextAlign align) {
    // The key is built in a string kept from call to call, so looking up text already made allocates nothing.
    std::string& key = key_;
    key.assign(s);
    key += '\x1f';
    appendNumber(key, px * 2 + (bold ? 1 : 0));
    key += '/';
    appendNumber(key, wrapPx);
    key += withHalo ? 'h' : '-';
    key += static_cast<char>('0' + static_cast<int>(align));
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(px, bold);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surf = nullptr;
    if (wrapPx > 0 || s.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
        surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(std::max(0, wrapPx)));
    } else {
        surf = TTF_RenderUTF8_Blended(f, s.c_str(), white);
    }
    if (!surf) return nullptr;
    TextPicture e;
    e.w = surf->w;
    e.h = surf->h;
    e.texture = SDL_CreateTextureFromSurface(r_, surf);
    if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    if (withHalo && e.texture) {
        e.pad = std::max(2, px / 7);
        e.halo = makeHalo(surf, e.pad);
    }
    SDL_FreeSurface(surf);
    if (!e.texture) return nullptr;
    e.lastUsed = frame_;
    return &texts_.emplace(key, e).first->second;
}

void TextCache::trim() {
    if (texts_.size() <= kTextCacheSoftLimit) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            if (it->second.halo) SDL_DestroyTexture(it->second.halo);
            ++letGo_;
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lv::sdl
