#pragma once

#include "engine/ui/UiComponent.h"

// Cuts the drawing and the hits of everything below it to its rectangle.
class Clip : public UiComponent
{
};
