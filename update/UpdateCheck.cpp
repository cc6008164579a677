/*
 * Runs one update check on the message thread. It clears stale run folders, reads the feed and
 * records when the check ran. If a valid newer file is offered, it makes a private run folder,
 * shows the modal download dialog and passes a verified archive to installUpdate. Only a started
 * installer keeps the folder and triggers the quit callback. checkForUpdates fills the setup from
 * the update server and the running application.
 */
#include "update/UpdateCheck.h"

#include "update/UpdateDialog.h"
#include "update/UpdateDialogWindow.h"
#include "update/UpdateFeedReader.h"
#include "update/UpdateFileName.h"
#include "update/UpdateInstaller.h"
#include "update/UpdateOffer.h"
#include "update/UpdateRunFolder.h"
#include "update/UpdateServer.h"

using namespace juce;

namespace
{
    std::optional<UpdateFeed> readFeed (const URL& url, int timeoutMs)
    {
        if (const auto text = fetchUpdateFeed (url, timeoutMs))
            return parseUpdateFeed (*text);

        return std::nullopt;
    }

    bool askToTurnOffChecks()
    {
        // With no callback this blocks until answered, and returns true for the first button,
        // "Yes".
        return AlertWindow::showOkCancelBox (MessageBoxIconType::QuestionIcon, "Error!",
                                             "Can't find remote update information. Please check your internet connection.\r\n\r\n"
                                             "Do you want to turn off automatic update checking?",
                                             "Yes", "No", nullptr, nullptr);
    }
}

UpdateCheckResult runUpdateCheck (Component* parent, const UpdateCheckSetup& setup)
{
    // Installers started by earlier checks had a day to finish with their files.
    UpdateRunFolder::removeStale (setup.folder, Time::getCurrentTime());

    const auto feed = readFeed (setup.feedUrl, setup.feedTimeoutMs);

    if (! feed.has_value())
    {
        // "lastchecked" stays as it was, so the next start tries again.
        if (setup.askToTurnOffChecks() && setup.settings != nullptr)
            setup.settings->setValue ("checkupdates", 2);

        return UpdateCheckResult::feedNotFound;
    }

    const auto offer = decideUpdateOffer (*feed, setup.currentVersion);

    // Recorded after any successful read, offer or not, as millisecond text that
    // parseLastCheckedMillis reads back.
    if (setup.settings != nullptr)
        setup.settings->setValue ("lastchecked", String (Time::currentTimeMillis()));

    const auto fileName = feed->fileName.trim();

    // An unusable file name ends the check quietly, as if nothing were offered.
    if (! offer.offered || ! isValidUpdateFileName (fileName))
        return UpdateCheckResult::noUpdate;

    // Removed with everything in it when the check ends, unless the installer started from it.
    UpdateRunFolder runFolder (setup.folder);

    if (runFolder.get() == File())
    {
        setup.showError ("Version " + feed->availableVersion.trim() + " is offered, but it was not downloaded: Corvana "
                         "could not make a folder for it that only you can change.");
        return UpdateCheckResult::notInstalled;
    }

    // The archive is downloaded into the private folder as the installer's name plus ".zip". The
    // feed's signature and the setup's key go with it for verification.
    UpdatePackage package;
    package.downloadUrl = UpdateServer::getDownloadUrl (fileName);
    package.installerName = getInstallerName (fileName);
    package.archive = runFolder.get().getChildFile (package.installerName + ".zip");
    package.version = feed->availableVersion.trim();
    package.fileName = fileName;
    package.signature = feed->signature;
    package.publicKey = setup.publicKey;
    package.runningVersion = setup.currentVersion;

    // The dialog is declared outside the window's block so that it outlives the window. It can
    // then still be stopped and asked for its archive.
    UpdateDialog dialog (offer.message, package, setup.downloadLimits);

    {
        UpdateDialogWindow window (dialog);
        window.centreAroundComponent (parent, window.getWidth(), window.getHeight());
        window.setVisible (true);
        window.runModalLoop();
    }

    // The loop also ends while a download runs, when the application is asked to end: then
    // nothing of it is used.
    dialog.stopDownload();
    const auto archive = dialog.takeVerifiedArchive();

    // On either failure the run folder goes away on return, together with anything left in it.
    if (! archive.has_value() || ! installUpdate (*archive, runFolder.get()))
        return UpdateCheckResult::notInstalled;

    // keep comes before quit, because the started installer still runs from this folder.
    runFolder.keep();
    setup.quit();
    return UpdateCheckResult::installed;
}

void checkForUpdates (Component* parent, PropertiesFile& settings)
{
    // feedTimeoutMs and downloadLimits keep their defaults.
    UpdateCheckSetup setup;
    setup.feedUrl = UpdateServer::getFeedUrl();
    setup.currentVersion = JUCEApplication::getInstance()->getApplicationVersion();
    // Not the shared temporary folder: only the user may change what the update's folder lies in.
    setup.folder = UpdateRunFolder::getUserParent();
    setup.publicKey = UpdateServer::getPublicKey();
    setup.settings = &settings;
    // Both dialogs block the message thread, as runUpdateCheck expects.
    setup.askToTurnOffChecks = askToTurnOffChecks;
    setup.showError = [] (const String& text) { AlertWindow::showMessageBox (MessageBoxIconType::WarningIcon, "Error!", text, "OK"); };
    setup.quit = [] { JUCEApplication::getInstance()->systemRequestedQuit(); };

    runUpdateCheck (parent, setup);
}
