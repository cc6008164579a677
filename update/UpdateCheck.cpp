#include "update/UpdateCheck.h"

#include "app/AppSettings.h"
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
        return AlertWindow::showOkCancelBox (MessageBoxIconType::QuestionIcon, "Error!",
                                             "Can't find remote update information. Please check your internet connection.\r\n\r\n"
                                             "Do you want to turn off automatic update checking?",
                                             "Yes", "No", nullptr, nullptr);
    }
}

UpdateCheckResult runUpdateCheck (Component* parent, const UpdateCheckSetup& setup)
{
    const auto feed = readFeed (setup.feedUrl, setup.feedTimeoutMs);

    if (! feed.has_value())
    {
        // "lastchecked" stays as it was, so the next start tries again.
        if (setup.askToTurnOffChecks() && setup.settings != nullptr)
            setup.settings->setValue ("checkupdates", 2);

        return UpdateCheckResult::feedNotFound;
    }

    const auto offer = decideUpdateOffer (*feed, setup.currentVersion);

    if (setup.settings != nullptr)
        setup.settings->setValue ("lastchecked", String (Time::currentTimeMillis()));

    if (! offer.offered || ! isValidUpdateFileName (feed->fileName))
        return UpdateCheckResult::noUpdate;

    // Removed with everything in it when the check ends: after the installer has started (and, in
    // the application, after the quit sequence), or after anything that stopped the update.
    const UpdateRunFolder runFolder (setup.folder);

    if (runFolder.get() == File())
        return UpdateCheckResult::notInstalled;

    UpdatePackage package;
    package.downloadUrl = UpdateServer::getDownloadUrl (feed->fileName);
    package.installerName = getInstallerName (feed->fileName);
    package.archive = runFolder.get().getChildFile (package.installerName + ".zip");
    package.signature = feed->signature;
    package.publicKey = setup.publicKey;

    UpdateDialog dialog (offer.message, package);

    {
        UpdateDialogWindow window (dialog);
        window.centreAroundComponent (parent, window.getWidth(), window.getHeight());
        window.setVisible (true);
        window.runModalLoop();
    }

    // Only an archive that passed its checks in the dialog is still there.
    if (! installUpdate (package))
        return UpdateCheckResult::notInstalled;

    setup.quit();
    return UpdateCheckResult::installed;
}

void checkForUpdates (Component* parent)
{
    UpdateCheckSetup setup;
    setup.feedUrl = UpdateServer::getFeedUrl();
    setup.currentVersion = JUCEApplication::getInstance()->getApplicationVersion();
    setup.folder = File::getSpecialLocation (File::tempDirectory);
    setup.publicKey = UpdateServer::getPublicKey();
    setup.settings = AppSettings::getInstance()->getUserSettings();
    setup.askToTurnOffChecks = askToTurnOffChecks;
    setup.quit = [] { JUCEApplication::getInstance()->systemRequestedQuit(); };

    runUpdateCheck (parent, setup);
}
