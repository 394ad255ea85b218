// Text as pictures: labels rendered through SDL_ttf into textures (with a blurred halo behind glowing ones),
// kept while they are shown and let go a while after, so a counting score does not fill memory.
#pragma once
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/Label.h"

namespace lv::sdl {

struct TextPicture {
    SDL_Texture* texture = nullptr;
    SDL_Texture* halo = nullptr;  // blurred copy behind glowing labels
    int w = 0, h = 0;
    int pad = 0;  // the halo's margin on each side
    std::uint64_t lastUsed = 0;
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Starts the font engine and checks that the fonts open. Without them no text is made, and `error` says
    // why; that is not fatal.
    void open(std::string* error);

    // Text used from now on counts as used this frame.
    void beginFrame() { ++frame_; }
    // White text `px` pixels high, wrapped at `wrapPx` (0: one line unless it holds line breaks); null when
    // there is no font or SDL cannot make it.
    const TextPicture* text(const std::string& s, int px, bool bold, int wrapPx, bool withHalo, TextAlign align);
    // Once the cache has grown, lets go of the text not used for a while.
    void trim();
    std::size_t size() const { return texts_.size(); }
    // How many pictures of text have been let go so far: a freed texture's address can come back for new text.
    std::uint64_t letGo() const { return letGo_; }

private:
    TTF_Font* font(int px, bool bold);
    SDL_Texture* makeHalo(SDL_Surface* text, int pad);

    SDL_Renderer* r_;
    struct FontFace {
        TTF_Font* font = nullptr;
        int px = 0;  // the size it is set to now
    };
    std::array<FontFace, 2> faces_;  // regular, bold
    bool fontsOk_ = false;
    bool ttfStarted_ = false;
    std::unordered_map<std::string, TextPicture> texts_;
    std::string key_;  // the key of the text asked for, its room kept for the next
    std::uint64_t frame_ = 0;
    std::uint64_t letGo_ = 0;
};

}  // namespace lv::sdl
