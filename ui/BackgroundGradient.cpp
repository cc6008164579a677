/*
 * Fills an area with a top-to-bottom palette gradient.
 */
#include "ui/BackgroundGradient.h"

#include "ui/Palette.h"

using namespace juce;

void paintBackgroundGradient (Graphics& g, Rectangle<float> area)
{
    // The gradient spans y 0 to the area's height, so it lines up only with areas whose top is at
    // zero.
    g.setGradientFill (ColourGradient (Palette::backgroundTop, 0.0f, 0.0f,
                                       Palette::backgroundBottom, 0.0f, area.getHeight(), false));
    g.fillRect (area);
}
