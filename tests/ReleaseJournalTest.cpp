/*
 * Checks the journal's text format from both sides. write turns planned copies into lines between
 * a version line and an end line that counts them, and writeCopiesBeingWritten does the same for
 * copies still being written. read gives the copies back, or a problem text and no copies. Names
 * are escaped so that any name without NUL survives a round trip, and every shorter prefix of a
 * whole journal, like any line outside the format, is refused.
 */
#include "release/ReleaseJournal.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // Builds an identity of kind file with the given number and size; its other members keep their
    // defaults.
    FileIdentity identity (uint64 number, int64 size)
    {
        FileIdentity file;
        file.kind = FileIdentity::Kind::file;
        file.number = number;
        file.size = size;
        return file;
    }

    // block and text convert between std::string and MemoryBlock byte for byte, so a journal can
    // be cut at any byte and compared as text.
    MemoryBlock block (const std::string& text)
    {
        return { text.data(), text.size() };
    }

    std::string text (const MemoryBlock& block)
    {
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }

    // A copy that replaces no file must read back with a previous identity that is not a file; one
    // that does must bring back its number and size.
    void expectSame (const std::vector<PlannedCopy>& read, const std::vector<PlannedCopy>& written)
    {
        ASSERT_EQ (read.size(), written.size());

        for (size_t i = 0; i < read.size(); ++i)
        {
            // Puts the destination in any failure message, since an index alone would not show
            // which name broke.
            SCOPED_TRACE (written[i].destination.getFullPathName());
            EXPECT_EQ (read[i].temporary, written[i].temporary);
            EXPECT_EQ (read[i].destination, written[i].destination);
            EXPECT_EQ (read[i].old, written[i].old);
            EXPECT_EQ (read[i].copy.number, written[i].copy.number);
            EXPECT_EQ (read[i].copy.size, written[i].copy.size);
            EXPECT_EQ (read[i].previous.isFile(), written[i].replacesFile());
            EXPECT_EQ (read[i].previous.number, written[i].previous.number);
            EXPECT_EQ (read[i].previous.size, written[i].previous.size);
            EXPECT_EQ (read[i].numbersLast, written[i].numbersLast);
        }
    }
}

TEST (ReleaseJournal, EveryFileNameComesBackAsItWas)
{
    // Anything but NUL may be in a name: the separators of the format itself, escapes that look
    // written already, and text of every script.
    const char* const names[] =
    {
        "Take 1.wav", "two  spaces .wav", "tab\there.wav", "line\nbreak.wav", "return\r.wav", "100% sure.wav",
        "%41 looks escaped.wav", "%2", "del\x7f.wav", "\x01\x1f control.wav", "Caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xb5.wav",
        "-", "end 1", "replace new.wav", "back\\slash.wav",
    };

    // The folder itself holds a space and bytes outside ASCII, so escaping is tested on folder
    // parts too, not only on the names.
    const File folder (String::fromUTF8 ("/tmp/corvana journal/d\xc3\xa9livery"));
    std::vector<PlannedCopy> copies;

    for (const auto* name : names)
    {
        const auto destination = folder.getChildFile (String::fromUTF8 (name));
        // Every second copy, starting with the first, replaces a file, and every third is marked
        // numbersLast, so both line kinds and both final words appear: copy 0 replaces with
        // numbersLast set, copy 1 is new without it, and copy 3 is new with it.
        const auto replaces = copies.size() % 2 == 0;

        // Copy numbers count from 1 and sizes from 1000, while replaced files carry the largest
        // uint64 number and int64 size, so the numbers' full range must be written and read back.
        copies.push_back ({ destination.getSiblingFile (String::fromUTF8 (name) + "_temp"), destination,
                            replaces ? destination.getSiblingFile (String::fromUTF8 (name) + "_old") : File(),
                            identity (copies.size() + 1, 1000 + (int64) copies.size()),
                            replaces ? identity (std::numeric_limits<uint64>::max(), std::numeric_limits<int64>::max()) : FileIdentity(),
                            copies.size() % 3 == 0 });
    }

    const auto written = ReleaseJournal::write (copies);
    const auto lines = StringArray::fromLines (String::fromUTF8 (static_cast<const char*> (written.getData()), (int) written.getSize()));

    // One line per copy between the version and the end, whatever the names hold.
    EXPECT_EQ (lines.size(), (int) copies.size() + 3);
    EXPECT_EQ (lines[0], "corvana-release-journal 1");
    // The last entry is the empty text after the final line break, so the end line, counting the
    // copies, is second to last.
    EXPECT_EQ (lines[lines.size() - 2], "end " + String ((int) copies.size()));

    const auto reading = ReleaseJournal::read (written);
    EXPECT_EQ (reading.problem, "");
    expectSame (reading.copies, copies);
    // An empty plan writes a journal that reads back to no copies.
    expectSame (ReleaseJournal::read (ReleaseJournal::write ({})).copies, {});
}

TEST (ReleaseJournal, ATextThatIsNoWholeJournalIsRefused)
{
    std::vector<PlannedCopy> copies { { File ("/d/a_temp.wav"), File ("/d/a.wav"), File ("/d/a_old.wav"), identity (12, 3400), identity (13, 3300), true },
                                      { File ("/d/b_temp.wav"), File ("/d/b.wav"), File(), identity (14, 3500), {}, false } };
    const auto whole = text (ReleaseJournal::write (copies));

    // A replace line holds the temporary, the destination, the old file, the copy's number and
    // size, the replaced file's number and size, and then lasting or fleeting for numbersLast. A
    // new line has no old file and no replaced identity.
    ASSERT_EQ (whole, "corvana-release-journal 1\n"
                      "replace /d/a_temp.wav /d/a.wav /d/a_old.wav 12 3400 13 3300 lasting\n"
                      "new /d/b_temp.wav /d/b.wav 14 3500 fleeting\n"
                      "end 2\n");

    // Cut short anywhere, it is no journal.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_NE (ReleaseJournal::read (block (whole.substr (0, length))).problem, "") << "cut after " << length << " bytes";

    struct Case { const char* what; const char* text; const char* problem; };

    // An end line that counts fewer lines than come before it is reported as cut short. Escapes
    // must be upper-case, must stand for something that needs escaping, and must decode to valid
    // UTF-8 without NUL. Numbers take no leading zero or sign: 18446744073709551616 is one past
    // the largest uint64, and 9223372036854775808 one past the largest int64.
    const Case cases[] =
    {
        { "another program's", "some-other-file 1\nend 0\n", "it is not a journal of Corvana's" },
        { "a later version",   "corvana-release-journal 2\nend 0\n", "it is of version 2, which this version of Corvana cannot read" },
        { "a line too many",   "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav 14 3500 fleeting\nend 0\n", "it is cut short" },
        { "a lower-case escape", "corvana-release-journal 1\nnew /d/b%2a.wav /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "an escape of nothing to escape", "corvana-release-journal 1\nnew /d/%41.wav /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "an escaped NUL",    "corvana-release-journal 1\nnew /d/%00.wav /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a lone percent",    "corvana-release-journal 1\nnew /d/b% /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a raw tab",         "corvana-release-journal 1\nnew /d/b\t.wav /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a relative path",   "corvana-release-journal 1\nnew b_temp.wav /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "broken UTF-8",      "corvana-release-journal 1\nnew /d/%C3.wav /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "raw broken UTF-8",  "corvana-release-journal 1\nnew /d/\xc3.wav /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a field too few",   "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav 14 fleeting\nend 1\n", "its line 2 is not understood" },
        { "two spaces",        "corvana-release-journal 1\nnew /d/b_temp.wav  /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a new with an old", "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav /d/b_old.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "an unknown item",   "corvana-release-journal 1\nmove /d/b_temp.wav /d/b.wav 14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a leading zero",    "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav 014 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a sign",            "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav +14 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a number too big",  "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav 18446744073709551616 3500 fleeting\nend 1\n", "its line 2 is not understood" },
        { "a size too big",    "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav 14 9223372036854775808 fleeting\nend 1\n", "its line 2 is not understood" },
        { "no word for the numbers", "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav 14 3500 maybe\nend 1\n", "its line 2 is not understood" },
        { "Windows line ends", "corvana-release-journal 1\r\nend 0\r\n", "it is not a journal of Corvana's" },
    };

    for (const auto& c : cases)
    {
        // A refusal gives no copies at all, so a partly read journal yields no part of a plan.
        const auto reading = ReleaseJournal::read (block (c.text));
        EXPECT_EQ (reading.problem, c.problem) << c.what;
        EXPECT_TRUE (reading.copies.empty()) << c.what;
    }
}

TEST (ReleaseJournal, CopiesBeingWrittenComeBackWithTheTemporaryFilesCreatedSoFar)
{
    // Entries are given destination first, but the lines put the temporary file first; an entry
    // with no temporary file is written as copying with its destination alone and its number left
    // out.
    const std::vector<CopyBeingWritten> copies { { File ("/d/a b.wav"), File ("/d/a b_temp.wav"), 12 },
                                                 { File ("/d/c.wav"), File(), 0 },
                                                 { File ("/e/100%.wav"), File ("/e/100%_temp_2.wav"), std::numeric_limits<uint64>::max() } };
    const auto whole = text (ReleaseJournal::writeCopiesBeingWritten (copies));

    // Spaces and percent signs in names are written as %20 and %25, and the largest uint64 comes
    // through in full.
    ASSERT_EQ (whole, "corvana-release-journal 1\n"
                      "writing /d/a%20b_temp.wav /d/a%20b.wav 12\n"
                      "copying /d/c.wav\n"
                      "writing /e/100%25_temp_2.wav /e/100%25.wav 18446744073709551615\n"
                      "end 3\n");

    const auto reading = ReleaseJournal::read (block (whole));
    EXPECT_EQ (reading.problem, "");
    EXPECT_TRUE (reading.copies.empty());
    ASSERT_EQ (reading.copiesBeingWritten.size(), copies.size());

    for (size_t i = 0; i < copies.size(); ++i)
    {
        EXPECT_EQ (reading.copiesBeingWritten[i].destination, copies[i].destination);
        EXPECT_EQ (reading.copiesBeingWritten[i].temporary, copies[i].temporary);
        EXPECT_EQ (reading.copiesBeingWritten[i].number, copies[i].number);
    }

    // As with plans, every shorter prefix, down to the empty text, must be refused.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_NE (ReleaseJournal::read (block (whole.substr (0, length))).problem, "") << "cut after " << length << " bytes";

    struct Case { const char* what; const char* text; };

    // A journal of one stage only: a plan with copies still being written is no journal Corvana writes.
    const Case cases[] =
    {
        { "a plan after a copy being written", "corvana-release-journal 1\ncopying /d/c.wav\nnew /d/b_temp.wav /d/b.wav 14 3500 fleeting\nend 2\n" },
        { "a copy being written after a plan", "corvana-release-journal 1\nnew /d/b_temp.wav /d/b.wav 14 3500 fleeting\nwriting /d/a_temp.wav /d/a.wav 12\nend 2\n" },
        { "a temporary file without its number", "corvana-release-journal 1\nwriting /d/a_temp.wav /d/a.wav\nend 1\n" },
        { "a number too big", "corvana-release-journal 1\nwriting /d/a_temp.wav /d/a.wav 18446744073709551616\nend 1\n" },
        { "a temporary file without its destination", "corvana-release-journal 1\nwriting /d/a_temp.wav 12\nend 1\n" },
        { "a destination and more", "corvana-release-journal 1\ncopying /d/c.wav /d/c_temp.wav\nend 1\n" },
        { "a relative destination", "corvana-release-journal 1\ncopying c.wav\nend 1\n" },
    };

    for (const auto& c : cases)
    {
        const auto refused = ReleaseJournal::read (block (c.text));
        // Each of these refusals names the offending line, so only the start of the problem is
        // checked, and nothing from either stage may be kept.
        EXPECT_TRUE (refused.problem.startsWith ("its line ")) << c.what << ": " << refused.problem;
        EXPECT_TRUE (refused.copies.empty()) << c.what;
        EXPECT_TRUE (refused.copiesBeingWritten.empty()) << c.what;
    }
}
