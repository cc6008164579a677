#include "ui/QuorvexLookAndFeel.h"

using namespace juce;

JUCE_IMPLEMENT_SINGLETON (QuorvexLookAndFeel)

QuorvexLookAndFeel::QuorvexLookAndFeel() = default;

QuorvexLookAndFeel::~QuorvexLookAndFeel()
{
    clearSingletonInstance();
}
