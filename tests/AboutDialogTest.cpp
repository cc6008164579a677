/*
 * Tests the about dialog's children, layout, painting and exit button through a house-style
 * fixture, reaching each child by the index it was added at. One test resizes the dialog to see
 * that the rows stretch to the width while the exit button stays centred. The last test hosts the
 * dialog in its own window to see that only the exit button hides that window.
 */
#include "common/ApplicationInfo.h"
#include "tests/support/PixelTestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/AboutDialogWindow.h"
#include "ui/EmbeddedAssets.h"

using namespace juce;

namespace
{
    /** The dialog's children in the order the constructor adds them. */
    enum Child { versionChild, noticeChild, promptChild, linkChild, exitChild };

    struct AboutDialogTest  : public HouseStyleTest
    {
        // Relies on the constructor adding its children in the order of Child; a child added
        // elsewhere shifts every later index.
        Component& child (Child index)    { return *dialog.getChildComponent (index); }

        AboutDialog dialog;
    };
}

TEST_F (AboutDialogTest, ShowsVersionNoticePromptLinkAndExit)
{
    ASSERT_EQ (dialog.getNumChildComponents(), 5);
    EXPECT_EQ (dialog.getBounds(), Rectangle<int> (0, 0, 400, 300));

    EXPECT_EQ (dynamic_cast<Label&> (child (versionChild)).getText(), "Quorvex Corvana Version " + ApplicationInfo::version);

    const auto notice = dynamic_cast<Label&> (child (noticeChild)).getText();
    EXPECT_TRUE (notice.contains (String (Time::getCurrentTime().getYear()))) << notice;
    EXPECT_TRUE (notice.contains ("Quorvex")) << notice;
    // Putting 2031 back in place of this year must give what noticeText builds for 2031, so the
    // notice depends on the year and on nothing else that changes.
    EXPECT_EQ (AboutDialog::noticeText (2031), notice.replace (String (Time::getCurrentTime().getYear()), "2031"));

    auto& prompt = dynamic_cast<Label&> (child (promptChild));
    EXPECT_EQ (prompt.getText(), "If you want to batch convert and other features try the");
    EXPECT_TRUE (prompt.getFont().isBold());

    auto& link = dynamic_cast<HyperlinkButton&> (child (linkChild));
    EXPECT_EQ (link.getButtonText(), "Vellumix");
    EXPECT_TRUE (link.getURL().toString (false).endsWith ("/isrc")) << link.getURL().toString (false);

    auto& exit = dynamic_cast<TextButton&> (child (exitChild));
    EXPECT_EQ (exit.getButtonText(), "Exit");
    EXPECT_EQ (exit.getTooltip(), "Exit");

    for (auto i = 0; i < dialog.getNumChildComponents(); ++i)
    {
        EXPECT_TRUE (dialog.getChildComponent (i)->getName().isEmpty()) << "child " << i;
        EXPECT_TRUE (dialog.getChildComponent (i)->isVisible()) << "child " << i;
    }
}

TEST_F (AboutDialogTest, LayoutFollowsTheWidth)
{
    struct Row { Child child; Rectangle<int> at400, at600; };

    // At 400 wide the 90-wide exit button sits at (400 - 90) / 2 = 155, and at 600 wide at 255;
    // every other row spans the whole width at both sizes.
    const Row rows[] =
    {
        { versionChild, {   0,  20, 400, 24 }, {   0,  20, 600, 24 } },
        { noticeChild,  {   0,  50, 400, 24 }, {   0,  50, 600, 24 } },
        { promptChild,  {   0, 200, 400, 24 }, {   0, 200, 600, 24 } },
        { linkChild,    {   0, 220, 400, 24 }, {   0, 220, 600, 24 } },
        { exitChild,    { 155, 260,  90, 24 }, { 255, 260,  90, 24 } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (child (row.child).getBounds(), row.at400) << "child " << row.child;

    dialog.setSize (600, 300);

    for (const auto& row : rows)
        EXPECT_EQ (child (row.child).getBounds(), row.at600) << "child " << row.child;
}

TEST_F (AboutDialogTest, PaintsTheLogoCentredOnWhite)
{
    const auto logo = ImageFileFormat::loadFrom (EmbeddedAssets::aboutLogoPng, EmbeddedAssets::aboutLogoPngSize);
    ASSERT_EQ (logo.getBounds(), Rectangle<int> (0, 0, 300, 200));

    // The 300 by 200 logo starts at x 50 and y 50 in the 400-wide dialog. Only its rows from 25
    // down are compared, as dialog rows 75 to 200, which lie below the notice's bottom at 74.
    const auto image = snapshotOf (dialog);

    // The rows between the notice and the prompt show nothing but the logo.
    EXPECT_TRUE (imagesMatch (image.getClippedImage ({ 50, 75, 300, 125 }), logo.getClippedImage ({ 0, 25, 300, 125 })));

    // Points left of, right of and below the logo must be plain white.
    for (const auto& outside : { Point<int> (10, 150), Point<int> (389, 150), Point<int> (200, 290) })
        EXPECT_TRUE (pixelIs (image, outside.x, outside.y, Colours::white, 0));
}

TEST_F (AboutDialogTest, ExitHidesTheHostingWindowAndOtherButtonsDoNot)
{
    AboutDialogWindow window ("Quorvex Corvana", Colour (0xfff0f0f0), false);
    window.centreWithSize (450, 300);
    window.setContentNonOwned (&dialog, true);
    window.setVisible (true);
    // The window ends up two pixels wider and taller than the 400 by 300 content it was resized to
    // fit.
    EXPECT_EQ (window.getWidth(), 402);
    EXPECT_EQ (window.getHeight(), 302);

    dialog.buttonClicked (&dynamic_cast<Button&> (child (linkChild)));
    EXPECT_TRUE (window.isVisible());

    dialog.buttonClicked (&dynamic_cast<Button&> (child (exitChild)));
    EXPECT_FALSE (window.isVisible());

    // The dialog belongs to the fixture, so the window lets go of it before either is destroyed.
    window.clearContentComponent();
}
