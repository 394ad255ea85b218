// Gathers the drawing model: sprites, 2D lights, line strips, trails, particle effects and the camera, each
// in its own header. Components hold drawing state only; the renderer (or nothing, headless) reads it.
#pragma once
#include "platform/Camera.h"
#include "platform/Light2D.h"
#include "platform/LineStrip.h"
#include "platform/ParticleEffect.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteShape.h"
#include "platform/Trail.h"
