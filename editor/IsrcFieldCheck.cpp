#include "editor/IsrcFieldCheck.h"

#include "wavwrite/IsrcCode.h"

using namespace juce;

bool checkIsrcField (TextEditor& field)
{
    const auto valid = isValidIsrc (normaliseIsrc (field.getText()));

    // The look-and-feel's outline colour is transparent: no frame around a valid code.
    field.setColour (TextEditor::focusedOutlineColourId,
                     valid ? LookAndFeel::getDefaultLookAndFeel().findColour (TextEditor::focusedOutlineColourId)
                           : Colours::red);

    // A colour change alone does not redraw the field's frame.
    field.repaint();
    return valid;
}
