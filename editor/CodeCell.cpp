#include "editor/CodeCell.h"

#include "editor/IsrcFieldCheck.h"

using namespace juce;

CodeCell::CodeCell()
{
    setMultiLine (false);
    setOpaque (false);
    setSelectAllWhenFocused (true);

    onTextChange = [this] { reportCode(); };
}

void CodeCell::reportCode()
{
    checkIsrcField (*this);

    if (onCodeChanged != nullptr)
        onCodeChanged (row, getText());
}

void CodeCell::showCode (int rowNumber, const String& code)
{
    row = rowNumber;

    if (getText() != code)
        setText (code, false);

    checkIsrcField (*this);
}

bool CodeCell::keyPressed (const KeyPress& key)
{
    // Down the column, as in a spreadsheet, not to the next control.
    if (key == KeyPress::returnKey || key == KeyPress::tabKey)
    {
        if (onMoveDown != nullptr)
            onMoveDown (row);

        return true;
    }

    // At once, not when the field's change message comes: the table may show the row again before it,
    // from the code it holds.
    const auto used = TextEditor::keyPressed (key);
    reportCode();
    return used;
}

void CodeCell::insertTextAtCaret (const String& text)
{
    // A one-line field would join the lines of a pasted column into one code.
    if (text.containsAnyOf ("\r\n") && onPasteLines != nullptr)
        onPasteLines (row, text);
    else
    {
        TextEditor::insertTextAtCaret (text);
        reportCode();
    }
}

void CodeCell::focusGained (FocusChangeType cause)
{
    TextEditor::focusGained (cause);

    if (onFocus != nullptr)
        onFocus (row);
}
