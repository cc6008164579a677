#pragma once

#include "ui/QuorvexLookAndFeel.h"

#include <gtest/gtest.h>

/** Makes the house look-and-feel the default for one test, as the application does at start-up,
    and gives back the framework's own default afterwards.
*/
struct HouseStyleTest  : public ::testing::Test
{
    void SetUp() override       { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel()); }
    void TearDown() override    { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    static QuorvexLookAndFeel& lookAndFeel()    { return *QuorvexLookAndFeel::getInstance(); }
};

/** The component as it draws itself, children included, on a transparent background. */
inline juce::Image snapshotOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** True when every channel, alpha included, is within the tolerance. */
inline bool coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance)
{
    return std::abs (actual.getRed()   - expected.getRed())   <= tolerance
        && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (actual.getBlue()  - expected.getBlue())  <= tolerance
        && std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance;
}

inline ::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 2)
{
    const auto actual = image.getPixelAt (x, y);

    if (coloursMatch (actual, expected, tolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                         << ", expected " << expected.toDisplayString (true);
}

/** How many pixels of the area pass the test. */
template <typename Predicate>
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Predicate&& predicate)
{
    int count = 0;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (predicate (image.getPixelAt (x, y)))
                ++count;

    return count;
}

/** The smallest rectangle holding every pixel that passes the test; empty when none does. */
template <typename Predicate>
juce::Rectangle<int> boundsOfPixels (const juce::Image& image, Predicate&& predicate)
{
    juce::Rectangle<int> bounds;

    for (auto y = 0; y < image.getHeight(); ++y)
        for (auto x = 0; x < image.getWidth(); ++x)
            if (predicate (image.getPixelAt (x, y)))
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

/** True when both images have the same size and the same pixels, within the tolerance. */
inline ::testing::AssertionResult imagesMatch (const juce::Image& actual, const juce::Image& expected, int tolerance = 1)
{
    if (actual.getBounds() != expected.getBounds())
        return ::testing::AssertionFailure() << "sizes differ";

    for (auto y = 0; y < actual.getHeight(); ++y)
        for (auto x = 0; x < actual.getWidth(); ++x)
            if (! coloursMatch (actual.getPixelAt (x, y), expected.getPixelAt (x, y), tolerance))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";

    return ::testing::AssertionSuccess();
}
