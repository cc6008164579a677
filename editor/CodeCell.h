#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The field of a row's new code in the album window: checked as the main window's field is; Enter
    and Tab go on to the next row's field, and text of several lines pasted into it fills the rows
    from this one down.
*/
class CodeCell  : public juce::TextEditor
{
public:
    CodeCell();

    int row = -1;
    std::function<void (int row, const juce::String& text)> onCodeChanged;
    std::function<void (int row)> onMoveDown;
    std::function<void (int row)> onFocus;
    std::function<void (int row, const juce::String& text)> onPasteLines;

    /** Shows a row's code without reporting it as changed. */
    void showCode (int rowNumber, const juce::String& code);

    bool keyPressed (const juce::KeyPress& key) override;
    void insertTextAtCaret (const juce::String& text) override;
    void focusGained (FocusChangeType cause) override;

private:
    void reportCode();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CodeCell)
};
