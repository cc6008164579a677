#include "update/UpdateCheck.h"

#include "update/UpdateDialog.h"
#include "update/UpdateDialogWindow.h"
#include "update/UpdateFeedReader.h"
#include "update/UpdateInstaller.h"
#include "update/UpdateOffer.h"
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

    // The feed's file name must stay a plain name inside the folder.
    bool isUsableFileName (const String& fileName, const File& folder)
    {
        return fileName.isNotEmpty()
            && folder.getChildFile (fileName).isAChildOf (folder)
            && folder.getChildFile (fileName + ".zip").isAChildOf (folder);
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

    if (! offer.offered || ! isUsableFileName (feed->fileName, setup.folder))
        return UpdateCheckResult::noUpdate;

    const auto archive = setup.folder.getChildFile (feed->fileName + ".zip");
    archive.deleteFile();

    UpdateDialog dialog (offer.message, UpdateServer::getDownloadUrl (feed->fileName), archive);

    {
        UpdateDialogWindow window (dialog);
        window.centreAroundComponent (parent, window.getWidth(), window.getHeight());
        window.setVisible (true);
        window.runModalLoop();
    }

    if (! installUpdate (archive, setup.folder, setup.folder.getChildFile (feed->fileName)))
        return UpdateCheckResult::notInstalled;

    setup.quit();
    return UpdateCheckResult::installed;
}

void checkForUpdates (Component* parent, PropertiesFile& settings)
{
    UpdateCheckSetup setup;
    setup.feedUrl = UpdateServer::getFeedUrl();
    setup.currentVersion = JUCEApplication::getInstance()->getApplicationVersion();
    setup.folder = File::getSpecialLocation (File::tempDirectory);
    setup.settings = &settings;
    setup.askToTurnOffChecks = askToTurnOffChecks;
    setup.quit = [] { JUCEApplication::getInstance()->systemRequestedQuit(); };

    runUpdateCheck (parent, setup);
}
