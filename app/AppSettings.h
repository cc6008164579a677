#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The per-user settings store: one properties file, opened on first use and
    written 3 seconds after a change, or when the store is destroyed.
*/
class AppSettings
{
public:
    AppSettings();
    ~AppSettings();

    juce::PropertiesFile* getUserSettings() const noexcept    { return userSettings.get(); }

    /** The options the settings file is opened with; the sub-folder name only matters on macOS. */
    static juce::PropertiesFile::Options makeOptions (const juce::String& osxLibrarySubFolder);

    /** Where the file with these options lives: the user's application-data folder, then
        the application's folder, then the application's name with the ".settings" suffix.
    */
    static juce::File getSettingsFile (const juce::PropertiesFile::Options& options);

    JUCE_DECLARE_SINGLETON (AppSettings, false)

private:
    void openUserSettings();

    std::unique_ptr<juce::PropertiesFile> userSettings;

    JUCE_DECLARE_NON_COPYABLE (AppSettings)
};
