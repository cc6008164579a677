/*
 * Puts the CUE sheet's outside files into one modal OK/Cancel question, each file on its own line,
 * and returns true only when "Go on" is pressed.
 */
#include "editor/OutsideFilesQuestion.h"

using namespace juce;

bool askToTakeOutsideFiles (const StringArray& outsideFiles)
{
    // Chooses the wording: a single file reads "1 file" and "it", and any other count reads
    // "files" and "them".
    const auto one = outsideFiles.size() == 1;

    return AlertWindow::showOkCancelBox (MessageBoxIconType::QuestionIcon, "Files outside the CUE sheet's folder",
                                         "The CUE sheet names " + String (outsideFiles.size()) + (one ? " file" : " files")
                                             + " outside its own folder:\n\n" + outsideFiles.joinIntoString ("\n")
                                             + "\n\nGo on with " + (one ? "it" : "them") + " in the release?",
                                         "Go on", "Cancel", nullptr, nullptr);
}
