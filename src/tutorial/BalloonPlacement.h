#pragma once

#include "engine/runtime/Math.h"

#include <span>

// Where a lesson's balloon goes: where its step puts it, held inside the screen, unless that covers what the lesson
// points at; then the nearest place, lined up with the edges of those rectangles, that covers none of them and keeps
// `gap` away. Where there is no such place the balloon keeps its place on the screen.
Rect PlaceBalloon(Rect balloon, std::span<const Rect> keepClear, Rect screen, float gap);
