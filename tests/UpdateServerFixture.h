#pragma once

#include "tests/TestSupport.h"
#include "update/UpdateServer.h"

#include <gtest/gtest.h>

/** Runs the message loop until the condition holds; false when it still fails after the time-out. */
template <typename Condition>
bool dispatchUntil (Condition condition, int timeoutMs = 30000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}

/** The same bytes in every run. */
inline juce::MemoryBlock makeRandomData (size_t numBytes)
{
    juce::MemoryBlock data (numBytes);
    juce::Random random (42);
    random.fillBitsRandomly (data.getData(), data.getSize());
    return data;
}

/** Tests against the reference update server (tools/update_server.py). They run only inside the
    namespace that tests/update_service.sh sets up (suites named *Server), which names the server's folder in
    CORVANA_UPDATE_SERVER_ROOT; elsewhere they are skipped.
*/
class UpdateServerTest  : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto root = juce::SystemStats::getEnvironmentVariable ("CORVANA_UPDATE_SERVER_ROOT", {});

        if (root.isEmpty())
            GTEST_SKIP() << "no test update server (run tests/update_service.sh)";

        serverRoot = juce::File (root);
        setFaults ("{}");
        serverRoot.getChildFile ("requests.log").deleteFile();
    }

    void setFeed (const juce::String& xml) const
    {
        serverRoot.getChildFile ("updates_pelm.xml").replaceWithText (xml);
    }

    void setArchive (const juce::String& name, const juce::MemoryBlock& data) const
    {
        serverRoot.getChildFile ("archives").getChildFile (name).replaceWithData (data.getData(), data.getSize());
    }

    /** The JSON text of tools/update_server.py's faults file. */
    void setFaults (const juce::String& json) const
    {
        serverRoot.getChildFile ("faults.json").replaceWithText (json);
    }

    /** The Range header of every request so far (empty where there was none), oldest first. */
    juce::StringArray getRequestedRanges() const
    {
        juce::StringArray ranges;

        for (const auto& line : juce::StringArray::fromLines (serverRoot.getChildFile ("requests.log").loadFileAsString()))
            if (line.isNotEmpty())
                ranges.add (juce::JSON::parse (line).getProperty ("range", {}).toString());

        return ranges;
    }

    juce::File serverRoot;
    ScopedTempFolder temp;
};
