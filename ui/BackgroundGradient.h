#pragma once

#include <juce_graphics/juce_graphics.h>

/** Fills the area with the light vertical gradient behind the main window and the update dialog. */
void paintBackgroundGradient (juce::Graphics& g, juce::Rectangle<float> area);
