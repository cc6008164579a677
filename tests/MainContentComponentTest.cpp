/*
 * Checks the main component's controls as first built: their texts, enabled states, layout at two
 * widths, the painted background and the reset of the last update check. The harness owns the
 * component and reaches its children through child() by MainContentChild names.
 */
#include "tests/support/MainContentHarness.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    using Child = MainContentChild;

    struct MainContentComponentTest  : public ::testing::Test,
                                       public MainContentHarness
    {
        // Destroys the component in TearDown, before the fixture itself goes.
        void TearDown() override    { component.reset(); }
    };
}

TEST_F (MainContentComponentTest, ControlsStartAsNoFileIsOpen)
{
    // The seven children are the seven MainContentChild names the tests use.
    ASSERT_EQ (component->getNumChildComponents(), 7);
    EXPECT_EQ (component->getWidth(), 300);
    EXPECT_EQ (component->getHeight(), 200);

    EXPECT_EQ (dynamic_cast<Label&> (child (titleChild)).getText(), "Quorvex Corvana");
    EXPECT_EQ (dynamic_cast<HyperlinkButton&> (child (linkChild)).getButtonText(), "The MPG bwav ISRC initiative");
    EXPECT_EQ (dynamic_cast<HyperlinkButton&> (child (linkChild)).getURL().toString (false).endsWith ("/isrc-bwav-press/"), true);
    EXPECT_EQ (dynamic_cast<Label&> (child (isrcChild)).getText(), "ISRC");
    EXPECT_EQ (dynamic_cast<TextButton&> (child (openChild)).getButtonText(), "Open wav file");
    EXPECT_EQ (dynamic_cast<TextButton&> (child (saveChild)).getButtonText(), "Save wav file");

    EXPECT_FALSE (child (fileNameChild).isVisible());
    EXPECT_FALSE (child (editorChild).isEnabled());
    EXPECT_FALSE (child (isrcChild).isEnabled());
    EXPECT_FALSE (child (saveChild).isEnabled());
    EXPECT_TRUE (child (openChild).isEnabled());
    EXPECT_TRUE (child (linkChild).isEnabled());
    // The component is also the progress window, and its alert window carries this title.
    EXPECT_EQ (component->getAlertWindow()->getName(), "Please wait...");
}

TEST_F (MainContentComponentTest, LayoutFollowsTheWidth)
{
    struct Row { Child child; Rectangle<int> at300, at1000; };

    // The editor sits at (width - 120) / 2, giving 90 and 440, and the label sits 120 to its left,
    // at -30 and 320. Open sits at width / 4 - 60, giving 15 and 190, and Save at 3 * width / 4 -
    // 60, giving 165 and 690. Rows keep their y as the height grows.
    const Row rows[] =
    {
        { titleChild,    {   0,  20,  300, 24 }, {   0,  20, 1000, 24 } },
        { linkChild,     {   0,  50,  300, 24 }, {   0,  50, 1000, 24 } },
        { fileNameChild, {   0,  80,  300, 24 }, {   0,  80, 1000, 24 } },
        { editorChild,   {  90, 110,  120, 24 }, { 440, 110,  120, 24 } },
        { isrcChild,     { -30, 110,  120, 24 }, { 320, 110,  120, 24 } },
        { openChild,     {  15, 150,  120, 32 }, { 190, 150,  120, 32 } },
        { saveChild,     { 165, 150,  120, 32 }, { 690, 150,  120, 32 } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (child (row.child).getBounds(), row.at300) << "child " << row.child;

    // Changes the height too, to show that the rows keep their y positions.
    component->setSize (1000, 700);

    for (const auto& row : rows)
        EXPECT_EQ (child (row.child).getBounds(), row.at1000) << "child " << row.child;
}

TEST_F (MainContentComponentTest, PaintsTheVerticalGradient)
{
    const auto image = component->createComponentSnapshot (component->getLocalBounds(), false);

    // Away from the controls: the top edge is the top colour, the bottom edge close to the bottom colour.
    EXPECT_EQ (image.getPixelAt (2, 0).getARGB(), 0xFFF6F3F2u);
    // Row 199 of 200 is 199/200 of the way from the top colour to the bottom colour.
    EXPECT_EQ (image.getPixelAt (2, 199).getARGB(), Colour (0xFFF6F3F2).interpolatedWith (Colour (0xFFF1F0F2), 199.0f / 200.0f).getARGB());
}

TEST_F (MainContentComponentTest, ChecksOffResetLastChecked)
{
    auto& settings = *AppSettings::getInstance()->getUserSettings();
    // The component built for the fixture has already written "0".
    EXPECT_EQ (settings.getValue ("lastchecked"), "0");

    settings.setValue ("lastchecked", "1765400000000");
    // Building a new component writes "0" again over the stored time.
    component = std::make_unique<TestableMainContentComponent>();
    EXPECT_EQ (settings.getValue ("lastchecked"), "0");
}
