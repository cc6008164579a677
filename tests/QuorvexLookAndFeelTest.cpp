/*
 * Pins how QuorvexLookAndFeel draws: its singleton lifetime, its colour table, its fonts and
 * embedded faces, and how labels, buttons, text editors, progress bars, alert boxes, scroll bars,
 * menus and tooltips are painted. Most tests derive from HouseStyleTest and reach the shared
 * look-and-feel through its static lookAndFeel(). Pictures come either from snapshotOf on a sized
 * component or from a draw method called straight into an ARGB image. They are then checked with
 * pixelIs, countPixels, boundsOfPixels or imagesMatch. Most tests are tables whose rows carry
 * their own expected values, with SCOPED_TRACE naming the failing row.
 */
#include "tests/support/PixelTestSupport.h"
#include "ui/EmbeddedAssets.h"
#include "ui/Palette.h"

using namespace juce;

namespace
{
    // Adds nothing, so these TEST_F cases use whatever HouseStyleTest sets up while sitting under
    // their own suite name.
    struct LookAndFeelRules  : public HouseStyleTest {};

    /** The look-and-feel's face for a font, as every Graphics call resolves it. */
    Typeface::Ptr faceFor (const String& name, int styleFlags)
    {
        // The height is fixed at 18; the callers vary only the family name and the style flags.
        return HouseStyleTest::lookAndFeel().getTypefaceForFont (Font (name, 18.0f, styleFlags));
    }
}

TEST (QuorvexLookAndFeelSingleton, IsSharedAndCanBeMadeAgainAfterDeletion)
{
    // Two calls must give the same object before any deletion.
    auto* first = QuorvexLookAndFeel::getInstance();
    EXPECT_EQ (QuorvexLookAndFeel::getInstance(), first);

    // After deletion no object may be left behind, and the next getInstance must build a new one.
    QuorvexLookAndFeel::deleteInstance();
    EXPECT_EQ (QuorvexLookAndFeel::getInstanceWithoutCreating(), nullptr);

    // The new pointer is not compared with first, since a new object may be placed at the same
    // address.
    auto* second = QuorvexLookAndFeel::getInstance();
    ASSERT_NE (second, nullptr);
    // The rebuilt instance must carry the house colours again, not only exist.
    EXPECT_EQ (second->findColour (TextButton::buttonColourId), Palette::buttonBlue);
}

TEST_F (LookAndFeelRules, ColourTableHoldsTheHouseScheme)
{
    struct Row { int colourId; uint32 argb; };

    // Alpha 0x00 entries make those outlines, shadows and backgrounds invisible. ListBox's
    // background is transparent white and its outline is 0xb2 alpha grey.
    const Row rows[] =
    {
        { PopupMenu::textColourId,                  0xff000000 },
        { PopupMenu::backgroundColourId,            0xffffffff },
        { PopupMenu::highlightedTextColourId,       0xffffffff },
        { PopupMenu::highlightedBackgroundColourId, 0xff3875d7 },
        { TextButton::textColourOnId,               0xfff2f0ee },
        { TextButton::textColourOffId,              0xfff2f0ee },
        { TextButton::buttonColourId,               0xff306cf5 },
        { TextButton::buttonOnColourId,             0xffe03931 },
        { TextEditor::textColourId,                 0xff545454 },
        { TextEditor::outlineColourId,              0x00000000 },
        { TextEditor::shadowColourId,               0x00000000 },
        { TextEditor::backgroundColourId,           0x00000000 },
        { TextEditor::focusedOutlineColourId,       0x00000000 },
        { TextEditor::highlightedTextColourId,      0xffffffff },
        { TextEditor::highlightColourId,            0xff3875d7 },
        { AlertWindow::backgroundColourId,          0xffededed },
        { AlertWindow::textColourId,                0xff000000 },
        { AlertWindow::outlineColourId,             0xff666666 },
        { Slider::thumbColourId,                    0xff3875d7 },
        { Slider::trackColourId,                    0xffffffff },
        { Slider::textBoxTextColourId,              0xff545454 },
        { Slider::textBoxOutlineColourId,           0x00000000 },
        { Slider::textBoxBackgroundColourId,        0x00000000 },
        { Slider::textBoxHighlightColourId,         0xff3875d7 },
        { Slider::rotarySliderFillColourId,         0xffffffff },
        { ProgressBar::backgroundColourId,          0xffd0d0d0 },
        { ProgressBar::foregroundColourId,          0xff3875d7 },
        { ComboBox::backgroundColourId,             0xffffffff },
        { ComboBox::buttonColourId,                 0xff3875d7 },
        { ComboBox::outlineColourId,                0x00000000 },
        { ComboBox::arrowColourId,                  0xffffffff },
        { Label::textColourId,                      0xff545454 },
        { Label::backgroundColourId,                0x00000000 },
        { ListBox::backgroundColourId,              0x00ffffff },
        { ListBox::outlineColourId,                 0xb2808080 },
        { ListBox::textColourId,                    0xff000000 },
        { ScrollBar::backgroundColourId,            0x00000000 },
        { ScrollBar::thumbColourId,                 0xffd0d0d0 },
        { ScrollBar::trackColourId,                 0xffffffff },
        { ToggleButton::textColourId,               0xff545454 },
        // Left at the framework's values, which the drawing relies on.
        { TooltipWindow::backgroundColourId,        0xffeeeebb },
        { HyperlinkButton::textColourId,            0xcc1111ee },
    };

    // The failing id is printed in hex so it can be matched against the colour id constants.
    for (const auto& row : rows)
        EXPECT_EQ (lookAndFeel().findColour (row.colourId).getARGB(), row.argb)
            << "colour id 0x" << String::toHexString (row.colourId);
}

TEST_F (LookAndFeelRules, OnlyTheExactFamilyNameReachesTheEmbeddedFaces)
{
    struct Row { const char* name; int styleFlags; const char* embeddedStyle; };

    const Row rows[] =
    {
        { "Source Sans Pro", Font::plain,                "Regular" },
        { "Source Sans Pro", Font::italic,               "Italic" },
        { "Source Sans Pro", Font::bold,                 "Bold" },
        { "Source Sans Pro", Font::bold | Font::italic,  "Bold Italic" },
        { "source sans pro", Font::bold | Font::italic,  nullptr },
        { "Source sans Pro", Font::plain,                nullptr },
        { "<Sans-Serif>",    Font::plain,                nullptr },
    };

    // Resolved once up front, so the rows that must miss the embedded family can check they did
    // not get this face.
    const auto embeddedBoldItalic = faceFor ("Source Sans Pro", Font::bold | Font::italic);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (String (row.name) + " / " + String (row.styleFlags));
        const auto face = faceFor (row.name, row.styleFlags);
        ASSERT_NE (face, nullptr);

        if (row.embeddedStyle != nullptr)
        {
            EXPECT_EQ (face->getName(), "Source Sans Pro");
            EXPECT_EQ (face->getStyle(), row.embeddedStyle);
            // A second lookup must return the same pointer, so an embedded face is loaded once and
            // reused.
            EXPECT_EQ (faceFor (row.name, row.styleFlags), face) << "a new face instead of the loaded one";
        }
        else
        {
            // The lower-case and mixed-case rows land here, so the family name is matched
            // case-sensitively.
            EXPECT_NE (face, embeddedBoldItalic);
            EXPECT_NE (face->getName(), "Source Sans Pro");
        }
    }
}

TEST_F (LookAndFeelRules, FontGettersUseTheHouseFamily)
{
    TextButton button;
    // Two heights for one getter: a 30-pixel box gets 14 and a 10-pixel box gets 8.5, that is 0.85
    // of 10, so the font follows small boxes and is capped for tall ones.
    ComboBox tallBox, shortBox;
    tallBox.setSize (100, 30);
    shortBox.setSize (100, 10);

    struct Row { const char* what; Font font; float height; };

    const Row rows[] =
    {
        { "text button",     lookAndFeel().getTextButtonFont (button, 40),   18.0f },
        { "popup menu",      lookAndFeel().getPopupMenuFont(),               18.0f },
        { "alert message",   lookAndFeel().getAlertWindowMessageFont(),      18.0f },
        { "alert captions",  lookAndFeel().getAlertWindowFont(),             16.0f },
        { "tall combo box",  lookAndFeel().getComboBoxFont (tallBox),        14.0f },
        { "short combo box", lookAndFeel().getComboBoxFont (shortBox),        8.5f },
    };

    for (const auto& row : rows)
    {
        EXPECT_EQ (row.font.getTypefaceName(), "Source Sans Pro") << row.what;
        EXPECT_FLOAT_EQ (row.font.getHeight(), row.height) << row.what;
        // None of these getters may add bold or italic; only the alert title below is bold.
        EXPECT_FALSE (row.font.isBold() || row.font.isItalic()) << row.what;
    }

    // The alert title is the framework's: the message font, 1.1 times higher, bold.
    const auto title = lookAndFeel().getAlertWindowTitleFont();
    EXPECT_EQ (title.getTypefaceName(), "Source Sans Pro");
    // 18 × 1.1 = 19.8; a tolerance is used because the product is a float.
    EXPECT_NEAR (title.getHeight(), 19.8f, 0.001f);
    // Boldness is checked on the resolved face, which must be the embedded "Bold" one.
    EXPECT_EQ (lookAndFeel().getTypefaceForFont (title)->getStyle(), "Bold");
}

//==============================================================================
namespace
{
    /** What a label's text looks like when drawn directly with the given font. */
    Image textDrawnWith (const Label& label, const Font& font)
    {
        Image image (Image::ARGB, label.getWidth(), label.getHeight(), true);
        Graphics g (image);
        g.setColour (Palette::textGrey);
        g.setFont (font);
        // The text is drawn inside the label's border, as the label places it.
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        // The line limit is the area height divided by the font height, and at least 1: a 36-pixel
        // area with an 18-pixel font allows 2 lines, and a font taller than the area still gets 1.
        g.drawFittedText (label.getText(), area, label.getJustificationType(),
                          jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());
        return image;
    }
}

TEST_F (LookAndFeelRules, LabelsAreRaisedToEighteenPixelsAndSmallOnesShrink)
{
    // Unnamed labels are raised to at least 18 pixels, so 15 draws at 18 and 29.5 stays. Labels
    // named "small" draw at 0.8 of that height: 20 gives 16, and 15 is raised to 18 and then gives
    // 14.4.
    struct Row { const char* name; float givenHeight; int style; float drawnHeight; };

    const Row rows[] =
    {
        { "",      15.0f, Font::plain, 18.0f },
        { "",      15.0f, Font::bold,  18.0f },
        { "",      29.5f, Font::plain, 29.5f },
        { "small", 20.0f, Font::plain, 16.0f },
        { "small", 15.0f, Font::plain, 14.4f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (String (row.name) + " " + String (row.givenHeight));

        Label label (row.name, "Quorvex Hg");
        label.setFont (Font (row.givenHeight, row.style));
        label.setSize (200, 40);

        // houseFont only sets the family and height, so the row's style is added to make the
        // reference font match.
        auto expectedFont = QuorvexLookAndFeel::houseFont (row.drawnHeight);
        expectedFont.setStyleFlags (row.style);

        const auto drawn = snapshotOf (label);
        EXPECT_TRUE (imagesMatch (drawn, textDrawnWith (label, expectedFont)));
        // This proves the comparison can tell the two fonts apart; without it, a look-and-feel
        // that ignored the rule could still pass the match above.
        EXPECT_FALSE (imagesMatch (drawn, textDrawnWith (label, label.getFont())))
            << "the label's own font would have drawn the same";
    }
}

TEST_F (LookAndFeelRules, DisabledLabelTextIsHalfTransparent)
{
    Label label ({}, "Hg");
    label.setFont (Font (30.0f));   // stems wide enough to hold fully covered pixels
    label.setSize (80, 40);
    label.setEnabled (false);

    // The strongest alpha anywhere is the ink's alpha in fully covered pixels, where antialiasing
    // does not lower it.
    const auto inkAlpha = [image = snapshotOf (label)]
    {
        uint8 maximum = 0;

        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                maximum = jmax (maximum, image.getPixelAt (x, y).getAlpha());

        return maximum;
    }();

    // Label text is opaque 0xff545454 in the table, so about 128 means the disabled state halves
    // the alpha; 2 allows for rounding.
    EXPECT_NEAR (inkAlpha, 128, 2);
}

//==============================================================================
TEST_F (LookAndFeelRules, TextButtonFaceIsAVerticalGradientOfItsStateColour)
{
    // A button that toggles on click and is on draws a slightly desaturated red. One that is on
    // without toggling on click draws plain red, and a disabled one draws blue at half alpha.
    const auto pressedRed = Palette::buttonRed.withMultipliedSaturation (0.9f);

    struct Row { const char* what; bool togglesOnClick, isOn, isEnabled; Colour base; };

    const Row rows[] =
    {
        { "plain button",                    false, false, true,  Palette::buttonBlue },
        { "toggling button, off",            true,  false, true,  Palette::buttonBlue },
        { "toggling button, on",             true,  true,  true,  pressedRed },
        { "on, but not toggled by clicking", false, true,  true,  Palette::buttonRed },
        { "disabled",                        false, false, false, Palette::buttonBlue.withMultipliedAlpha (0.5f) },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);

        TextButton button;
        button.setSize (100, 30);
        button.setClickingTogglesState (row.togglesOnClick);
        button.setToggleState (row.isOn, dontSendNotification);
        button.setEnabled (row.isEnabled);

        const auto image = snapshotOf (button);
        // The face runs from the base brightened by 0.5 at the top row (y = 0), through their
        // halfway blend at y = 15, to the plain base at the bottom row (y = 29). A tolerance of 6
        // allows for gradient rounding.
        EXPECT_TRUE (pixelIs (image, 50, 0, row.base.brighter (0.5f), 6));
        EXPECT_TRUE (pixelIs (image, 50, 15, row.base.brighter (0.5f).interpolatedWith (row.base, 0.5f), 6));
        EXPECT_TRUE (pixelIs (image, 50, 29, row.base, 6));
        // A corner pixel below half alpha shows the corner is cut away by rounding.
        EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 128) << "the corners are not rounded";
    }
}

TEST_F (LookAndFeelRules, TextButtonTextIsOffWhiteInTheHouseFont)
{
    TextButton button ({}, {});
    button.setButtonText ("Exit");
    button.setSize (90, 24);

    const auto image = snapshotOf (button);
    const auto isText = [] (Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; };

    // More than 5 pixels must be exactly buttonTextWhite, so the text is drawn in that colour
    // rather than only blended into the face.
    EXPECT_GT (countPixels (image, image.getBounds(), [] (Colour c) { return c == Palette::buttonTextWhite; }), 5);

    // Drawn over the same face with the house font, the text covers the same pixels.
    Image expected (Image::ARGB, 90, 24, true);
    {
        Graphics g (expected);
        lookAndFeel().drawButtonBackground (g, button, Palette::buttonBlue, false, false);
        g.setColour (Palette::buttonTextWhite);
        g.setFont (QuorvexLookAndFeel::houseFont (18.0f));
        // The reference text sits between insets of 11 pixels, since 11 + 68 + 11 = 90, centred
        // and allowed 2 lines. Only the bounds of the near-white pixels are compared, not each
        // pixel.
        g.drawFittedText ("Exit", 11, 0, 68, 24, Justification::centred, 2, 0.0f);
    }

    EXPECT_EQ (boundsOfPixels (image, isText), boundsOfPixels (expected, isText));
}

//==============================================================================
TEST_F (LookAndFeelRules, EditableFieldShowsItsFocusedOutlineTwoPixelsWideWithoutFocus)
{
    // Without focus, an editable field shows 2 pixels of its focused outline colour (red here),
    // and a read-only one shows 1 pixel of its plain outline colour. A disabled field shows no
    // outline, whether read-only or not.
    struct Row { const char* what; bool isEnabled, isReadOnly; int outlineWidth; Colour outline; };

    const Row rows[] =
    {
        { "editable",            true,  false, 2, Colours::red },
        { "disabled",            false, false, 0, {} },
        { "read-only",           true,  true,  1, Colours::green },
        { "disabled, read-only", false, true,  0, {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);

        TextEditor editor;
        editor.setSize (100, 30);
        editor.setColour (TextEditor::focusedOutlineColourId, Colours::red);
        editor.setColour (TextEditor::outlineColourId, Colours::green);
        editor.setEnabled (row.isEnabled);
        editor.setReadOnly (row.isReadOnly);
        // If the field had focus, a red outline could come from focus instead of from the rule
        // under test.
        ASSERT_FALSE (editor.hasKeyboardFocus (true));

        const auto image = snapshotOf (editor);

        // Only the left, top and right edges are sampled, 4 pixels deep each; the bottom edge is
        // not checked.
        for (auto x = 0; x < 4; ++x)
        {
            const auto expected = x < row.outlineWidth ? row.outline : Colours::white;
            EXPECT_TRUE (pixelIs (image, x, 15, expected, 3)) << "left edge";
            EXPECT_TRUE (pixelIs (image, 50, x, expected, 3)) << "top edge";
            EXPECT_TRUE (pixelIs (image, 99 - x, 15, expected, 3)) << "right edge";
        }
    }
}

//==============================================================================
TEST_F (LookAndFeelRules, ProgressBarFillsItsShareOfTheWidthInBlue)
{
    struct Row { double progress; int bluePixels; };

    // 0.5 of 301 is 150.5 and gives 150 blue pixels, while 0.999 gives 300 and 1.0 fills all 301.
    // A progress of -1 or 0 leaves no blue at all.
    const Row rows[] = { { 0.5, 150 }, { -1.0, 0 }, { 0.0, 0 }, { 1.0, 301 }, { 0.999, 300 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.progress);

        double progress = row.progress;
        ProgressBar bar (progress);
        bar.setSize (301, 20);

        Image image (Image::ARGB, 301, 20, true);
        {
            Graphics g (image);
            lookAndFeel().drawProgressBar (g, bar, 301, 20, row.progress, {});
        }

        const Rectangle<int> middleRow (0, 10, 301, 1);
        EXPECT_EQ (countPixels (image, middleRow, [] (Colour c) { return c == Palette::highlightBlue; }), row.bluePixels);
        // The two counts must add up to 301, so every pixel of the middle row is either pure blue
        // or pure track grey, with no blended edge.
        EXPECT_EQ (countPixels (image, middleRow, [] (Colour c) { return c == Palette::trackGrey; }), 301 - row.bluePixels);
    }
}

TEST_F (LookAndFeelRules, ProgressBarTextIsWhiteAndCentred)
{
    double progress = 0.0;
    ProgressBar bar (progress);
    Image image (Image::ARGB, 200, 20, true);
    {
        Graphics g (image);
        lookAndFeel().drawProgressBar (g, bar, 200, 20, 0.0, "50%");
    }

    const auto text = boundsOfPixels (image, [] (Colour c) { return c == Colours::white; });
    ASSERT_FALSE (text.isEmpty());
    // The centre must be within 2 pixels of the middle of the 200-pixel bar.
    EXPECT_NEAR (text.getCentreX(), 100, 2);
}

//==============================================================================
namespace
{
    // Passed to drawAlertBox as the text area; the same rows are clipped out later to find the
    // drawn text.
    const Rectangle<int> alertTextArea { 10, 100, 300, 40 };

    /** An alert box of the given type painted by the look-and-feel, with one line of text below the icon. */
    Image paintedAlert (MessageBoxIconType type)
    {
        AlertWindow alert ("Error!", {}, type);
        alert.setSize (320, 150);

        AttributedString text;
        // Black text, so the isText test (brightness below 0.4) picks out only the text pixels.
        text.append ("Wrong", QuorvexLookAndFeel::houseFont (18.0f), Colours::black);
        TextLayout layout;
        layout.createLayout (text, 300.0f);

        Image image (Image::ARGB, 320, 150, true);
        Graphics g (image);
        HouseStyleTest::lookAndFeel().drawAlertBox (g, alert, alertTextArea, layout);
        return image;
    }

    // The expected picture at the icon's place: the PNG laid at 0, 0 over the alert's background
    // grey. With no data it stands for the background alone.
    Image iconOverAlertBackground (const void* png, std::size_t size)
    {
        Image image (Image::ARGB, 70, 70, true);
        Graphics g (image);
        g.fillAll (Palette::alertBackgroundGrey);
        g.drawImageAt (ImageFileFormat::loadFrom (png, size), 0, 0);
        return image;
    }
}

TEST_F (LookAndFeelRules, AlertBoxShowsItsIconAtFiveFiveAndShiftsTheText)
{
    struct Row { const char* what; MessageBoxIconType type; Image icon; };

    const Row rows[] =
    {
        { "question", MessageBoxIconType::QuestionIcon,
          iconOverAlertBackground (EmbeddedAssets::alertQuestionPng, EmbeddedAssets::alertQuestionPngSize) },
        { "warning",  MessageBoxIconType::WarningIcon,
          iconOverAlertBackground (EmbeddedAssets::alertWarningPng, EmbeddedAssets::alertWarningPngSize) },
        { "info",     MessageBoxIconType::InfoIcon,
          iconOverAlertBackground (EmbeddedAssets::alertInfoPng, EmbeddedAssets::alertInfoPngSize) },
    };

    const auto isText = [] (Colour c) { return c.getBrightness() < 0.4f; };
    // The whole width of the text rows is clipped, 0 to 318, so any sideways shift of the text
    // stays inside the clip.
    const auto textRows = [] (const Image& image) { return image.getClippedImage (alertTextArea.withX (0).withWidth (319)); };

    const auto plain = paintedAlert (MessageBoxIconType::NoIcon);
    const auto plainText = boundsOfPixels (textRows (plain), isText);
    ASSERT_FALSE (plainText.isEmpty());
    // With no icon, the icon's 70 × 70 area at 5, 5 must show only the background.
    EXPECT_TRUE (imagesMatch (plain.getClippedImage ({ 5, 5, 70, 70 }),
                              iconOverAlertBackground (nullptr, 0)));

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ASSERT_EQ (row.icon.getWidth(), 70);

        const auto image = paintedAlert (row.type);
        EXPECT_TRUE (imagesMatch (image.getClippedImage ({ 5, 5, 70, 70 }), row.icon));
        // An icon must push the text exactly 70 pixels to the right without moving it vertically.
        EXPECT_EQ (boundsOfPixels (textRows (image), isText), plainText.translated (70, 0));

        // The outline covers the corner pixels at 0, 0 and 319, 149, while a point away from the
        // icon and text shows the background.
        EXPECT_TRUE (pixelIs (image, 0, 0, Palette::alertOutlineGrey, 0));
        EXPECT_TRUE (pixelIs (image, 319, 149, Palette::alertOutlineGrey, 0));
        EXPECT_TRUE (pixelIs (image, 200, 80, Palette::alertBackgroundGrey, 0));
    }
}

TEST (EmbeddedPictures, HaveTheirSizesAndTransparentCorners)
{
    // The alert icons are 70 × 70 with fully transparent corners; the logo is 300 × 200 with
    // opaque corners.
    struct Row { const char* what; const unsigned char* data; std::size_t size; int width, height; bool opaque; };

    const Row rows[] =
    {
        { "question", EmbeddedAssets::alertQuestionPng, EmbeddedAssets::alertQuestionPngSize, 70, 70, false },
        { "warning",  EmbeddedAssets::alertWarningPng,  EmbeddedAssets::alertWarningPngSize,  70, 70, false },
        { "info",     EmbeddedAssets::alertInfoPng,     EmbeddedAssets::alertInfoPngSize,     70, 70, false },
        { "logo",     EmbeddedAssets::aboutLogoPng,     EmbeddedAssets::aboutLogoPngSize,    300, 200, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto image = ImageFileFormat::loadFrom (row.data, row.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), row.width);
        EXPECT_EQ (image.getHeight(), row.height);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), row.opaque ? 255 : 0);
        EXPECT_EQ (image.getPixelAt (row.width - 1, row.height - 1).getAlpha(), row.opaque ? 255 : 0);
    }
}

//==============================================================================
TEST_F (LookAndFeelRules, ScrollBarThumbIsAFlatGreyPillWithoutTrack)
{
    struct Row { bool vertical; int width, height; Rectangle<int> thumb; };

    // Thumb from 20, 40 long; the indent is 2 for a bar 15 or less thick, 3 above.
    const Row rows[] =
    {
        { true,  12, 100, {  2, 22,  8, 36 } },
        { false, 200, 20, { 23,  3, 34, 14 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.vertical ? "vertical" : "horizontal");

        ScrollBar bar (row.vertical);
        bar.setSize (row.width, row.height);

        Image image (Image::ARGB, row.width, row.height, true);
        {
            Graphics g (image);
            // The thumb starts at 20 and is 40 long. The vertical bar is 12 wide, so its indent is
            // 2: x 2, width 12 − 4 = 8, y 22, height 36. The horizontal bar is 20 thick, so its
            // indent is 3: y 3, height 14, x 23, width 34.
            lookAndFeel().drawScrollbar (g, bar, 0, 0, row.width, row.height, row.vertical, 20, 40, true, true);
        }

        // Every visible pixel must lie inside the thumb, so no track is drawn.
        EXPECT_EQ (boundsOfPixels (image, [] (Colour c) { return ! c.isTransparent(); }), row.thumb);
        EXPECT_TRUE (pixelIs (image, row.thumb.getCentreX(), row.thumb.getCentreY(), Palette::trackGrey, 0));
        // A corner pixel below half alpha shows the thumb's ends are rounded.
        EXPECT_TRUE (image.getPixelAt (row.thumb.getX(), row.thumb.getY()).getAlpha() < 128) << "square corners";
    }

    EXPECT_FALSE (lookAndFeel().areScrollbarButtonsVisible());
    // No arrow buttons, and a default bar thickness of 12 pixels.
    EXPECT_EQ (lookAndFeel().getDefaultScrollbarWidth(), 12);
}

TEST_F (LookAndFeelRules, PopupMenusAndTooltipsGetTheirFillAndOutline)
{
    struct Row { const char* what; std::function<void (Graphics&)> draw; Colour fill, outline; };

    const Row rows[] =
    {
        { "popup menu", [] (Graphics& g) { lookAndFeel().drawPopupMenuBackground (g, 100, 40); },
          Colours::white, Colour (0x99000000) },
        { "tooltip",    [] (Graphics& g) { lookAndFeel().drawTooltip (g, "", 100, 40); },
          Colour (0xffeeeebb), Colour (0x4c000000) },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);

        Image image (Image::ARGB, 100, 40, true);
        {
            Graphics g (image);
            row.draw (g);
        }

        EXPECT_TRUE (pixelIs (image, 50, 20, row.fill, 0));
        // Each border pixel is the fill with the translucent outline laid over it. The pixel at x
        // = 1 must be plain fill, so the outline is 1 pixel wide.
        EXPECT_TRUE (pixelIs (image, 0, 20, row.fill.overlaidWith (row.outline), 1));
        EXPECT_TRUE (pixelIs (image, 99, 39, row.fill.overlaidWith (row.outline), 1));
        EXPECT_TRUE (pixelIs (image, 1, 20, row.fill, 0));
    }
}
