// Every draw the renderer's passes make goes through here: to SDL, or, for a frame that is only traced, into a
// fingerprint of the calls and a list of the draws with where each lands. Two frames with the same fingerprint
// put the same pixels on screen, so the window need not draw a frame that would look like the one it shows; and
// where only some draws differ, only the pixels they cover need drawing again.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

namespace lv::sdl {

class DrawCalls {
public:
    enum class Mode {
        Draw,       // to SDL only
        TraceOnly,  // the fingerprint only: nothing reaches SDL
    };

    // One draw of a traced frame: its own fingerprint (with the look it was drawn with) and the pixels it can
    // touch, in the view.
    struct Drawn {
        std::uint64_t print;
        SDL_Rect bounds;
        // A fill comes out the same cut to any rectangle; a scaled or turned copy or a triangle mesh may be
        // sampled a little differently when cut (the software renderer rescales what is left of it).
        bool sameWhenCut;
        // The pixels it paints over whatever was there (an opaque fill): nothing drawn before it shows there.
        SDL_Rect hides{0, 0, 0, 0};
    };

    explicit DrawCalls(SDL_Renderer* renderer) : r_(renderer) {}

    // A fresh fingerprint, and how the calls from now on go.
    // `viewW` x `viewH`: the view the draws' bounds are kept inside.
    void begin(Mode mode, int viewW = 0, int viewH = 0);
    std::uint64_t fingerprint() const { return hash_; }
    // What the frame depends on besides its draws (the notes); a change there changes every pixel.
    std::uint64_t notesPrint() const { return notes_; }
    // The traced frame's draws, in order.
    const std::vector<Drawn>& drawn() const { return drawn_; }
    bool drawing() const { return mode_ != Mode::TraceOnly; }

    // From now on only draws that reach into one of `areas` go to SDL (none: all of them, uncut), each made once
    // for every area it reaches into, cut to it by the renderer's clip rectangle. The areas must not overlap: each
    // pixel of them then gets every draw that covers it, in order, as a whole frame would give it. A draw outside
    // every area would leave no pixel: leaving it out saves the renderer its work.
    void cutTo(std::span<const SDL_Rect> areas);

    // With a cut in force: of the draws that follow (counted in the frame's order from its start, as traced), only
    // those from `first` on and before `last` are made. The ones before are in a kept picture (see Underlay).
    void onlyDraws(std::size_t first, std::size_t last);

    // Anything else the picture depends on (the view, the pictures made so far).
    void note(std::uint64_t value);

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
    // Starts the fingerprint of one draw; `record` ends it with the pixels it can touch.
    void startDraw(std::uint8_t kind);
    // Keeps the draw's bounds when tracing, and for the cut.
    void record(SDL_Rect bounds, std::uint64_t look, bool sameWhenCut = false, SDL_Rect hides = {});
    void record(float x0, float y0, float x1, float y1, std::uint64_t look, bool sameWhenCut = false);
    bool needsBounds() const { return mode_ != Mode::Draw || !cuts_.empty(); }
    // Makes the draw (when drawing): once, or once in each area of the cut its bounds reach into.
    template <class Draw>
    void make(const Draw& draw);
    std::uint64_t lookOf(SDL_Texture* t) const;
    template <class T>
    void addValue(const T& v) {
        add(&v, sizeof v);
    }

    SDL_Renderer* r_;
    Mode mode_ = Mode::Draw;
    std::uint64_t hash_ = 0;
    std::uint64_t notes_ = 0;
    std::uint64_t draw_ = 0;   // the draw being traced
    std::uint64_t fill_ = 0;   // the fingerprint of the fill look in force
    bool fillOpaque_ = false;  // the fill look in force paints over what is below it
    int viewW_ = 0, viewH_ = 0;
    std::vector<SDL_Rect> cuts_;
    const SDL_Rect* clipped_ = nullptr;                                       // the area of the cut the renderer clips to now
    std::size_t counted_ = 0;                                                 // draws recorded since the frame began
    std::size_t first_ = 0, last_ = std::numeric_limits<std::size_t>::max();  // the draws made (see onlyDraws)
    SDL_Rect bounds_{};                                                       // the last recorded draw's
    std::unordered_map<SDL_Texture*, std::uint64_t> looks_;                   // each texture's look in force
    std::vector<Drawn> drawn_;
};

}  // namespace lv::sdl
