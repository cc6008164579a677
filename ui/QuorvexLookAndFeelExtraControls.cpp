// The house style for controls that no screen shows yet: toggle buttons and tick boxes, combo
// boxes, linear sliders, menu bars and table headers, so that any added later match the rest.

#include "ui/QuorvexLookAndFeel.h"

using namespace juce;

// Paints the disc from the colour brightened by half at its top edge down to the plain colour at
// its bottom edge, for tick boxes and round slider thumbs.
void QuorvexLookAndFeel::fillShadedCircle (Graphics& g, float x, float y, float diameter,
                                           Colour colour, float outlineThickness)
{
    // No outline is ever stroked. With the disabled thickness 0.3, any disc 0.3 across or smaller
    // is skipped.
    if (diameter <= outlineThickness)
        return;

    g.setGradientFill (ColourGradient::vertical (colour.brighter (0.5f), y, colour, y + diameter));
    g.fillEllipse (x, y, diameter, diameter);
}

// The path is built pointing up and then rotated clockwise about the square's centre. Direction 1
// points right, 2 down, 3 left, and 4, a full turn, up again.
void QuorvexLookAndFeel::fillShadedPointer (Graphics& g, float x, float y, float diameter,
                                            Colour colour, float outlineThickness, int direction)
{
    if (diameter <= outlineThickness)
        return;

    Path pointer;
    // The shape has its tip at the top centre, shoulders at 0.6 of the height on both sides, and a
    // flat base. For diameter 9.8 the shoulders sit 5.88 below the tip.
    pointer.startNewSubPath (x + diameter * 0.5f, y);
    pointer.lineTo (x + diameter, y + diameter * 0.6f);
    pointer.lineTo (x + diameter, y + diameter);
    pointer.lineTo (x, y + diameter);
    pointer.lineTo (x, y + diameter * 0.6f);
    pointer.closeSubPath();

    pointer.applyTransform (AffineTransform::rotation ((float) direction * MathConstants<float>::halfPi,
                                                       x + diameter * 0.5f, y + diameter * 0.5f));

    auto gradient = ColourGradient::vertical (colour.brighter (0.5f), y, colour, y + diameter);
    // The stop at 0.4 is the colour laid over white. An opaque colour gives itself back, while a
    // half-transparent one, as on disabled thumbs, gives a lighter band.
    gradient.addColour (0.4, Colours::white.overlaidWith (colour));
    g.setGradientFill (gradient);
    g.fillPath (pointer);
}

//==============================================================================
void QuorvexLookAndFeel::drawToggleButton (Graphics& g, ToggleButton& button,
                                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Passing true also counts focus held by a child. The outline is drawn first, so the box and
    // text paint over it.
    if (button.hasKeyboardFocus (true))
    {
        g.setColour (findColour (TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, button.getWidth(), button.getHeight());
    }

    // The tick is capped at 20 and otherwise leaves 2 pixels above and below. A 30-tall button
    // gets 20 placed 5 from the top, and a 16-tall one gets 12.
    const auto tickWidth = jmin (20.0f, (float) button.getHeight() - 4.0f);

    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    // The house colour always wins over a colour set on the button itself.
    g.setColour (findColour (ToggleButton::textColourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (houseFont (18.0f));

    // Text starts 5 past the tick width, at 25 for a 20-wide tick, and may wrap to 10 lines inside
    // a 4-pixel vertical margin.
    const auto textX = (int) tickWidth + 5;
    g.drawFittedText (button.getButtonText(), textX, 4, button.getWidth() - textX - 2, button.getHeight() - 8,
                      Justification::centredLeft, 10);
}

// The disc is 70 percent of w and centred in h. For w and h of 20 it is 14 across and starts 3
// below y.
void QuorvexLookAndFeel::drawTickBox (Graphics& g, Component& component, float x, float y, float w, float h,
                                      bool ticked, bool isEnabled,
                                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto alpha = isEnabled ? 1.0f : 0.5f;
    const auto thickness = ! isEnabled ? 0.3f
                                       : (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted ? 1.1f : 0.5f);
    const auto boxSize = w * 0.7f;
    const auto boxY = y + (h - boxSize) * 0.5f;
    const auto buttonColour = component.findColour (TextButton::buttonColourId).withMultipliedAlpha (alpha);

    // Only a component named exactly this gets the neutral disc with a drawn tick. Every other
    // component shows its state through the disc's colour alone, red when ticked.
    if (component.getName() != "new toggle button")
    {
        // The state shows as the disc's colour; a released box is the desaturated one.
        const auto colour = baseColourForState (ticked ? Colours::red : buttonColour, false,
                                                shouldDrawButtonAsHighlighted, ! shouldDrawButtonAsDown);
        fillShadedCircle (g, x, boxY, boxSize, colour, thickness);
        return;
    }

    fillShadedCircle (g, x, boxY, boxSize,
                      baseColourForState (buttonColour, false, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown),
                      thickness);

    if (ticked)
    {
        Path tick;
        // The tick is laid out in a 9-by-9 box and scaled to w and h. For 20 by 20 its end point
        // (6, 0) lands at x plus 13.3 on line y.
        tick.startNewSubPath (1.5f, 3.0f);
        tick.lineTo (3.0f, 6.0f);
        tick.lineTo (6.0f, 0.0f);
        tick.applyTransform (AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y));

        // The 3-pixel grey stroke under the 1-pixel one leaves a one-pixel grey edge on each side
        // of the inner line.
        g.setColour (Colour (0xffd0d0d0));
        g.strokePath (tick, PathStrokeType (3.0f));
        g.setColour (isEnabled ? Colours::white : Colours::lightgrey);
        g.strokePath (tick, PathStrokeType (1.0f));
    }
}

//==============================================================================
void QuorvexLookAndFeel::drawComboBox (Graphics& g, int width, int height, bool isMouseButtonDown,
                                       int buttonX, int buttonY, int buttonW, int buttonH, ComboBox& box)
{
    // The field starts 2 in and stops at the button, while the square outline drawn next covers
    // the whole box, button included.
    g.setColour (box.findColour (ComboBox::backgroundColourId));
    g.fillRoundedRectangle (2.0f, 0.0f, (float) (width - buttonW - 2), (float) height, 4.0f);

    g.setColour (box.findColour (ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height);

    const auto base = baseColourForState (box.findColour (ComboBox::buttonColourId), false, false, isMouseButtonDown)
                          .withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.5f);
    g.setGradientFill (ColourGradient::vertical (base.brighter (0.5f), 0.0f, base, (float) height));
    g.fillRoundedRectangle ((float) buttonX, (float) buttonY, (float) buttonW, (float) buttonH, 4.0f);

    const auto x = (float) buttonX, y = (float) buttonY, w = (float) buttonW, h = (float) buttonH;
    Path arrows;
    // The upper triangle points up across 0.25 to 0.45 of the button height, and the lower one
    // points down across 0.55 to 0.75. For a 20-tall button this leaves a 2-pixel gap.
    arrows.addTriangle (x + w * 0.5f, y + h * 0.25f, x + w * 0.7f, y + h * 0.45f, x + w * 0.3f, y + h * 0.45f);
    arrows.addTriangle (x + w * 0.5f, y + h * 0.75f, x + w * 0.7f, y + h * 0.55f, x + w * 0.3f, y + h * 0.55f);

    g.setColour (box.findColour (ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.3f));
    g.fillPath (arrows);
}

//==============================================================================
void QuorvexLookAndFeel::drawLinearSlider (Graphics& g, int x, int y, int width, int height,
                                           float sliderPos, float minSliderPos, float maxSliderPos,
                                           Slider::SliderStyle style, Slider& slider)
{
    g.fillAll (slider.findColour (Slider::backgroundColourId));

    // Bar styles fill from the edge to the value and return, so the track and thumb helpers are
    // never called for them.
    if (style == Slider::LinearBar || style == Slider::LinearBarVertical)
    {
        const auto isHovering = (slider.isMouseOverOrDragging() && slider.isEnabled());
        const auto isDown = isHovering || slider.isMouseButtonDown();

        g.setColour (baseColourForState (slider.findColour (Slider::thumbColourId)
                                             .withMultipliedSaturation (slider.isEnabled() ? 1.0f : 0.5f),
                                         false, isHovering, isDown));

        // Horizontal bars span x to sliderPos, so x 0 and sliderPos 40 give a fill 40 wide.
        // Vertical bars span sliderPos down to the coordinate height.
        if (style == Slider::LinearBarVertical)
            g.fillRect ((float) x, sliderPos, (float) width, (float) height - sliderPos);
        else
            g.fillRect ((float) x, (float) y, sliderPos - (float) x, (float) height);

        return;
    }

    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void QuorvexLookAndFeel::drawLinearSliderBackground (Graphics& g, int x, int y, int width, int height,
                                                     float /*sliderPos*/, float /*minSliderPos*/,
                                                     float /*maxSliderPos*/, Slider::SliderStyle, Slider& slider)
{
    // The track is as thick as the thumb radius minus 2 and extends half that past each end. A
    // radius of 7 gives a track 5 thick reaching 2.5 beyond both ends.
    const auto r = (float) (getSliderThumbRadius (slider) - 2);

    // The colour is looked up on the look-and-feel, so a track colour set on the slider itself
    // does not reach this fill.
    g.setColour (findColour (Slider::trackColourId));

    if (slider.isHorizontal())
        g.fillRoundedRectangle ((float) x - r * 0.5f, (float) y + (float) height * 0.5f - r * 0.5f,
                                (float) width + r, r, 2.5f);
    else
        g.fillRoundedRectangle ((float) x + (float) width * 0.5f - r * 0.5f, (float) y - r * 0.5f,
                                r, (float) height + r, 2.5f);
}

void QuorvexLookAndFeel::drawLinearSliderThumb (Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float minSliderPos, float maxSliderPos,
                                                Slider::SliderStyle style, Slider& slider)
{
    // The thumb size is fixed regardless of getSliderThumbRadius, so the track above and this
    // thumb are sized independently.
    constexpr auto radius = 4.9f;
    constexpr auto diameter = radius * 2.0f;

    const auto isEnabled = slider.isEnabled();
    const auto colour = baseColourForState (slider.findColour (Slider::thumbColourId), false,
                                            slider.isMouseOver() && isEnabled,
                                            slider.isMouseButtonDown() && isEnabled)
                            .withMultipliedAlpha (isEnabled ? 1.0f : 0.5f);
    const auto thickness = isEnabled ? 0.8f : 0.3f;

    const auto centreX = (float) x + (float) width * 0.5f;
    const auto centreY = (float) y + (float) height * 0.5f;

    if (style == Slider::LinearHorizontal || style == Slider::ThreeValueHorizontal)
        fillShadedCircle (g, sliderPos - radius, centreY - radius, diameter, colour, thickness);
    else if (style == Slider::LinearVertical || style == Slider::ThreeValueVertical)
        fillShadedCircle (g, centreX - radius, sliderPos - radius, diameter, colour, thickness);

    // The min pointer faces right from left of centre, kept at or past 0, and the max pointer
    // faces left, ending by x plus width. sr caps the radius at 0.4 of the width, so a width of 10
    // gives 4.
    if (style == Slider::TwoValueVertical || style == Slider::ThreeValueVertical)
    {
        const auto sr = jmin (radius, (float) width * 0.4f);

        fillShadedPointer (g, jmax (0.0f, centreX - diameter), minSliderPos - radius,
                           diameter, colour, thickness, 1);
        fillShadedPointer (g, jmin ((float) (x + width) - diameter, centreX), maxSliderPos - sr,
                           diameter, colour, thickness, 3);
    }
    else if (style == Slider::TwoValueHorizontal || style == Slider::ThreeValueHorizontal)
    {
        // In the horizontal case the min pointer sits above centre facing down and the max pointer
        // sits below centre facing up.
        const auto sr = jmin (radius, (float) height * 0.4f);

        fillShadedPointer (g, minSliderPos - sr, jmax (0.0f, centreY - diameter),
                           diameter, colour, thickness, 2);
        fillShadedPointer (g, maxSliderPos - radius, jmin ((float) (y + height) - diameter, centreY),
                           diameter, colour, thickness, 4);
    }
}

// The text is centred and the box asks for a decimal on-screen keyboard. Seven colours are copied
// now, so colours set on the slider later do not reach an existing box.
Label* QuorvexLookAndFeel::createSliderTextBox (Slider& slider)
{
    auto label = std::make_unique<SliderLabelComp>();

    label->setJustificationType (Justification::centred);
    label->setKeyboardType (TextInputTarget::decimalKeyboard);

    label->setColour (Label::textColourId,            slider.findColour (Slider::textBoxTextColourId));
    label->setColour (Label::backgroundColourId,      slider.findColour (Slider::textBoxBackgroundColourId));
    label->setColour (Label::outlineColourId,         slider.findColour (Slider::textBoxOutlineColourId));
    label->setColour (TextEditor::textColourId,       slider.findColour (TextEditor::textColourId));
    label->setColour (TextEditor::backgroundColourId, slider.findColour (TextEditor::backgroundColourId));
    label->setColour (TextEditor::outlineColourId,    slider.findColour (TextEditor::outlineColourId));
    label->setColour (TextEditor::highlightColourId,  slider.findColour (TextEditor::highlightColourId));
    label->setOpaque (false);

    // The raw pointer hands ownership to the caller, and the unique_ptr only guards the setup
    // above.
    return label.release();
}

QuorvexLookAndFeel::SliderLabelComp::SliderLabelComp()
    : Label ({}, {})
{
}

void QuorvexLookAndFeel::SliderLabelComp::mouseWheelMove (const MouseEvent&, const MouseWheelDetails&)
{
}

//==============================================================================
void QuorvexLookAndFeel::drawMenuBarBackground (Graphics& g, int width, int height, bool /*isMouseOverBar*/,
                                                MenuBarComponent&)
{
    g.setGradientFill (ColourGradient::vertical (Colour (0xff5d5d5d), 0.0f, Colour (0xff414141), (float) height));
    g.fillRect (0, 0, width, height);
}

void QuorvexLookAndFeel::drawMenuBarItem (Graphics& g, int width, int height, int itemIndex, const String& itemText,
                                          bool isMouseOverItem, bool isMenuOpen, bool /*isMouseOverBar*/,
                                          MenuBarComponent& menuBar)
{
    // An item is lit only while the bar is enabled and its menu is open or hovered. The highlight
    // is the bar's gradient brightened by 0.4.
    if (menuBar.isEnabled() && (isMenuOpen || isMouseOverItem))
    {
        g.setGradientFill (ColourGradient::vertical (Colour (0xff5d5d5d).brighter (0.4f), 0.0f,
                                                     Colour (0xff414141).brighter (0.4f), (float) height));
        g.fillRect (0, 0, width, height);
    }

    g.setColour (Colours::white);
    g.setFont (getMenuBarFont (menuBar, itemIndex, itemText));
    g.drawFittedText (itemText, 0, 0, width, height, Justification::centred, 1);
}

//==============================================================================
void QuorvexLookAndFeel::drawTableHeaderBackground (Graphics& g, TableHeaderComponent& header)
{
    const Colour lineColour (0xffcfcfcf);

    // The background is white with a 1-pixel line along the bottom row, then a divider on the last
    // pixel of each visible column that stops above that line.
    g.fillAll (Colours::white);
    g.setColour (lineColour);
    g.fillRect (0, header.getHeight() - 1, header.getWidth(), 1);

    for (auto i = header.getNumColumns (true); --i >= 0;)
        g.fillRect (header.getColumnPosition (i).getRight() - 1, 0, 1, header.getHeight() - 1);
}

void QuorvexLookAndFeel::drawTableHeaderColumn (Graphics& g, TableHeaderComponent&, const String& columnName,
                                                int /*columnId*/, int width, int height,
                                                bool isMouseOver, bool isMouseDown, int columnFlags)
{
    if (isMouseDown)
        g.fillAll (Colour (0x8899aadd));
    else if (isMouseOver)
        g.fillAll (Colour (0x5599aadd));

    auto rightOfText = width - 4;

    if ((columnFlags & (TableHeaderComponent::sortedForwards | TableHeaderComponent::sortedBackwards)) != 0)
    {
        const auto forwards = (columnFlags & TableHeaderComponent::sortedForwards) != 0;
        // Forwards puts the apex at 0.35 of the height above a base at 0.65, so the arrow points
        // up, and backwards swaps them. For height 20 and width 100 the arrow is 10 wide and
        // starts at 83.5, so the text stops at 83.
        const auto top = (float) height * (forwards ? 0.35f : 0.65f);
        const auto bottom = (float) height - top;
        const auto w = (float) height * 0.5f;
        const auto arrowX = (float) rightOfText - w * 1.25f;
        rightOfText = (int) arrowX;

        Path sortArrow;
        sortArrow.addTriangle (arrowX, bottom, arrowX + w * 0.5f, top, arrowX + w, bottom);

        g.setColour (Colour (0x99000000));
        g.fillPath (sortArrow);
    }

    g.setColour (Colours::black);
    g.setFont (houseFont (18.0f));
    // Text starts 4 in, so with no arrow a 100-wide column gives it 92 pixels on a single line.
    g.drawFittedText (columnName, 4, 0, rightOfText - 4, height, Justification::centredLeft, 1);
}
