/*
 * Pixel tests for the house look-and-feel's drawing of toggle buttons, combo boxes, table header
 * columns, menu bar items and linear sliders, plus the slider text box it creates. Each test draws
 * into an ARGB image, through lookAndFeel() or snapshotOf. It then checks colours at chosen
 * pixels, or the bounds and counts of pixels that pass small colour predicates. Expected positions
 * are worked out from the drawing's proportions, and per-check tolerances absorb antialiasing.
 */
#include "tests/support/PixelTestSupport.h"
#include "ui/Palette.h"

using namespace juce;

namespace
{
    struct ExtraControlsDrawing  : public HouseStyleTest {};

    // The 80-level margin keeps greys and antialiased edges out of both classes, so a pixel counts
    // only when one channel clearly dominates.
    bool isReddish (Colour c)    { return c.getRed() > c.getBlue() + 80; }
    bool isBluish (Colour c)     { return c.getBlue() > c.getRed() + 80; }
    // Alpha above 200 leaves out faint edge pixels, so only the body of a white tick counts.
    bool isNearWhite (Colour c)  { return c.getAlpha() > 200 && c.getRed() > 190 && c.getGreen() > 190 && c.getBlue() > 190; }
}

TEST_F (ExtraControlsDrawing, TickBoxShowsItsStateAsADiscOrATickByName)
{
    struct Row { const char* name; bool ticked; bool red; bool tick; };

    // A ticked button draws a red disc, except when its name is exactly "new toggle button": that
    // draws a white tick on a blue disc. The capitalised row shows that the match is
    // case-sensitive, and the empty name falls to the red case. An unticked button is blue with no
    // tick, whatever its name.
    const Row rows[] =
    {
        { "option",            true,  true,  false },
        { "option",            false, false, false },
        { "",                  true,  true,  false },
        { "New toggle button", true,  true,  false },
        { "new toggle button", true,  false, true },
        { "new toggle button", false, false, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (String (row.name) + (row.ticked ? ", ticked" : ", not ticked"));

        ToggleButton button (String {});
        button.setName (row.name);
        button.setSize (120, 24);
        button.setToggleState (row.ticked, dontSendNotification);

        // The disc: 0.7 of the 20-pixel box, at x = 4 and centred vertically.
        const auto image = snapshotOf (button);
        // Worked: 0.7 × 20 = 14 pixels wide and high, and (24 − 14) / 2 = 5 puts its top at y = 5.
        const Rectangle<int> disc (4, 5, 14, 14);
        const auto lowerLeft = image.getPixelAt (8, 17);   // clear of the tick

        EXPECT_TRUE (row.red ? isReddish (lowerLeft) : isBluish (lowerLeft)) << lowerLeft.toDisplayString (true);
        EXPECT_EQ (countPixels (image, disc, isNearWhite) > 0, row.tick);
        // Everything right of x = 20 must stay transparent. The name set above is not the button's
        // text, so no label may appear there.
        EXPECT_EQ (countPixels (image, { 20, 0, 100, 24 }, [] (Colour c) { return ! c.isTransparent(); }), 0)
            << "something drawn beside the box";
    }
}

TEST_F (ExtraControlsDrawing, DisabledToggleTextIsHalfTransparentInTheHouseColour)
{
    ToggleButton button ("Keep");
    button.setSize (120, 40);
    button.setColour (ToggleButton::textColourId, Colours::green);

    const auto textArea = Rectangle<int> (30, 0, 90, 40);
    // Returns the most opaque pixel in the text area, which stands for the glyph ink free of
    // antialiased blending.
    const auto strongestInk = [&]
    {
        const auto image = snapshotOf (button);
        Colour strongest = Colours::transparentBlack;

        for (auto y = textArea.getY(); y < textArea.getBottom(); ++y)
            for (auto x = textArea.getX(); x < textArea.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
                    strongest = image.getPixelAt (x, y);

        return strongest;
    };

    const auto enabledInk = strongestInk();
    // The ink is Palette::textGrey even though textColourId was set to green, so the house
    // look-and-feel uses its own text colour for toggles.
    EXPECT_TRUE (coloursMatch (enabledInk, Palette::textGrey, 2)) << enabledInk.toDisplayString (true);

    button.setEnabled (false);
    const auto disabledInk = strongestInk();
    // Disabling halves the alpha to 128 of 255, within 2 levels, while the colour stays textGrey.
    EXPECT_TRUE (coloursMatch (disabledInk, Palette::textGrey.withAlpha ((uint8) 128), 2)) << disabledInk.toDisplayString (true);
}

TEST_F (ExtraControlsDrawing, ComboBoxArrowsStayVisibleWhenDisabled)
{
    struct Row { bool isEnabled; float arrowAlpha, buttonAlpha; };

    // Disabled, the arrows are drawn at alpha 0.3 over a button face at half alpha; enabled, both
    // are opaque.
    const Row rows[] = { { true, 1.0f, 1.0f }, { false, 0.3f, 0.5f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.isEnabled ? "enabled" : "disabled");

        ComboBox box;
        box.setBounds (0, 0, 150, 40);
        box.setEnabled (row.isEnabled);

        // The button is the square at the right end; its arrows point up and down from its middle.
        Image image (Image::ARGB, 150, 40, true);
        {
            Graphics g (image);
            // The button is drawn at x = 110 and 40 wide, so its middle column is 130, and the
            // arrows sit above and below y = 20.
            lookAndFeel().drawComboBox (g, 150, 40, false, 110, 0, 40, 40, box);
        }

        const auto base = Palette::highlightBlue.withMultipliedAlpha (row.buttonAlpha);
        // The face runs from a brightened base at the top to base at the bottom. The arrow row y =
        // 16 is 16 / 40 = 0.4 of the way down, so the face there is 0.4 of the way toward base.
        const auto faceAtArrowRow = base.brighter (0.5f).interpolatedWith (base, 16.0f / 40.0f);
        const auto expectedArrow = faceAtArrowRow.overlaidWith (Colours::white.withAlpha (row.arrowAlpha));

        EXPECT_TRUE (pixelIs (image, 130, 16, expectedArrow, 8)) << "upper arrow";
        // The lower arrow is allowed a wider tolerance of 12 levels against the same expected
        // colour.
        EXPECT_TRUE (pixelIs (image, 130, 24, expectedArrow.withAlpha (expectedArrow.getFloatAlpha()), 12)) << "lower arrow";
        // Left of the button, the text area is filled opaque white.
        EXPECT_TRUE (pixelIs (image, 60, 20, Colours::white, 0)) << "text area";
    }
}

TEST_F (ExtraControlsDrawing, SortedColumnGetsAnArrowAndItsTitleMakesRoom)
{
    struct Row { int flags; bool pointsDown; };

    const Row rows[] =
    {
        { TableHeaderComponent::sortedForwards,  false },
        { TableHeaderComponent::sortedBackwards, true },
    };

    TableHeaderComponent header;
    const auto isInk = [] (Colour c) { return ! c.isTransparent(); };
    const auto isTitle = [] (Colour c) { return c.getAlpha() > 200; };

    const auto drawColumn = [&] (const String& title, int flags)
    {
        Image image (Image::ARGB, 200, 40, true);
        Graphics g (image);
        // Column 1 drawn 200 by 40, neither hovered nor being dragged; flags carry the sort
        // direction.
        lookAndFeel().drawTableHeaderColumn (g, header, title, 1, 200, 40, false, false, flags);
        return image;
    };

    const String longTitle ("A column title far too long for its column");
    // With no title and no sort flag nothing is drawn at all, so any ink in the rows below comes
    // from the arrow.
    EXPECT_TRUE (boundsOfPixels (drawColumn ({}, 0), isInk).isEmpty());
    // Unsorted, the long title runs past x = 185. The sorted checks at the end of the loop then
    // require it to stop at 171, where the arrow begins.
    EXPECT_GT (boundsOfPixels (drawColumn (longTitle, 0), isTitle).getRight(), 185);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.pointsDown ? "backwards" : "forwards");
        const auto image = drawColumn ({}, row.flags);
        const auto arrow = boundsOfPixels (image, isInk);

        // w = 20, left edge at 196 - 25 = 171, tip at 0.35 or 0.65 of the height.
        ASSERT_FALSE (arrow.isEmpty());
        EXPECT_NEAR (arrow.getX(), 171, 1);
        EXPECT_NEAR (arrow.getRight(), 191, 1);
        // Worked: 0.35 × 40 = 14 and 0.65 × 40 = 26, whichever end holds the tip.
        EXPECT_NEAR (arrow.getY(), 14, 1);
        EXPECT_NEAR (arrow.getBottom(), 26, 1);
        // The arrow's middle, at (181, 20), is black at alpha 0x99 in both directions.
        EXPECT_TRUE (pixelIs (image, 181, 20, Colour (0x99000000), 2));

        const auto widthAt = [&] (int y) { return countPixels (image, { 165, y, 35, 1 }, isInk); };
        // The tip is the narrow end. When rows measured at y = 15 are narrower than those at y =
        // 24, the arrow points up, which is the forwards case.
        EXPECT_EQ (widthAt (15) < widthAt (24), ! row.pointsDown);

        EXPECT_LE (boundsOfPixels (drawColumn (longTitle, row.flags), isTitle).getRight(), 171);
    }
}

TEST_F (ExtraControlsDrawing, MenuBarItemLightsUpWhenOpenOrUnderTheMouse)
{
    struct Row { bool isMouseOver, isOpen, barEnabled; bool lit; };

    // Hovered or open lights the item, but a disabled bar stays dark even with both set.
    const Row rows[] =
    {
        { false, false, true,  false },
        { true,  false, true,  true },
        { false, true,  true,  true },
        { true,  true,  false, false },
    };

    MenuBarComponent menuBar;

    for (const auto& row : rows)
    {
        menuBar.setEnabled (row.barEnabled);

        Image image (Image::ARGB, 80, 24, true);
        {
            Graphics g (image);
            lookAndFeel().drawMenuBarItem (g, 80, 24, 0, "File", row.isMouseOver, row.isOpen, true, menuBar);
        }

        // A lit item shades from 0x8b grey on its top row to 0x77 on its bottom row; an unlit item
        // leaves those pixels transparent.
        EXPECT_TRUE (pixelIs (image, 2, 0, row.lit ? Colour (0xff8b8b8b) : Colours::transparentBlack, 3));
        EXPECT_TRUE (pixelIs (image, 2, 23, row.lit ? Colour (0xff777777) : Colours::transparentBlack, 5));
        // The white title is drawn in every row, lit or not, enabled or not.
        EXPECT_GT (countPixels (image, image.getBounds(), [] (Colour c) { return c == Colours::white; }), 3) << "the title";
    }
}

TEST_F (ExtraControlsDrawing, SliderThumbsSitOnTheirPositions)
{
    // first covers the left half of the bar and second the right half; second is left empty where
    // there is only one shape.
    struct Row { const char* what; Slider::SliderStyle style; int height; Rectangle<int> first, second; };

    // Slider positions 50 (minimum), 100 (value) and 150 (maximum) on a bar 200 wide. Columns must
    // match exactly; rows may lose the one that only a pointer's tip touches.
    const Row rows[] =
    {
        { "single value",        Slider::LinearHorizontal,   20, {  95, 5,  10, 10 }, {} },
        { "two values, 20 high", Slider::TwoValueHorizontal, 20, {  45, 0,  10, 10 }, { 145, 10, 10, 10 } },
        // At 10 pixels the minimum pointer moves in by 0.4 of the height, the maximum one does not.
        { "two values, 10 high", Slider::TwoValueHorizontal, 10, {  46, 0,  10, 10 }, { 145, 0, 10, 10 } },
        { "bar",                 Slider::LinearBar,          20, {   0, 0, 100, 20 }, {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);

        Slider slider (row.style, Slider::NoTextBox);
        slider.setSize (200, row.height);

        Image image (Image::ARGB, 200, row.height, true);
        {
            Graphics g (image);
            // The value, minimum and maximum are passed as pixel positions 100, 50 and 150 on a
            // bar that starts at x = 0.
            lookAndFeel().drawLinearSlider (g, 0, 0, 200, row.height, 100.0f, 50.0f, 150.0f, row.style, slider);
        }

        // The white track lies under the thumbs; only the blue shapes count.
        const auto expectInk = [&] (Rectangle<int> area, Rectangle<int> expected)
        {
            // Bounds within the clipped image start at its own x = 0, so they are moved back by
            // the area's x. Every area starts at y = 0, so no vertical shift is needed.
            const auto ink = boundsOfPixels (image.getClippedImage (area), isBluish).translated (area.getX(), 0);
            EXPECT_EQ (ink.getX(), expected.getX());
            EXPECT_EQ (ink.getRight(), expected.getRight());
            EXPECT_NEAR (ink.getY(), expected.getY(), 1);
            EXPECT_NEAR (ink.getBottom(), expected.getBottom(), 1);
        };

        // One-shape rows are measured over the whole image. Two-value rows are split at x = 100,
        // so each pointer is measured on its own.
        if (row.second.isEmpty())
        {
            expectInk (image.getBounds(), row.first);
        }
        else
        {
            expectInk ({ 0, 0, 100, row.height }, row.first);
            expectInk ({ 100, 0, 100, row.height }, row.second);
        }
    }
}

//==============================================================================
TEST_F (ExtraControlsDrawing, SliderTextBoxTakesTheSliderColoursAndKeepsTheWheel)
{
    Slider slider;
    slider.setColour (Slider::textBoxTextColourId, Colours::orange);
    slider.setColour (Slider::textBoxOutlineColourId, Colours::purple);
    slider.setColour (TextEditor::highlightColourId, Colours::yellow);

    // The caller owns the created label, hence the unique_ptr. It must be the house
    // SliderLabelComp type, not a plain Label.
    std::unique_ptr<Label> label (lookAndFeel().createSliderTextBox (slider));
    ASSERT_NE (dynamic_cast<QuorvexLookAndFeel::SliderLabelComp*> (label.get()), nullptr);
    // The text box takes its text, outline and highlight colours from the slider's own colour ids.
    EXPECT_EQ (label->findColour (Label::textColourId), Colours::orange);
    EXPECT_EQ (label->findColour (Label::outlineColourId), Colours::purple);
    EXPECT_EQ (label->findColour (TextEditor::highlightColourId), Colours::yellow);
    EXPECT_EQ (label->getJustificationType(), Justification::centred);
    EXPECT_FALSE (label->isOpaque());

    // A plain label hands wheel events on to its parent, which would scroll; this one does not.
    struct WheelCounter  : public Component
    {
        void mouseWheelMove (const MouseEvent&, const MouseWheelDetails&) override    { ++wheelEvents; }
        int wheelEvents = 0;
    };

    WheelCounter parent;
    Label plainLabel;
    // Hidden child components are enough here, because the wheel handler only needs a parent to
    // pass events to.
    parent.addChildComponent (*label);
    parent.addChildComponent (plainLabel);

    const auto wheelOver = [] (Component& target)
    {
        const MouseEvent event (Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                &target, &target, Time::getCurrentTime(), {}, Time::getCurrentTime(), 0, false);
        // The handler is called directly, without desktop dispatch, so only the component's own
        // mouseWheelMove decides whether the parent sees the event.
        target.mouseWheelMove (event, MouseWheelDetails { 0.0f, 1.0f, false, false, false });
    };

    wheelOver (plainLabel);
    // The plain label forwards its wheel event to the parent, making the count 1; the slider's
    // text box must leave the count there.
    ASSERT_EQ (parent.wheelEvents, 1);
    wheelOver (*label);
    EXPECT_EQ (parent.wheelEvents, 1);
}
