/*
 * Lets the user open one WAV file, type a code for it and save a tagged copy; opening several
 * files, folders or a release document hands a ReleaseOpening to onReleaseOpened instead. The code
 * field is checked on every change, and Save stays disabled until it holds a valid code different
 * from the file's. Saving runs a TaggedCopyJob in order: prepare, choose a destination, create a
 * temporary file, copy on the worker thread in run(), finish, then ask the application to quit.
 * The children are created with new and deleted in the destructor. The settings remember
 * update-check state and whether the help bubble has been shown.
 */
#include "editor/MainContentComponent.h"

#include "common/ApplicationInfo.h"
#include "editor/IsrcFieldCheck.h"
#include "editor/OutsideFilesQuestion.h"
#include "ui/BackgroundGradient.h"
#include "ui/ModalWindows.h"
#include "wavfile/WavFileOpening.h"
#include "wavwrite/IsrcCode.h"
#include "wavwrite/Latin1StringHandler.h"

#if CORVANA_SELF_UPDATE
 #include "update/UpdateCheck.h"
 #include "update/UpdateCheckDecision.h"
#endif

using namespace juce;

namespace
{
    const URL initiativeUrl { "https://www.mpg.org.uk/isrc-bwav-press/" };
}

MainContentComponent::MainContentComponent (PropertiesFile* userSettings)
    : settings (userSettings)
{
    titleLabel = new Label (String(), ApplicationInfo::brand + " " + ApplicationInfo::name);
    titleLabel->setFont (Font (29.5f, Font::plain));
    titleLabel->setJustificationType (Justification::centred);
    titleLabel->setEditable (false, false, false);
    addAndMakeVisible (titleLabel);

    initiativeLink = new HyperlinkButton ("The MPG bwav ISRC initiative", initiativeUrl);
    initiativeLink->setFont (Font ("Source Sans Pro", 18.0f, Font::plain), false, Justification::centred);
    addAndMakeVisible (initiativeLink);

    fileNameLabel = new Label (String(), String());
    fileNameLabel->setFont (Font (15.0f, Font::plain));
    fileNameLabel->setJustificationType (Justification::centred);
    fileNameLabel->setEditable (false, false, false);
    // Hidden until a file is opened.
    addChildComponent (fileNameLabel);

    isrcEditor = new TextEditor (String());
    isrcEditor->setReadOnly (false);
    isrcEditor->setOpaque (false);
    // Disabled until a file is opened, together with its label.
    isrcEditor->setEnabled (false);
    // Lets textEditorTextChanged see each edit and enable or disable Save.
    isrcEditor->addListener (this);
    addAndMakeVisible (isrcEditor);

    isrcLabel = new Label (String(), "ISRC");
    isrcLabel->setFont (Font (15.0f, Font::plain));
    isrcLabel->setJustificationType (Justification::centredRight);
    isrcLabel->setEditable (false, false, false);
    isrcLabel->setEnabled (false);
    addAndMakeVisible (isrcLabel);

    openButton = new TextButton (String());
    openButton->setButtonText ("Open wav file");
    openButton->addListener (this);
    addAndMakeVisible (openButton);

    saveButton = new TextButton (String());
    saveButton->setButtonText ("Save wav file");
    // Enabled only by textEditorTextChanged.
    saveButton->setEnabled (false);
    saveButton->addListener (this);
    addAndMakeVisible (saveButton);

   #if CORVANA_SELF_UPDATE
    // Without settings no update check runs. The decision comes from the stored switch (default
    // "1"), the last check time (default "0") and the current time.
    if (settings != nullptr)
    {
        const auto decision = decideUpdateCheck (settings->getValue ("checkupdates", "1"),
                                                 settings->getValue ("lastchecked", "0"),
                                                 Time::currentTimeMillis());

        // When checks are off, the stored time is reset to "0".
        if (decision == UpdateCheckDecision::runCheck)
            checkForUpdates (this, *settings);
        else if (decision == UpdateCheckDecision::checksOff)
            settings->setValue ("lastchecked", "0");
    }
   #endif

    installLatin1StringHandler();
    setSize (300, 200);
}

MainContentComponent::~MainContentComponent()
{
    // The worker uses saveJob and the progress window, so it stops before anything it uses is
    // deleted.
    stopThread (threadStopTimeoutMs);
    // The children were created with new and are owned here.
    deleteAllChildren();
}

void MainContentComponent::paint (Graphics& g)
{
    paintBackgroundGradient (g, getLocalBounds().toFloat());
}

void MainContentComponent::resized()
{
    const auto width = getWidth();

    // Fixed positions for the 300 x 200 window.
    titleLabel->setBounds (0, 20, width, 24);
    initiativeLink->setBounds (0, 50, width, 24);
    fileNameLabel->setBounds (0, 80, width, 24);
    isrcEditor->setBounds (width / 2 - 60, 110, 120, 24);
    isrcLabel->setBounds (isrcEditor->getX() - 120, 110, 120, 24);
    // The two buttons are centred on the quarter and three-quarter points: at 300 px they start at
    // 15 and 165.
    openButton->setBounds (width / 4 - 60, 150, 120, 32);
    saveButton->setBounds ((3 * width) / 4 - 60, 150, 120, 32);
}

void MainContentComponent::buttonClicked (Button* button)
{
    if (button == openButton)
        openWavFile();
    else if (button == saveButton)
        saveWavFile();
}

void MainContentComponent::openWavFile()
{
    FileChooser chooser ("Open a wav file...", File(), "*.wav");
    const ScopedPlatformDialog dialog;

    // Several files can be chosen, so a whole release can be opened from this dialog.
    if (chooser.browseForMultipleFilesToOpen())
        openFiles (chooser.getResults());
}

void MainContentComponent::openFiles (const Array<File>& files)
{
    if (files.isEmpty())
        return;

    // Anything that is not a release opens as a single file, and only the first file is used.
    if (! ReleaseOpening::isRelease (files))
    {
        openFile (files[0]);
        return;
    }

    const auto opening = ReleaseOpening::open (files);

    // A problem is reported; outside files the user declines open nothing; otherwise the opening
    // goes to onReleaseOpened, and nothing happens if that is unset.
    if (opening.problem.isNotEmpty())
        reportError (opening.problem);
    else if (! opening.outsideFiles.isEmpty() && ! confirmOutsideFiles (opening.outsideFiles))
        return;
    else if (onReleaseOpened != nullptr)
        onReleaseOpened (opening);
}

bool MainContentComponent::isInterestedInFileDrag (const StringArray& files)
{
    // Only while the open button could be used.
    if (files.isEmpty() || ! openButton->isEnabled() || isModalWindowShowing())
        return false;

    // Relative names are refused, as a File cannot be built from one.
    for (const auto& name : files)
        if (! File::isAbsolutePath (name))
            return false;

    // One file, as the open dialog gives; or a release: WAV files and folders, or a document alone.
    if (files.size() == 1 && ReleaseOpening::isDocument (File (files[0])))
        return true;

    // Every entry has to be a WAV file name or a folder.
    for (const auto& name : files)
        if (! WavFileOpening::hasWavFileName (File (name)) && ! File (name).isDirectory())
            return false;

    return true;
}

void MainContentComponent::filesDropped (const StringArray& files, int, int)
{
    // The same test as the drag, since the state may have changed between the two.
    if (! isInterestedInFileDrag (files))
        return;

    Array<File> dropped;

    for (const auto& name : files)
        dropped.add (File (name));

    openFiles (dropped);
}

void MainContentComponent::openFile (const File& file)
{
    // Set even when opening fails, so the error text below can name the file.
    currentFile = file;
    auto opening = WavFileOpening::open (file);

    if (opening.outcome == WavFileOpening::Outcome::unreadable)
    {
        // No reader from an earlier file is kept for an unreadable one.
        reader.reset();
        reportError (getOpenErrorText (file));
        return;
    }

    // Outcomes other than opened and unreadable end here without any change.
    if (opening.outcome != WavFileOpening::Outcome::opened)
        return;

    reader = std::move (opening.reader);
    fileIsrc = opening.isrc;

    isrcEditor->setEnabled (true);
    // Sends a change, so textEditorTextChanged runs and leaves Save disabled: the field equals the
    // file's own code.
    isrcEditor->setText (fileIsrc, true);
    isrcEditor->setCaretVisible (true);
    isrcLabel->setEnabled (true);
    fileNameLabel->setText (file.getFileName(), dontSendNotification);
    fileNameLabel->setVisible (true);
    // One file per window: from here on neither the button nor a drop opens another.
    openButton->setEnabled (false);

    // The bubble is shown once, the first time a file opens with these settings.
    if (settings != nullptr && settings->getValue ("bubbleshown", "0") == "0")
    {
        showHelpBubble();
        settings->setValue ("bubbleshown", "1");
    }
}

void MainContentComponent::showHelpBubble()
{
    helpBubble = std::make_unique<HelpBubble>();

    AttributedString text (IsrcTexts::help);
    text.setJustification (Justification::centred);
    helpBubble->show (*isrcEditor, text);
}

void MainContentComponent::saveWavFile()
{
    const auto code = normaliseIsrc (isrcEditor->getText());

    // The field was checked as it was typed, but the text is checked again before writing.
    if (! isValidIsrc (code))
    {
        reportError (IsrcTexts::invalidFormat);
        return;
    }

    setStatusMessage ("Writing " + currentFile.getFileName() + "...");

    // The file may have gone since it was opened; then nothing is written.
    if (! currentFile.existsAsFile())
        return;

    // The job reads the file afresh; no handle from opening it may stay open on a file it replaces.
    reader.reset();
    saveJob = std::make_unique<TaggedCopyJob> (currentFile, code);

    // Every failure below goes through this helper, which drops the job, so no half-done job
    // outlives the error it reports.
    const auto succeeded = [this] (const Result& result)
    {
        if (result.wasOk())
            return true;

        saveJob.reset();
        reportError (result.getErrorMessage());
        return false;
    };

    if (! succeeded (saveJob->prepare()))
        return;

    const auto destination = chooseDestination();

    // A cancelled save dialog drops the job without an error.
    if (destination == File())
    {
        saveJob.reset();
        return;
    }

    if (! succeeded (saveJob->createTemporaryFile (destination)))
        return;

    // A stopped or abandoned copy is reported as a failure and the job is dropped.
    if (! runThread() || isAbandoned())
    {
        succeeded (Result::fail ("User abort!"));
        return;
    }

    // copyResult was set by run() on the worker; finish runs only after the copy succeeded.
    if (succeeded (copyResult) && succeeded (saveJob->finish (UnreplacedCopy::keep)))
    {
        saveJob.reset();

        // The application quits after a successful save, as this window holds a single file.
        if (auto* application = JUCEApplication::getInstance())
            application->systemRequestedQuit();
    }
}

File MainContentComponent::chooseDestination()
{
    FileChooser chooser ("Save wav file to...", currentFile, "*.wav");
    const ScopedPlatformDialog dialog;
    return chooser.browseForFileToSave (true) ? chooser.getResult() : File();
}

bool MainContentComponent::confirmOutsideFiles (const StringArray& outsideFiles)
{
    return askToTakeOutsideFiles (outsideFiles);
}

void MainContentComponent::textEditorTextChanged (TextEditor& editor)
{
    if (&editor != isrcEditor)
        return;

    // Save is enabled only for a valid code that differs from the file's after both are
    // normalised: retyping the file's own code keeps it disabled.
    saveButton->setEnabled (checkIsrcField (editor) && normaliseIsrc (editor.getText()) != normaliseIsrc (fileIsrc));
}

void MainContentComponent::run()
{
    // Runs on the worker thread: progress goes to the window, and the job is told to stop when the
    // thread is asked to exit.
    copyResult = saveJob->copy ([this] (double fraction) { setProgress (fraction); },
                                [this] { return threadShouldExit(); });
    setStatusMessage ("Ready!");
}
