#pragma once

#include <juce_graphics/juce_graphics.h>

/** The house colours that the look-and-feel and the screens share. */
namespace Palette
{
    /* Each value is a 32-bit ARGB literal as juce::Colour takes it. Being inline variables, each
       has a single instance across every translation unit that includes this header. */
    inline const juce::Colour buttonBlue          { 0xff306cf5 };
    inline const juce::Colour buttonRed           { 0xffe03931 };
    inline const juce::Colour buttonTextWhite     { 0xfff2f0ee };
    inline const juce::Colour textGrey            { 0xff545454 };
    inline const juce::Colour highlightBlue       { 0xff3875d7 };
    inline const juce::Colour alertBackgroundGrey { 0xffededed };
    inline const juce::Colour alertOutlineGrey    { 0xff666666 };
    inline const juce::Colour trackGrey           { 0xffd0d0d0 };
    inline const juce::Colour mainWindowGrey      { 0xffd3d3d3 };
    inline const juce::Colour dialogWindowGrey    { 0xfff0f0f0 };
    inline const juce::Colour backgroundTop       { 0xfff6f3f2 };
    inline const juce::Colour backgroundBottom    { 0xfff1f0f2 };
    inline const juce::Colour textFieldWhite      { 0xffffffff };
    inline const juce::Colour textFieldOutline    { 0x80000000 };
}
