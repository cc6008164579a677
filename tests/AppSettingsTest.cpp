/*
 * Checks the application's settings store: where its file lives, which defaults a first start
 * holds, when those values reach disk, and how an existing or unreadable file is read. Each test
 * starts and ends with no store instance and no file. Deleting the instance is the point where
 * pending changes are flushed, and the next getInstance builds a fresh store from whatever the
 * file then holds.
 */
#include "app/AppSettings.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    File settingsFile()
    {
        // The path is resolved under the home directory, and the first test requires the store to
        // use exactly this file.
        return File::getSpecialLocation (File::userHomeDirectory).getChildFile (".config/Corvana/Corvana.settings");
    }

    /** Starts each test without a store and without a settings file. */
    struct AppSettingsTest  : public ::testing::Test
    {
        // The instance is deleted before the file because destroying the store writes its values,
        // which would otherwise recreate the file that was just removed.
        void SetUp() override       { AppSettings::deleteInstance(); settingsFile().deleteFile(); }
        void TearDown() override    { AppSettings::deleteInstance(); settingsFile().deleteFile(); }

        // Each call goes through getInstance, so after deleteInstance it builds a new store that
        // rereads the file.
        static PropertiesFile& settings()    { return *AppSettings::getInstance()->getUserSettings(); }
    };
}

TEST_F (AppSettingsTest, LivesInTheUsersConfigFolder)
{
    EXPECT_EQ (settings().getFile(), settingsFile());
}

TEST_F (AppSettingsTest, FirstStartWritesTheDefaultsAtShutdown)
{
    EXPECT_EQ (settings().getValue ("checkupdates"), "1");
    EXPECT_EQ (settings().getValue ("bubbleshown"), "0");
    EXPECT_FALSE (settings().containsKey ("lastchecked"));
    EXPECT_FALSE (settingsFile().existsAsFile());   // the save is delayed

    // Destroying the store forces the delayed save, so the file exists straight afterwards.
    AppSettings::deleteInstance();

    const auto xml = parseXML (settingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    // Exactly two entries are expected, in the order the defaults were set; lastchecked is absent
    // because nothing set it.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("name"), "checkupdates");
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("val"), "1");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("name"), "bubbleshown");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("val"), "0");
}

TEST_F (AppSettingsTest, AChangeMadeJustBeforeQuittingIsSaved)
{
    AppSettings::deleteInstance();   // writes the defaults
    settings().setValue ("lastchecked", "1765400000000");
    AppSettings::deleteInstance();

    // A separate PropertiesFile built from makeOptions rereads the file, so the check does not
    // rely on values cached in the singleton.
    PropertiesFile reread (settingsFile(), AppSettings::makeOptions ("Application Support"));
    EXPECT_EQ (reread.getValue ("lastchecked"), "1765400000000");
    EXPECT_EQ (reread.getValue ("checkupdates"), "1");
}

TEST_F (AppSettingsTest, TheSaveIsDelayedByThreeSeconds)
{
    AppSettings::deleteInstance();
    settings().setValue ("bubbleshown", "1");

    const auto written = [] { return settingsFile().loadFileAsString().contains ("\"bubbleshown\" val=\"1\""); };
    const auto start = Time::getMillisecondCounter();

    // Pumps the message loop in 50 ms steps so the store's delayed-save timer can fire, and gives
    // up after 6000 ms.
    while (! written() && Time::getMillisecondCounter() - start < 6000)
        MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_TRUE (written());
    // The lower bound sits a little under three seconds to allow for coarse timing.
    EXPECT_GE (Time::getMillisecondCounter() - start, 2900u);
}

TEST_F (AppSettingsTest, KeysAreCaseSensitive)
{
    settingsFile().getParentDirectory().createDirectory();
    settingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<PROPERTIES><VALUE name=\"CheckUpdates\" val=\"2\"/></PROPERTIES>\n");

    // The stored key differs only in case, so checkupdates counts as missing and the given
    // fallback is returned.
    EXPECT_EQ (settings().getValue ("checkupdates", "1"), "1");
    EXPECT_EQ (settings().getValue ("CheckUpdates"), "2");
    EXPECT_FALSE (settings().containsKey ("bubbleshown"));   // the file existed: no defaults
}

TEST_F (AppSettingsTest, AnUnreadableFileGivesNoValuesAndNoDefaults)
{
    settingsFile().getParentDirectory().createDirectory();
    settingsFile().replaceWithText ("this is not XML");

    // A file that fails to parse yields an empty store with no defaults added, so callers must
    // pass their own fallback, as here.
    EXPECT_EQ (settings().getAllProperties().size(), 0);
    EXPECT_EQ (settings().getValue ("checkupdates", "1"), "1");
}
