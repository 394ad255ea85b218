// Every draw the renderer's passes make goes through here: to SDL, or, for a frame that is only traced, into a
// fingerprint of the calls. Two frames with the same fingerprint put the same pixels on screen, so the window
// need not draw a frame that would look like the one it shows.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace lv::sdl {

class DrawCalls {
public:
    enum class Mode {
        Draw,          // to SDL only: screenshots, tests and benchmarks
        DrawAndTrace,  // to SDL, and the fingerprint kept
        TraceOnly,     // the fingerprint only: nothing reaches SDL
    };

    explicit DrawCalls(SDL_Renderer* renderer) : r_(renderer) {}

    // A fresh fingerprint, and how the calls from now on go.
    void begin(Mode mode);
    std::uint64_t fingerprint() const { return hash_; }
    bool drawing() const { return mode_ != Mode::TraceOnly; }

    // Anything else the picture depends on (the view, the pictures made so far).
    void note(std::uint64_t value) { add(&value, sizeof value); }

    // The tint, opacity and blending of a texture for the copies that follow.
    void textureLook(SDL_Texture* t, SDL_Color tint, SDL_BlendMode blend);
    // The colour and blending of the fills that follow.
    void fillLook(SDL_Color colour, SDL_BlendMode blend);
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst);
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst);
    void copyTurned(SDL_Texture* t, const SDL_FRect& dst, double angle, SDL_FPoint pivot);
    void fill(const SDL_Rect& rect);
    void fill(const SDL_FRect& rect);
    void geometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

private:
    void add(const void* bytes, std::size_t n);
    template <class T>
    void addValue(const T& v) {
        add(&v, sizeof v);
    }

    SDL_Renderer* r_;
    Mode mode_ = Mode::Draw;
    std::uint64_t hash_ = 0;
};

}  // namespace lv::sdl
