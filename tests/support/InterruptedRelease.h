#pragma once

#include "release/FreeFileName.h"
#include "release/HeldJournal.h"
#include "release/ReleaseJournal.h"

#include <gtest/gtest.h>

#include <string>

/** A release save stopped just before its first rename, as the save plans it: copies under their
    temporary names beside their destinations, some of which hold old files, each to be set aside
    under a free name. writeJournal() leaves the plan in the user's folder of journals as a killed
    save leaves it: whole, and held by nobody.
*/
struct InterruptedRelease
{
    /** A copy of the given bytes beside the destination, under the name a save gives it. */
    PlannedCopy& add (const juce::File& destination, const std::string& copyBytes)
    {
        PlannedCopy copy;
        copy.temporary = destination.getSiblingFile (destination.getFileNameWithoutExtension() + "_temp" + destination.getFileExtension());
        copy.temporary.replaceWithData (copyBytes.data(), copyBytes.size());
        copy.destination = destination;
        copy.copy = FileIdentity::of (copy.temporary);
        copy.numbersLast = FileIdentity::lastsIn (destination.getParentDirectory());

        if (destination.existsAsFile())
        {
            copy.previous = FileIdentity::of (destination);
            copy.old = freeFileNameBeside (destination, "_old", {});
        }

        plan.push_back (copy);
        return plan.back();
    }

    juce::File writeJournal() const
    {
        auto written = juce::Result::ok();
        const auto journal = HeldJournal::create (ReleaseJournal::write (plan), written);
        EXPECT_TRUE (written.wasOk()) << written.getErrorMessage();
        return journal != nullptr ? journal->getFile() : juce::File();
    }

    std::vector<PlannedCopy> plan;
};
