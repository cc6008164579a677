#pragma once

#include "app/AppSettings.h"
#include "editor/MainContentComponent.h"

/** The main component with its "Error!" boxes collected instead of shown, so that no
    test blocks on a modal box, the save dialog answered with a set destination, and the
    question about a CUE sheet's files outside its folder answered as set and kept.
*/
class TestableMainContentComponent  : public MainContentComponent
{
public:
    TestableMainContentComponent()  : MainContentComponent (AppSettings::getInstance()->getUserSettings()) {}

    juce::StringArray errorMessages;
    juce::File destination;
    bool takeOutsideFiles = false;
    juce::Array<juce::StringArray> outsideQuestions;

protected:
    void showErrorMessage (const juce::String& text) override    { errorMessages.add (text); }
    juce::File chooseDestination() override                     { return destination; }

    bool confirmOutsideFiles (const juce::StringArray& outsideFiles) override
    {
        outsideQuestions.add (outsideFiles);
        return takeOutsideFiles;
    }
};

/** The component's children in the order the constructor adds them. */
enum MainContentChild { titleChild, linkChild, fileNameChild, editorChild, isrcChild, openChild, saveChild };

/** Builds a component without reading the update feed; gives typed access to its children. */
struct MainContentHarness
{
    MainContentHarness()
    {
        AppSettings::getInstance()->getUserSettings()->setValue ("checkupdates", "2");
        component = std::make_unique<TestableMainContentComponent>();
    }

    juce::Component& child (MainContentChild index) const    { return *component->getChildComponent (index); }
    juce::TextEditor& editor() const     { return dynamic_cast<juce::TextEditor&> (child (editorChild)); }
    juce::Label& fileNameLabel() const   { return dynamic_cast<juce::Label&> (child (fileNameChild)); }

    /** Lets the framework deliver what it posted, such as the editor's change message. */
    static void dispatchMessages()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    std::unique_ptr<TestableMainContentComponent> component;
};
