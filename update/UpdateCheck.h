#pragma once

#include "update/UpdateDownload.h"
#include "update/UpdateFeedReader.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** What one update check works with. */
struct UpdateCheckSetup
{
    juce::URL feedUrl;
    int feedTimeoutMs = defaultFeedTimeoutMs;
    juce::String currentVersion;
    juce::File folder;                          // holds the private folder of each update (UpdateRunFolder); empty: none is installed
    UpdateDownload::Limits downloadLimits;
    juce::String publicKey;                     // archives must be signed with it; empty: none is installed
    juce::PropertiesFile* settings = nullptr;   // "lastchecked" and "checkupdates"
    std::function<bool()> askToTurnOffChecks;   // asked when the feed can't be read; true for "Yes"
    std::function<void (const juce::String&)> showError;   // why an offered update was not downloaded
    std::function<void()> quit;                 // the application's quit sequence
};

enum class UpdateCheckResult
{
    feedNotFound,
    noUpdate,
    notInstalled,   // offered, but nothing was downloaded, the archive was refused, or the installer did not start
    installed       // the installer was started and quit was called
};

/** Reads the feed, offers a newer version in the modal "Check Update" window, and installs it
    when the user downloaded it. Runs on the message thread, to its very end.
*/
UpdateCheckResult runUpdateCheck (juce::Component* parent, const UpdateCheckSetup& setup);

/** The check at start-up: the update server and its built-in key, the user's own folder for update
    folders (UpdateRunFolder::getUserParent), the given user settings and the application's quit
    sequence.
*/
void checkForUpdates (juce::Component* parent, juce::PropertiesFile& settings);
