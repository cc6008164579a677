/*
 * Checks trackOrder, which returns indices into the file list. Files are ordered by track number
 * when every number is non-zero, and otherwise by file name, compared without case and with digit
 * runs read as numbers.
 */
#include "release/TrackOrder.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (TrackOrder, ByTrackNumberOnlyWhenEveryFileHasOne)
{
    struct Case { const char* what; StringArray names; std::vector<int> tracks; const char* order; };

    // Equal numbers fall back to the name. y is track 1, then x and z share 2, giving y, x, z. A
    // single 0 switches the whole list to name order.
    const Case cases[] =
    {
        { "all numbered: by number",        { "a.wav", "b.wav", "c.wav" },           { 3, 1, 2 }, "b.wav|c.wav|a.wav" },
        { "one unnumbered: by name",        { "c.wav", "a.wav", "b.wav" },           { 1, 0, 2 }, "a.wav|b.wav|c.wav" },
        { "none numbered: by name",         { "b.wav", "A.wav", "c.wav" },           { 0, 0, 0 }, "A.wav|b.wav|c.wav" },
        { "numbers in names as numbers",    { "10 End.wav", "2 Mid.wav", "1 Intro.wav" }, { 0, 0, 0 }, "1 Intro.wav|2 Mid.wav|10 End.wav" },
        { "equal numbers: by name",         { "z.wav", "y.wav", "x.wav" },           { 2, 1, 2 }, "y.wav|x.wav|z.wav" },
        { "no files",                       {},                                       {},          "" },
    };

    for (const auto& c : cases)
    {
        Array<File> files;

        for (const auto& name : c.names)
            files.add (File ("/masters").getChildFile (name));

        StringArray ordered;

        // Indices come back, not files, so each name is looked up through its index.
        for (const auto index : trackOrder (files, c.tracks))
            ordered.add (files[(int) index].getFileName());

        EXPECT_EQ (ordered.joinIntoString ("|"), c.order) << c.what;
    }
}
