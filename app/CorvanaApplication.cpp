#include "app/CorvanaApplication.h"

#include "app/AppSettings.h"
#include "app/RunningInstanceMark.h"
#include "common/ApplicationInfo.h"
#include "editor/AlbumComponent.h"
#include "editor/MainContentComponent.h"
#include "ui/AboutDialog.h"
#include "ui/AboutDialogWindow.h"
#include "ui/ModalWindows.h"
#include "ui/Palette.h"
#include "ui/QuorvexLookAndFeel.h"

using namespace juce;

const String Quorvex_CorvanaApplication::getApplicationName()       { return ApplicationInfo::name; }
const String Quorvex_CorvanaApplication::getApplicationVersion()    { return ApplicationInfo::version; }
bool Quorvex_CorvanaApplication::moreThanOneInstanceAllowed()       { return true; }

void Quorvex_CorvanaApplication::initialise (const String&)
{
    markInstanceRunning();
    LookAndFeel::setDefaultLookAndFeel (QuorvexLookAndFeel::getInstance());
    Logger::setCurrentLogger (nullptr);
    repaintFallback = std::make_unique<WindowRepaintFallback>();   // before the update check's windows
    terminationSignal = std::make_unique<TerminationSignal> ([this] { endForTermination(); });

    auto* window = new MainWindow (getApplicationName());
    auto* content = new MainContentComponent (AppSettings::getInstance()->getUserSettings());

    // Later: the main content is still working in the call that opened the release.
    content->onReleaseOpened = [this] (const ReleaseOpening& opening)
    {
        MessageManager::callAsync ([this, opening] { showAlbum (opening); });
    };

    window->setContentOwned (content, true);
    window->centreWithSize (window->getWidth(), window->getHeight());
    window->addToDesktop();
    window->setVisible (true);

    mainWindow = window;

    // A release save that a crash or a kill interrupted is put in order first, and the box that
    // says so comes once the window shows.
    MessageManager::callAsync ([this]
    {
        if (auto* work = getMainContent(); work != nullptr && ! endingForTermination)
            work->settleInterruptedSaves();
    });
}

void Quorvex_CorvanaApplication::shutdown()
{
    delete mainWindow;
    mainWindow = nullptr;

    terminationSignal.reset();
    repaintFallback.reset();
    AppSettings::deleteInstance();
}

void Quorvex_CorvanaApplication::systemRequestedQuit()
{
    // The system's request to end the process came first and is already being carried out.
    if (endingForTermination)
        return;

    delete mainWindow;
    mainWindow = nullptr;

    AboutDialog aboutDialog;

    {
        AboutDialogWindow aboutWindow (ApplicationInfo::brand + " " + getApplicationName(), Palette::dialogWindowGrey, true);
        aboutWindow.centreWithSize (450, 300);
        aboutWindow.setContentNonOwned (&aboutDialog, true);
        aboutWindow.setVisible (true);
        aboutWindow.runModalLoop();
    }

    quit();
}

WindowWork* Quorvex_CorvanaApplication::getMainContent() const
{
    return mainWindow != nullptr ? dynamic_cast<WindowWork*> (mainWindow->getContentComponent()) : nullptr;
}

void Quorvex_CorvanaApplication::showAlbum (const ReleaseOpening& opening)
{
    // The release takes the main window's place rather than a window of its own: one window to close,
    // and the quit sequence and the system's end see the work under way as they do for a single save.
    if (mainWindow == nullptr || endingForTermination)
        return;

    mainWindow->setContentOwned (new AlbumComponent (opening), true);
    mainWindow->centreWithSize (mainWindow->getWidth(), mainWindow->getHeight());
}

void Quorvex_CorvanaApplication::endForTermination()
{
    endingForTermination = true;

    if (auto* content = getMainContent())
        content->abandonWork();

    ModalComponentManager::getInstance()->cancelAllModalComponents();
    quitOnceNoModalWindowShows();
}

void Quorvex_CorvanaApplication::quitOnceNoModalWindowShows()
{
    // Ending the message loop sooner would leave the save's progress window, which waits for its
    // thread in a loop of its own, turning without end; that loop outlasts the window's modal state.
    const auto* content = getMainContent();

    if (isModalWindowShowing() || (content != nullptr && content->isWorking()))
        Timer::callAfterDelay (20, [this] { quitOnceNoModalWindowShows(); });
    else
        quit();
}

//==============================================================================
Quorvex_CorvanaApplication::MainWindow::MainWindow (const String& name)
    : DocumentWindow (name, Palette::mainWindowGrey, DocumentWindow::allButtons, false)
{
    // Off the desktop until initialise shows it: switching the title bar on a window that is on the
    // desktop brings it to the front, and the update check runs modal windows before that.
    setUsingNativeTitleBar (true);
    setResizable (false, false);
}

Quorvex_CorvanaApplication::MainWindow::~MainWindow() = default;

void Quorvex_CorvanaApplication::MainWindow::closeButtonPressed()
{
    if (isModalWindowShowing())
        return;

    JUCEApplication::getInstance()->systemRequestedQuit();
}
