// Gathers the widget model: labels, images, outlines and buttons on the canvas, and the interface system
// that answers "is the pointer over a widget", each in its own header. The drawing model comes along, as it
// always has with this header.
#pragma once
#include "platform/Button.h"
#include "platform/Drawables.h"
#include "platform/FormatGrouped.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Outline.h"
#include "platform/RectTransform.h"
#include "platform/UiSystem.h"
#include "platform/Widget.h"
