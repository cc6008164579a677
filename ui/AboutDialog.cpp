/*
 * Builds the About box: the constructor creates the labels, product link, logo image and Exit
 * button once and sets the 400 by 300 size. resized() places them at fixed pixel rows, and paint()
 * draws only the white backdrop and the logo beneath them. An Exit click reaches buttonClicked()
 * through the listener registration and hides whichever ResizableWindow contains the dialog.
 */
#include "ui/AboutDialog.h"

#include "common/ApplicationInfo.h"
#include "ui/EmbeddedAssets.h"
#include "ui/QuorvexLookAndFeel.h"

using namespace juce;

namespace
{
    const URL productPageUrl { "https://www.quorvex.com/isrc" };

    // Labels made here cannot be edited by single or double click and carry no component name.
    std::unique_ptr<Label> makeCentredLabel (const String& text, const Font& font)
    {
        auto label = std::make_unique<Label> (String(), text);
        label->setFont (font);
        label->setJustificationType (Justification::centred);
        label->setEditable (false, false);
        return label;
    }
}

AboutDialog::AboutDialog()
{
    // The look-and-feel raises these fonts to 18 pixels of the house family.
    versionLabel = makeCentredLabel (ApplicationInfo::brand + " " + ApplicationInfo::name
                                       + " Version " + ApplicationInfo::version,
                                     Font (15.0f, Font::plain));
    addAndMakeVisible (*versionLabel);

    // The year is read from the clock once, when the dialog is built.
    noticeLabel = makeCentredLabel (noticeText (Time::getCurrentTime().getYear()), Font (15.0f, Font::plain));
    addAndMakeVisible (*noticeLabel);

    promptLabel = makeCentredLabel ("If you want to batch convert and other features try the", Font (15.0f, Font::bold));
    addAndMakeVisible (*promptLabel);

    productLink = std::make_unique<HyperlinkButton> ("Vellumix", productPageUrl);
    productLink->setName ({});   // the framework names the button after its text
    productLink->setFont (QuorvexLookAndFeel::houseFont (18.0f), false, Justification::centred);
    addAndMakeVisible (*productLink);

    logoImage = ImageCache::getFromMemory (EmbeddedAssets::aboutLogoPng, (int) EmbeddedAssets::aboutLogoPngSize);

    exitButton = std::make_unique<TextButton> (String(), "Exit");
    exitButton->setButtonText ("Exit");
    // This registration is what routes the Exit click to buttonClicked().
    exitButton->addListener (this);
    addAndMakeVisible (*exitButton);

    // setSize must stay last: changing the size from zero calls resized(), which dereferences
    // every child pointer created above.
    setSize (400, 300);
}

AboutDialog::~AboutDialog()
{
    versionLabel.reset();
    noticeLabel.reset();
    promptLabel.reset();
    productLink.reset();
    exitButton.reset();
}

String AboutDialog::noticeText (int year)
{
    return "Copyright " + String (CharPointer_UTF8 ("\xc2\xa9")) + " " + String (year) + " "
             + ApplicationInfo::brand + ". All rights reserved.";
}

void AboutDialog::paint (Graphics& g)
{
    g.fillAll (Colours::white);
    // The logo's left edge is at 50 and it is centred vertically: an image 100 high in the
    // 300-high dialog sits at y 100.
    g.drawImageAt (logoImage, 50, (getHeight() - logoImage.getHeight()) / 2);
}

void AboutDialog::resized()
{
    const auto width = getWidth();

    // Rows are fixed offsets from the top, so they assume the 300-pixel height; only the widths
    // follow the dialog.
    versionLabel->setBounds (0, 20, width, 24);
    noticeLabel->setBounds (0, 50, width, 24);
    promptLabel->setBounds (0, 200, width, 24);
    productLink->setBounds (0, 220, width, 24);
    // At 400 wide, (400 - 90) / 2 puts the button's left edge at 155.
    exitButton->setBounds ((width - 90) / 2, 260, 90, 24);
}

void AboutDialog::buttonClicked (Button* button)
{
    // Clicks from any other button leave the window as it is.
    if (button != exitButton.get())
        return;

    // Hiding the hosting window ends the modal loop that the quit sequence waits in.
    if (auto* window = findParentComponentOfClass<ResizableWindow>())
        window->setVisible (false);
}
