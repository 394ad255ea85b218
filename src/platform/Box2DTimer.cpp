// Box2D's timer, made to cost nothing. Box2D times every part of its step for a profile the game never reads, each
// time through gettimeofday: measured at a twentieth of a headless autoplay's time. Debian's shared library calls
// its timer through the PLT, so these definitions in the program are the ones it calls. The page's build links
// Box2D into itself from source and keeps the library's own timer.
#ifndef __EMSCRIPTEN__
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
