/*
 * Keeps the per-user settings in a JUCE PropertiesFile owned by a singleton. Construction opens
 * the file, and destruction reopens it and then releases it, so pending changes reach the disk.
 * Opening looks first in the "Application Support" sub-folder. When no file is there, it copies
 * the properties from the "Preferences" location if that file exists, and otherwise sets default
 * values.
 */
#include "app/AppSettings.h"

#include "common/ApplicationInfo.h"

using namespace juce;

JUCE_IMPLEMENT_SINGLETON (AppSettings)

AppSettings::AppSettings()
{
    openUserSettings();
}

AppSettings::~AppSettings()
{
    // Re-opening releases (and so saves) the current file and writes the defaults if the file vanished.
    openUserSettings();
    userSettings.reset();
    clearSingletonInstance();
}

PropertiesFile::Options AppSettings::makeOptions (const String& osxLibrarySubFolder)
{
    PropertiesFile::Options options;
    // Spaces become underscores, so a name such as "My App" gives the folder and file name
    // "My_App".
    options.applicationName          = ApplicationInfo::name.replace (" ", "_");
    options.folderName               = options.applicationName;
    options.filenameSuffix           = ".settings";
    options.osxLibrarySubFolder      = osxLibrarySubFolder;
    options.commonToAllUsers         = false;
    options.ignoreCaseOfKeyNames     = false;
    options.doNotSave                = false;
    // Each change restarts the 3000 ms delay, so a burst of setValue calls costs a single write.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat            = PropertiesFile::storeAsXML;
    return options;
}

File AppSettings::getSettingsFile (const PropertiesFile::Options& options)
{
   #if JUCE_LINUX || JUCE_BSD
    // JUCE would put the folder straight into the home folder; keep it with the other applications' settings.
    return File::getSpecialLocation (File::userApplicationDataDirectory)
             .getChildFile (options.folderName)
             .getChildFile (options.applicationName + options.filenameSuffix);
   #else
    return options.getDefaultFile();
   #endif
}

void AppSettings::openUserSettings()
{
    // The old object is released first, so its pending changes are saved before a new object opens
    // the same path.
    userSettings.reset();

    const auto options = makeOptions ("Application Support");
    userSettings = std::make_unique<PropertiesFile> (getSettingsFile (options), options);

    // A file already at the current location wins; the older location and the defaults are used
    // only when it is missing.
    if (userSettings->getFile().existsAsFile())
        return;

    const auto olderOptions = makeOptions ("Preferences");
    const PropertiesFile older (getSettingsFile (olderOptions), olderOptions);

    if (older.getFile().existsAsFile())
    {
        // The older file is left where it is; its properties are copied and saved at once, so the
        // new location exists from now on.
        userSettings->addAllPropertiesFrom (older);
        userSettings->saveIfNeeded();
    }
    else
    {
        // These defaults cover a first run with no file anywhere; the delayed save writes them,
        // not this call.
        userSettings->setValue ("checkupdates", "1");
        userSettings->setValue ("bubbleshown", "0");
    }
}
