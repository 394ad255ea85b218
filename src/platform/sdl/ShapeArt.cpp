/*
 * Turns a shape and a detail number into pixels by measuring, for each pixel centre, a signed
 * distance to the outline and turning it into coverage over a one-pixel ramp. The distance helpers
 * work in units where the picture spans -1 to 1 with y up, while the bars are measured directly in
 * pixels. shapeDetail() must run first, since rasterizeShape() uses the detail as given. The
 * symmetry tests and halve() stand apart from the drawing: the first guide how a picture is
 * turned, the second makes the smaller sizes. Nothing is kept between calls.
 */
#include "platform/sdl/ShapeArt.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/sdl/PixelOffsets.h"

namespace lv::sdl {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distance to a closed polygon (negative inside), by its nearest edge and a crossing count.
float polygonDistance(const std::vector<Vec2>& v, Vec2 p) {
    // The smallest squared distance is kept through the loop, so one square root at the end is
    // enough. The list must not be empty, and two neighbouring corners must differ, because the
    // edge length is a divisor below.
    float d = dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        // The clamp keeps the nearest point on the edge itself: a projection of 1.3 edge lengths
        // becomes 1, the corner, instead of a point on the line beyond it.
        const Vec2 b = w - e * clamp01(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// Corners alternate between the two radii at equal angles, so 5 points give 10 corners, 36 degrees
// apart.
std::vector<Vec2> starPolygon(int points, float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * 0.5f + kPi * static_cast<float>(i) / points;  // first point straight up
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // Crossing counts want a consistent order: clockwise for the test above.
    std::reverse(v.begin(), v.end());
    return v;
}

// Only the right half is worked out and x is mirrored. Up and to the right of the line x + y = 1
// the outline is a circle round (0.25, 0.75); elsewhere it is the nearer of the notch at (0, 1)
// and the diagonal x = y, with points above the diagonal inside. At (0, 0.5) the diagonal is
// nearer and the result is about -0.354.
float heartDistance(Vec2 p) {
    p.x = std::fabs(p.x);
    if (p.y + p.x > 1.0f) return len(p.x - 0.25f, p.y - 0.75f) - std::sqrt(2.0f) / 4.0f;
    const float a = dot(p - Vec2{0.0f, 1.0f}, p - Vec2{0.0f, 1.0f});
    const float m = 0.5f * std::max(p.x + p.y, 0.0f);
    const float b = dot(p - Vec2{m, m}, p - Vec2{m, m});
    return std::sqrt(std::min(a, b)) * (p.x - p.y > 0 ? 1.0f : -1.0f);
}

// r is taken off the half size first and off the distance last, so the corners become round while
// the flat sides stay at `half`. The min() term gives the negative distances inside the box.
float roundedBoxDistance(Vec2 p, Vec2 half, float r) {
    const float qx = std::fabs(p.x) - half.x + r, qy = std::fabs(p.y) - half.y + r;
    return len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Texel {
    float coverage;
    float brightness;
};

}  // namespace

// The range is tested before rounding, so a Star with 2.9 gets the default 5 and not 3. NaN fails
// every comparison and also ends at the default. RoundedBox has no upper limit because values
// above 1 are lengths.
float shapeDetail(SpriteShape shape, float param) {
    switch (shape) {
        case SpriteShape::Ring:
            return param > 0.0f && param <= 1.0f ? param : 0.2f;
        case SpriteShape::Star:
            return param >= 3.0f && param <= 16.0f ? std::round(param) : 5.0f;
        case SpriteShape::Spike:
            return param >= 3.0f && param <= 24.0f ? std::round(param) : 10.0f;
        case SpriteShape::Stripes:
            return param >= 1.0f && param <= 12.0f ? std::round(param) : 3.0f;
        case SpriteShape::RoundedBox:
            return param > 0.0f ? param : 0.35f;
        case SpriteShape::Cross:
            return param > 0.0f && param < 1.0f ? param : 0.3f;
        default:
            return 0.0f;
    }
}

bool roundShape(SpriteShape s) {
    return s == SpriteShape::Circle || s == SpriteShape::Disc || s == SpriteShape::Ring || s == SpriteShape::Glow;
}
// The three tests are nested: a round shape passes all of them, and a quarter-turn shape also
// passes the half-turn test. Callers should therefore ask for the strongest symmetry first.
bool quarterTurnShape(SpriteShape s) {
    return roundShape(s) || s == SpriteShape::Box || s == SpriteShape::RoundedBox || s == SpriteShape::Cross ||
           s == SpriteShape::Diamond;
}
bool halfTurnShape(SpriteShape s) {
    return quarterTurnShape(s) || s == SpriteShape::Stripes;
}

ShapeImage rasterizeShape(SpriteShape shape, float detail, int size) {
    ShapeImage img;
    img.size = size;
    img.argb.assign(pixelCount(size, size), 0u);
    // At size 128 a pixel is 0.015625 units and R is about 0.977. R is positive only for sizes
    // above 3.
    const float px = 2.0f / size;                                  // one pixel in the picture's -1..1 units
    const float R = 1.0f - 1.5f * px;                              // a margin so the anti-aliased edge is not cut by the border
    // The outline itself gives 0.5, and half a pixel inside or outside gives 1 or 0.
    auto edge = [px](float d) { return clamp01(0.5f - d / px); };  // coverage of a pixel at distance d

    std::vector<Vec2> polygon;
    if (shape == SpriteShape::Triangle) polygon = {{0.0f, R}, {R, -R}, {-R, -R}};
    if (shape == SpriteShape::Diamond) polygon = {{0.0f, R}, {R, 0.0f}, {0.0f, -R}, {-R, 0.0f}};
    if (shape == SpriteShape::Star) polygon = starPolygon(static_cast<int>(detail), R, R * 0.45f);
    if (shape == SpriteShape::Spike) polygon = starPolygon(static_cast<int>(detail), R, R * 0.62f);
    // Inside this radius a polygon is certainly solid, outside R certainly empty: only the ring between
    // needs the (costly) distance to every edge.
    float solidRadius = 0.0f;
    // The lower triangle corners are at (R, -R), R times the square root of 2 from the centre;
    // 1.4143 is that factor rounded up so the tips are not cut.
    const float reach = shape == SpriteShape::Triangle ? R * 1.4143f : R;  // the farthest corner
    // The slanted sides pass the centre at R divided by the square root of 5, about 0.447 R, so
    // 0.44 stays just inside. The diamond's 0.7 stays below its 0.707 in the same way.
    if (shape == SpriteShape::Triangle) solidRadius = R * 0.44f;
    if (shape == SpriteShape::Diamond) solidRadius = R * 0.7f;
    if (shape == SpriteShape::Star) solidRadius = R * 0.45f * 0.8f;
    // With three spikes an edge comes as near as about 0.614 R, closer than the inner corners at
    // 0.62 R. The factor 0.9 gives 0.558 R, which is still solid.
    if (shape == SpriteShape::Spike) solidRadius = R * 0.62f * 0.9f;
    auto polygonCoverage = [&](Vec2 p, float r) {
        // The one-pixel allowance here and on the next line leaves the whole anti-aliased ramp to
        // the exact distance.
        if (r > reach + px) return 0.0f;
        if (r < solidRadius - px) return 1.0f;
        return edge(polygonDistance(polygon, p));
    };
    std::vector<Vec2> innerDiamond;
    if (shape == SpriteShape::Diamond) innerDiamond = {{0.0f, R * 0.5f}, {R * 0.5f, 0.0f}, {0.0f, -R * 0.5f}, {-R * 0.5f, 0.0f}};

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples are taken at pixel centres. Rows run down while y runs up, so row 0 gets the
            // largest y.
            const Vec2 p{(x + 0.5f) * px - 1.0f, 1.0f - (y + 0.5f) * px};
            const float r = p.length();
            Texel t{0.0f, 1.0f};
            switch (shape) {
                case SpriteShape::Circle:
                case SpriteShape::RoundedBox:  // drawn in nine pieces from the circle
                    t.coverage = edge(r - R);
                    break;
                case SpriteShape::Disc:
                    // An orb: the rim a little darker than the middle.
                    t.coverage = edge(r - R);
                    t.brightness = 1.0f - 0.35f * r * r * r;
                    break;
                case SpriteShape::Ring: {
                    const float th = detail * R;
                    // The band is centred half a thickness inside R, so its outer edge stays at R
                    // and thickness grows inward: detail 0.2 fills 0.8 R to R.
                    t.coverage = edge(std::fabs(r - (R - th * 0.5f)) - th * 0.5f);
                    break;
                }
                case SpriteShape::Box:
                    t.coverage = edge(std::max(std::fabs(p.x), std::fabs(p.y)) - R);
                    break;
                case SpriteShape::Triangle:
                case SpriteShape::Star:
                    t.coverage = polygonCoverage(p, r);
                    break;
                case SpriteShape::Spike:
                    // A spiked mine: bright points round a slightly darker hub.
                    t.coverage = polygonCoverage(p, r);
                    t.brightness = r < 0.42f * R ? 0.8f : 1.0f;
                    break;
                case SpriteShape::Diamond:
                    // A cut gem: a bright table in the middle of darker facets.
                    t.coverage = polygonCoverage(p, r);
                    // Pixels without coverage are dropped later, so the second distance is skipped
                    // for them. The sides of the inner diamond are about 0.354 R from the centre,
                    // which makes everything within 0.3 R full brightness without measuring.
                    if (t.coverage > 0.0f)
                        t.brightness = 0.72f + 0.28f * (r < 0.3f * R ? 1.0f : edge(polygonDistance(innerDiamond, p)));
                    break;
                case SpriteShape::Stripes: {
                    // Horizontal bands inside a circle, with gaps as wide as the bands.
                    const int n = static_cast<int>(detail);
                    // n bands and n - 1 gaps share the height 2R, so 3 stripes make five parts of
                    // 0.4 R, with a band at the top and at the bottom.
                    const float period = 2.0f * R / (2.0f * n - 1.0f);
                    const float u = (p.y + R) / period;  // band k covers [2k, 2k+1) in u
                    // Position within one band and gap pair, from 0 up to 2: below 1 is band, the
                    // rest is gap. floor() keeps this right for the slightly negative u under the
                    // lowest band.
                    const float within = u - 2.0f * std::floor(u * 0.5f);
                    const float d =
                        (within < 1.0f ? std::max(-within, within - 1.0f) : std::min(within - 1.0f, 2.0f - within)) * period;
                    const bool inBand = within < 1.0f && u >= 0.0f && u < 2.0f * n - 1.0f;
                    const float bandCoverage = inBand ? edge(d) : 1.0f - edge(-d);
                    t.coverage = std::min(bandCoverage, edge(r - R));
                    break;
                }
                case SpriteShape::Glow: {
                    // A hot middle with a long soft tail, reaching zero at the edge.
                    const float q = clamp01(r);
                    const float fall = 1.0f - q * q;
                    // The weights add up to 1 in the middle. Halfway out the value is about 0.286,
                    // an alpha of 73, and at the edge it rounds to 0, so no edge ramp or margin is
                    // needed.
                    t.coverage = clamp01(0.4f * std::exp(-q * q * 10.0f) + 0.6f * fall * fall * fall);
                    break;
                }
                case SpriteShape::Cross: {
                    const float half = detail * R;
                    // The smaller of two distances joins the two bars into one outline, so their
                    // overlap is not counted twice.
                    const float d =
                        std::min(roundedBoxDistance(p, {R, half}, half * 0.4f), roundedBoxDistance(p, {half, R}, half * 0.4f));
                    t.coverage = edge(d);
                    break;
                }
                case SpriteShape::Heart: {
                    // The heart's own frame spans x in +-0.6 and y from 0 (tip) to 1.1.
                    const Vec2 h{p.x / R * 0.61f, (p.y / R + 1.0f) * 0.5f * 1.11f};
                    // The distance comes back in the heart's units. The axes are scaled by 0.61
                    // and 0.555, so no single factor is exact, and 0.58 lies between them.
                    t.coverage = edge(heartDistance(h) / 0.58f);
                    break;
                }
            }
            if (t.coverage <= 0.0f) continue;
            const auto a = static_cast<std::uint32_t>(std::lround(t.coverage * 255.0f));
            const auto g = static_cast<std::uint32_t>(std::lround(clamp01(t.brightness) * 255.0f));
            // Colour is not multiplied by alpha: a half-covered white pixel is 0x80FFFFFF. halve()
            // relies on this when it weights colours.
            img.argb[pixelIndex(x, y, size)] = (a << 24) | (g << 16) | (g << 8) | g;
        }
    }
    return img;
}

ShapeImage rasterizeBars(int count, int size) {
    ShapeImage img;
    img.size = size;
    img.argb.assign(pixelCount(size, size), 0u);
    count = std::max(1, count);
    // Bars and gaps alternate across the width, a half gap at each end so bars never touch the edge.
    const float period = static_cast<float>(size) / count;
    // With 4 bars in 128 pixels the period is 32 and a bar is 16 wide, so the first one fills
    // columns 8 to 23.
    const float bar = period * 0.5f;
    for (int x = 0; x < size; ++x) {
        const float u = std::fmod(x + 0.5f, period) - period * 0.5f;  // 0 in the middle of a bar
        const float coverage = clamp01(bar * 0.5f - std::fabs(u) + 0.5f);
        if (coverage <= 0.0f) continue;
        const std::uint32_t px = (static_cast<std::uint32_t>(std::lround(coverage * 255.0f)) << 24) | 0xFFFFFFu;
        for (int y = 0; y < size; ++y) img.argb[pixelIndex(x, y, size)] = px;
    }
    return img;
}

// Needs a source at least 2 pixels wide. With an odd size the last row and column are left out.
ShapeImage halve(const ShapeImage& src) {
    ShapeImage dst;
    dst.size = std::max(1, src.size / 2);
    dst.argb.assign(pixelCount(dst.size, dst.size), 0u);
    for (int y = 0; y < dst.size; ++y) {
        for (int x = 0; x < dst.size; ++x) {
            std::uint32_t a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t p = src.argb[pixelIndex(2 * x + k % 2, 2 * y + k / 2, src.size)];
                const std::uint32_t pa = p >> 24;
                a += pa;
                r += ((p >> 16) & 0xFF) * pa;
                g += ((p >> 8) & 0xFF) * pa;
                b += (p & 0xFF) * pa;
            }
            // Fully clear blocks stay zero, which also avoids dividing by zero below. One opaque
            // white pixel among three clear ones gives alpha 63 with the colour still 255.
            if (a == 0) continue;
            dst.argb[pixelIndex(x, y, dst.size)] = ((a / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    return dst;
}

}  // namespace lv::sdl
