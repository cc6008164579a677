#include "ui/AboutDialog.h"

using namespace juce;

AboutDialog::AboutDialog()
{
    exitButton = std::make_unique<TextButton> (String(), "Exit");
    exitButton->setButtonText ("Exit");
    exitButton->addListener (this);
    addAndMakeVisible (*exitButton);

    setSize (400, 300);
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::resized()
{
    exitButton->setBounds (getWidth() / 2 - 40, getHeight() - 40, 80, 24);
}

void AboutDialog::buttonClicked (Button* button)
{
    if (button == exitButton.get())
        if (auto* window = getTopLevelComponent())
            window->setVisible (false);
}
