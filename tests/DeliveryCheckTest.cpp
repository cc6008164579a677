/*
 * Tests for the delivery checks. DeliveredFileCheck::check is run on single WAVE files assembled
 * chunk by chunk with WavFixtures, carrying a code in up to three places: axml, INFO ISRC and ID3
 * TSRC. findAudioDifference is run on a source and its tagged copy, and DeliveryCheck::run on sets
 * of files with or without manifest rows. Each case writes its bytes into a ScopedTempFolder,
 * reads them back and compares the failure texts exactly and in order. Byte offsets in the
 * expected texts are computed from the chunk sizes rather than written out. The run tests also
 * check the passed and failed counts and that a progress callback returning false stops the run.
 */
#include "release/AudioComparison.h"
#include "release/DeliveryCheck.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavwrite/WriteTaggedCopy.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    /** The code of each place, in the order axml, INFO ISRC, ID3 TSRC; an empty text leaves the place out. */
    struct Places
    {
        // An empty string leaves that place's chunk out of the file altogether.
        std::string axml, info, id3;
    };

    std::vector<MemoryBlock> tagChunks (const Places& places)
    {
        // Chunks follow the fixed order axml, INFO, ID3 for whichever places are set.
        std::vector<MemoryBlock> chunks;

        if (! places.axml.empty())
            chunks.push_back (axmlChunk ("ISRC:" + places.axml));

        if (! places.info.empty())
            chunks.push_back (infoList ({ { "ISRC", places.info } }));

        if (! places.id3.empty())
            chunks.push_back (id3Chunk ({ { "TSRC", places.id3 } }));

        return chunks;
    }

    MemoryBlock taggedWav (const Places& places)
    {
        auto chunks = tagChunks (places);
        // fmt and data come first, so with allThree the chunk indexes are 0 fmt, 1 data, 2 axml, 3
        // INFO and 4 ID3. The offset placeholders in the second test rely on this.
        chunks.insert (chunks.begin(), { fmtChunk(), dataChunk() });
        return riff (chunks);
    }

    // The same valid code in all three places: the baseline that passes with no failures.
    const Places allThree { "GBABC2400001", "GBABC2400001", "GBABC2400001" };

    // lineNumber 0 stands for a row with no manifest line, as from the album window, and a
    // non-empty problem marks an unusable row. A row with a source and no destination is a CUE
    // track matched by file name.
    ReleaseRow row (const File& source, const char* code, const File& destination, int line, const char* problem = "")
    {
        ReleaseRow r;
        r.source = source;
        r.code = code;
        r.destination = destination;
        r.lineNumber = line;
        r.problem = problem;
        return r;
    }

    /** Changes one byte of the audio of a file written as a plain RIFF file. */
    void changeAudioByte (const File& file, int64 byteInData)
    {
        const auto chunks = listChunks (file);
        const auto* data = findChunk (chunks, "data");
        // An ASSERT in this void helper returns only from the helper, not from the calling test.
        ASSERT_NE (data, nullptr);
        FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        // offset is the chunk's start, and 8 skips its id and size to reach the audio byte.
        // setPosition is needed because the stream starts at the end of the file.
        out.setPosition (data->offset + 8 + byteInData);
        // The original byte comes from the chunk as listed before writing. XOR with 0x5a always
        // changes it, so exactly one byte differs.
        out.writeByte ((char) (static_cast<const char*> (data->data.getData())[byteInData] ^ 0x5a));
    }
}

TEST (DeliveredFileCheck, NamesEachPlaceThatIsMissingDiffersOrHoldsAnInvalidCode)
{
    // What each file's failures read, in order; none for a file that passes.
    struct Case { const char* what; MemoryBlock bytes; std::vector<String> failures; const char* code; bool warns = false; };

    auto withJunkAfter = taggedWav (allThree);
    // The RIFF size still covers only the original bytes. If the tagged file were 300 bytes, the
    // failure would read "says 300 bytes, the file holds 304".
    withJunkAfter.append ("junk", 4);
    // An odd-sized data chunk whose writer left out the pad byte before the tags.
    auto noPad = riff ({ fmtChunk (1, 44100, 8), chunk ("data", "abc") });
    // The data chunk is odd-sized and last, so its pad byte is the final byte of the block.
    // Removing it lets the tags start at an odd offset.
    noPad.removeSection (noPad.getSize() - 1, 1);

    for (const auto& tag : tagChunks (allThree))
        noPad.append (tag.getData(), tag.getSize());

    const auto riffSize = (uint32) noPad.getSize() - 8;
    // The RIFF size at byte 4 is rewritten as the new total minus 8, so only the missing pad is
    // wrong. It must give a warning and no failure.
    noPad.copyFrom (&riffSize, 4, 4);

    // The code is still reported from the places that hold a valid one. It comes from axml when
    // one place differs, and from INFO when INFO is the only place. It is empty only when no place
    // has a code or the file is not WAVE.
    const Case cases[] =
    {
        { "the three places agree",     taggedWav (allThree),                                              {}, "GBABC2400001" },
        { "typed with hyphens in one",  taggedWav ({ "GBABC2400001", "gb-abc-24-00001", "GBABC2400001" }), {}, "GBABC2400001" },
        { "one place missing",          taggedWav ({ "GBABC2400001", "", "GBABC2400001" }),
          { "no code in INFO ISRC" }, "GBABC2400001" },
        { "another tool's one place",   taggedWav ({ "", "GBABC2400001", "" }),
          { "code only in INFO ISRC" }, "GBABC2400001" },
        { "no code at all",             taggedWav ({}),
          { "no code in axml, INFO ISRC or ID3 TSRC" }, "" },
        { "one place differs",          taggedWav ({ "GBABC2400001", "GBABC2400001", "GBABC2400002" }),
          { "ID3 TSRC holds GBABC2400002, axml GBABC2400001" }, "GBABC2400001" },
        { "an invalid code",            taggedWav ({ "GBABC24", "GBABC2400001", "GBABC2400001" }),
          { "invalid code in axml: \"GBABC24\"" }, "GBABC2400001" },
        { "bytes after the RIFF size",  withJunkAfter,
          { "the RIFF size says " + String (withJunkAfter.getSize() - 4) + " bytes, the file holds " + String (withJunkAfter.getSize()) },
          "GBABC2400001" },
        { "a missing pad byte warns",   noPad,                                                             {}, "GBABC2400001", true },
        { "not a WAVE file",            MemoryBlock ("hello", 5),                                          { "not a RIFF or RF64 WAVE file" }, "" },
    };

    for (const auto& c : cases)
    {
        ScopedTempFolder folder;
        const auto file = write (folder.getChildFile ("take.wav"), c.bytes);
        const auto check = DeliveredFileCheck::check (file);

        // Building a StringArray from the vector compares both content and order of the failures.
        EXPECT_EQ (check.failures, StringArray (c.failures.data(), (int) c.failures.size())) << c.what;
        EXPECT_EQ (check.code, c.code) << c.what;
        EXPECT_EQ (check.warnings.isEmpty(), ! c.warns) << c.what << ": " << check.warnings.joinIntoString (" ");
    }
}

TEST (DeliveredFileCheck, NamesEveryOccurrenceThatAnotherReaderCouldTakeWithItsOffset)
{
    // The file's chunks in order, of which the last outsideRiff lie beyond the RIFF size and the
    // last cutBytes are missing. In the failures, "{i}" stands for the offset of chunk i ("{i+k}" for
    // k bytes into it), and "{n}" for the end of the chunks, n their count.
    struct Case
    {
        // outsideRiff counts the final chunks left beyond the RIFF size, and cutBytes how many
        // bytes are removed from the end of the file.
        const char* what;
        std::vector<MemoryBlock> chunks;
        std::vector<String> failures;
        const char* code = "GBABC2400001";
        int outsideRiff = 0;
        int cutBytes = 0;
    };

    const auto tags = tagChunks (allThree);
    // The result is before, then the three tag chunks, then after. With fmt and data before, the
    // first chunk of after is chunk 5.
    const auto plus = [&tags] (std::vector<MemoryBlock> before, std::vector<MemoryBlock> after = {})
    {
        before.insert (before.end(), tags.begin(), tags.end());
        before.insert (before.end(), after.begin(), after.end());
        return before;
    };
    // An INFO list with a different code, so a reader that took it would get the wrong code.
    const auto other = infoList ({ { "ISRC", "GBXYZ2400009" } });

    // "{3+34}" is 34 bytes into the INFO list, chunk 3, where its second ISRC entry lies. In the
    // cut case, the LIST claims 4 + 60 = 64 bytes and 20 are removed, leaving 44.
    const Case cases[] =
    {
        { "a second INFO list with another code, after the first",
          plus ({ fmtChunk(), dataChunk() }, { other }), { "a second LIST INFO chunk at byte {5}" } },
        { "a second ID3 chunk in the other spelling",
          plus ({ fmtChunk(), dataChunk() }, { chunk ("id3 ", id3Tag ({ { "TSRC", "GBXYZ2400009" } })) }),
          { "a second ID3 chunk (\"id3 \") at byte {5}" } },
        { "three ID3 chunks",
          plus ({ fmtChunk(), dataChunk() }, { chunk ("id3 ", id3Tag ({})), id3Chunk ({}) }),
          { "a second ID3 chunk (\"id3 \") at byte {5}", "another ID3 chunk (\"ID3 \") at byte {6}" } },
        { "an ID3 tag with two TSRC frames",
          { fmtChunk(), dataChunk(), axmlChunk ("ISRC:GBABC2400001"), infoList ({ { "ISRC", "GBABC2400001" } }),
            id3Chunk ({ { "TSRC", "GBABC2400001" }, { "TSRC", "GBXYZ2400009" } }) },
          { "2 ID3 TSRC frames (\"GBABC2400001\", \"GBXYZ2400009\") in the \"ID3 \" chunk at byte {4}" } },
        { "a TSRC frame of two values",
          { fmtChunk(), dataChunk(), axmlChunk ("ISRC:GBABC2400001"), infoList ({ { "ISRC", "GBABC2400001" } }),
            id3Chunk ({ { "TSRC", std::string ("GBABC2400001\0GBXYZ2400009", 25) } }) },
          { "an ID3 TSRC frame of 2 values (\"GBABC2400001\", \"GBXYZ2400009\") in the \"ID3 \" chunk at byte {4}",
            "invalid code in ID3 TSRC: \"GBABC2400001 GBXYZ2400009\"" } },
        { "a second fmt chunk before the real one",
          plus ({ fmtChunk (1, 8000, 8), fmtChunk(), dataChunk() }), { "a second \"fmt \" chunk at byte {1}" } },
        { "a silent data chunk before the real one",
          plus ({ fmtChunk(), chunk ("data", MemoryBlock (4000, true)), dataChunk() }), { "a second \"data\" chunk at byte {2}" } },
        { "a second axml chunk before the one read",
          plus ({ fmtChunk(), dataChunk(), axmlChunk ("ISRC:GBXYZ2400009") }), { "a second \"axml\" chunk at byte {3}" } },
        { "two ISRC entries in one INFO list, the one read last",
          { fmtChunk(), dataChunk(), axmlChunk ("ISRC:GBABC2400001"),
            infoList ({ { "ISRC", "GBXYZ2400009" }, { "ISRC", "GBABC2400001" } }), id3Chunk ({ { "TSRC", "GBABC2400001" } }) },
          { "a second INFO ISRC at byte {3+34}" } },
        { "an INFO list beyond the RIFF size",
          plus ({ fmtChunk(), dataChunk() }, { other }),
          { "the RIFF size says {5} bytes, the file holds {6}", "a \"LIST\" chunk beyond the RIFF size at byte {5}" }, "GBABC2400001", 1 },
        { "a cut-short last chunk",
          plus ({ fmtChunk(), dataChunk() }, { chunk ("LIST", "adtl" + std::string (60, 'x')) }),
          { "the \"LIST\" chunk at byte {5} is cut short: it claims 64 bytes, the file holds 44" }, "GBABC2400001", 0, 20 },
        { "other LIST chunks and an INFO list in lower case count for nothing",
          plus ({ fmtChunk(), chunk ("LIST", std::string ("adtl")), dataChunk(), chunk ("LIST", std::string ("adtl")) },
                { chunk ("LIST", std::string ("info")) }),
          {} },
    };

    for (const auto& c : cases)
    {
        // Chunks start after the 12-byte RIFF header. offsets[i] is the start of chunk i, and
        // offsets[n] is the end of all n chunks.
        std::vector<int64> offsets { 12 };

        for (const auto& block : c.chunks)
            offsets.push_back (offsets.back() + (int64) block.getSize());

        auto bytes = riff (c.chunks);
        // The RIFF size runs to the start of the first chunk left outside, minus the 8 header
        // bytes. With outsideRiff 0 it is the end of all chunks. For chunks of 24, 408 and 20
        // bytes, the offsets are 12, 36, 444 and 464, giving a size of 456.
        const auto riffSize = (uint32) (offsets[c.chunks.size() - (size_t) c.outsideRiff] - 8);
        bytes.copyFrom (&riffSize, 4, 4);
        // The cut comes after the size is written, so the header still claims the chunks in full.
        bytes.setSize (bytes.getSize() - (size_t) c.cutBytes);

        StringArray expected;

        for (auto failure : c.failures)
        {
            // Each pass replaces the first remaining placeholder everywhere it occurs, until no
            // '{' is left.
            for (int start; (start = failure.indexOfChar ('{')) >= 0;)
            {
                const auto field = failure.substring (start + 1, failure.indexOfChar (start, '}'));
                // Without a '+', upToFirstOccurrenceOf keeps the whole field and the empty
                // remainder counts as 0. So "{5}" is offsets[5] and "{3+34}" is offsets[3] + 34.
                const auto offset = offsets[(size_t) field.upToFirstOccurrenceOf ("+", false, false).getIntValue()]
                                  + field.fromFirstOccurrenceOf ("+", false, false).getIntValue();
                failure = failure.replace ("{" + field + "}", String (offset));
            }

            expected.add (failure);
        }

        ScopedTempFolder folder;
        const auto check = DeliveredFileCheck::check (write (folder.getChildFile ("take.wav"), bytes));

        EXPECT_EQ (check.failures, expected) << c.what;
        EXPECT_EQ (check.code, c.code) << c.what;
        // None of these files is meant to warn, so any warning fails the case.
        EXPECT_EQ (check.warnings, StringArray()) << c.what;
    }
}

TEST (DeliveredFileCheck, ReadsRF64AndRefusesItsCutAudio)
{
    ScopedTempFolder folder;
    const auto audio = noise (400);
    auto chunks = tagChunks (allThree);
    // A data size of 0xffffffff in the chunk header is RF64's sign that the real size is in the
    // ds64 chunk.
    chunks.insert (chunks.begin(), { fmtChunk(), chunkWithSize ("data", audio, 0xffffffff) });
    auto whole = rf64 (chunks, 0, 400);
    const auto riffSize = (uint64) whole.getSize() - 8;
    // Byte 20 is the ds64's 64-bit RIFF size, just after the 12-byte header and the ds64's id and
    // size. It is set to the true total minus 8.
    whole.copyFrom (&riffSize, 20, 8);

    const auto sound = DeliveredFileCheck::check (write (folder.getChildFile ("whole.wav"), whole));
    EXPECT_TRUE (sound.isRF64);
    EXPECT_EQ (sound.failures, StringArray()) << sound.failures.joinIntoString ("; ");
    EXPECT_EQ (sound.code, "GBABC2400001");

    // The ds64 claims more audio than the file holds: a transfer cut inside the data.
    const auto dataSize = (uint64) 4000;
    // Byte 28 is the ds64's data size. Claiming 4000 bytes, more than the file holds, must read as
    // audio cut short.
    whole.copyFrom (&dataSize, 28, 8);
    const auto cut = DeliveredFileCheck::check (write (folder.getChildFile ("cut.wav"), whole));
    EXPECT_TRUE (cut.failures.joinIntoString ("; ").contains ("the audio is cut short")) << cut.failures.joinIntoString ("; ");
}

TEST (AudioComparison, FindsTheChangedSampleAndAcceptsTheSavesOwnConversion)
{
    struct Case { const char* what; int bits; int formatTag; int64 changedByte; String difference; };

    // With 2 channels, a 16-bit frame is 4 bytes, so byte 998 lies in frame 998 / 4 = 249. A
    // 32-bit frame is 8 bytes, so byte 16 is frame 2. formatTag 1 is integer PCM and 3 is IEEE
    // float, and a changedByte of -1 leaves the copy as written.
    const Case cases[] =
    {
        { "16-bit, copied byte for byte",     16, 1, -1,  {} },
        { "16-bit, one sample changed",       16, 1, 998, "its audio differs from the source's at frame 249" },
        { "32-bit integer, saved as float",   32, 1, -1,  {} },
        { "32-bit integer, one value changed", 32, 1, 16,  "its audio differs from the source's at frame 2" },
        { "32-bit float, copied byte for byte", 32, 3, -1, {} },
    };

    for (const auto& c : cases)
    {
        ScopedTempFolder folder;
        const auto source = writeWav (folder.getChildFile ("source.wav"), 2, 48000, c.bits, noise (4000), {}, c.formatTag);
        const auto copy = folder.getChildFile ("copy.wav");
        ASSERT_TRUE (writeTaggedCopy (source, copy, "GBABC2400001", UnreplacedCopy::keep).wasOk()) << c.what;

        if (c.changedByte >= 0)
            changeAudioByte (copy, c.changedByte);

        // An empty difference means the copy is accepted, including the 32-bit integer source
        // saved as float.
        EXPECT_EQ (findAudioDifference (source, copy), c.difference) << c.what;
    }
}

TEST (AudioComparison, RefusesAnotherFormatOrLength)
{
    ScopedTempFolder folder;
    const auto source = writeWav (folder.getChildFile ("source.wav"), 2, 44100, 16, noise (4000));

    // The 24-bit file holds 1000 frames, like the source, so the only difference reported is the
    // format. The short file holds 999 frames against the source's 1000.
    EXPECT_EQ (findAudioDifference (source, writeWav (folder.getChildFile ("24.wav"), 2, 44100, 24, noise (6000))),
               "its audio is 24-bit integer, 2 channels at 44100 Hz, the source's 16-bit integer, 2 channels at 44100 Hz");
    EXPECT_EQ (findAudioDifference (source, writeWav (folder.getChildFile ("short.wav"), 2, 44100, 16, noise (3996))),
               "it holds 999 frames of audio, the source 1000");
    // A source that cannot be read is reported by its path rather than compared.
    EXPECT_EQ (findAudioDifference (folder.getChildFile ("none.wav"), source),
               "the source " + folder.getChildFile ("none.wav").getFullPathName() + " cannot be read");
}

TEST (DeliveryCheck, ComparesTheFilesWithEachOtherAndWithTheManifest)
{
    ScopedTempFolder folder;
    const auto fileA = write (folder.getChildFile ("a.wav"), taggedWav (allThree));
    const auto fileB = write (folder.getChildFile ("b.wav"), taggedWav ({ "GBABC2400002", "GBABC2400002", "GBABC2400002" }));
    const auto twin = write (folder.getChildFile ("twin.wav"), taggedWav (allThree));
    Array<File> twins;

    for (const auto* name : { "t1.wav", "t2.wav", "t3.wav" })
        twins.add (write (folder.getChildFile (name), taggedWav (allThree)));

    const auto missing = folder.getChildFile ("missing.wav");
    const auto path = [] (const File& f) { return f.getFullPathName(); };

    // Each entry's name and its failures joined with "; ".
    using Lines = std::vector<std::pair<String, String>>;
    // rows as nullopt means no manifest, so the files are compared only with each other. With rows
    // and no files, the files come from the rows' destinations.
    struct Case { const char* what; Array<File> files; std::optional<std::vector<ReleaseRow>> rows; Lines lines; };

    const Case cases[] =
    {
        { "two files, each its own code", { fileA, fileB }, std::nullopt, { { path (fileA), "" }, { path (fileB), "" } } },
        { "the same code twice, and a file given twice", { fileA, twin, fileA }, std::nullopt,
          { { path (fileA), "the code GBABC2400001 is carried by " + path (twin) + " too" },
            { path (twin), "the code GBABC2400001 is carried by " + path (fileA) + " too" } } },
        { "the same code on three files: each names the two others", { fileA, twin, twins[0] }, std::nullopt,
          { { path (fileA), "the code GBABC2400001 is carried by " + path (twin) + " and " + path (twins[0]) + " too" },
            { path (twin), "the code GBABC2400001 is carried by " + path (fileA) + " and " + path (twins[0]) + " too" },
            { path (twins[0]), "the code GBABC2400001 is carried by " + path (fileA) + " and " + path (twin) + " too" } } },
        { "the same code on five files: each names two others and counts the rest", { fileA, twin, twins[0], twins[1], twins[2] },
          std::nullopt,
          { { path (fileA), "the code GBABC2400001 is carried by " + path (twin) + ", " + path (twins[0]) + " and 2 other files too" },
            { path (twin), "the code GBABC2400001 is carried by " + path (fileA) + ", " + path (twins[0]) + " and 2 other files too" },
            { path (twins[0]), "the code GBABC2400001 is carried by " + path (fileA) + ", " + path (twin) + " and 2 other files too" },
            { path (twins[1]), "the code GBABC2400001 is carried by " + path (fileA) + ", " + path (twin) + " and 2 other files too" },
            { path (twins[2]), "the code GBABC2400001 is carried by " + path (fileA) + ", " + path (twin) + " and 2 other files too" } } },
        { "the manifest's codes, the files from its rows", {},
          std::vector<ReleaseRow> { row ({}, "gb-abc-24-00001", fileA, 2), row ({}, "GBABC2400003", fileB, 3) },
          { { path (fileA), "" }, { path (fileB), "carries GBABC2400002, line 3 of the manifest gives GBABC2400003" } } },
        { "a file the manifest leaves out, a row without its file", { fileA, fileB },
          std::vector<ReleaseRow> { row ({}, "GBABC2400001", fileA, 2), row ({}, "GBABC2400009", missing, 3) },
          { { path (fileA), "" }, { path (fileB), "not in the manifest" },
            { path (missing), "missing; line 3 of the manifest names it" } } },
        { "the album window's rows, which have no lines", { fileA, fileB },
          std::vector<ReleaseRow> { row ({}, "GBABC2400001", fileA, 0), row ({}, "GBABC2400003", fileB, 0),
                                    row ({}, "GBABC2400004", missing, 0) },
          { { path (fileA), "" }, { path (fileB), "carries GBABC2400002, the release gives GBABC2400003" },
            { path (missing), "missing; the release names it" } } },
        { "an unusable row", { fileA },
          std::vector<ReleaseRow> { row ({}, "GBABC2400001", fileA, 2), row ({}, "", {}, 3, "the row has 2 fields.") },
          { { path (fileA), "" }, { "line 3 of the manifest", "line 3 of the manifest: the row has 2 fields" } } },
        { "a CUE sheet's tracks, by their files' names", { fileB },
          std::vector<ReleaseRow> { row (File ("/masters/b.wav"), "GBABC2400002", {}, 4), row (File ("/masters/c.wav"), "GBABC2400003", {}, 7) },
          { { path (fileB), "the source /masters/b.wav cannot be read" },
            { "c.wav", "no file of that name given; line 7 of the manifest names it" } } },
    };

    for (const auto& c : cases)
    {
        const auto delivery = DeliveryCheck::run (c.files, c.rows);
        Lines lines;

        for (const auto& entry : delivery.entries)
            lines.emplace_back (entry.name, entry.check.failures.joinIntoString ("; "));

        EXPECT_EQ (lines, c.lines) << c.what;
        // An entry fails when its failures are non-empty; the passed count must be the remaining
        // entries.
        const auto failed = (int) std::count_if (c.lines.begin(), c.lines.end(), [] (const auto& l) { return l.second.isNotEmpty(); });
        EXPECT_EQ (delivery.countFailed(), failed) << c.what;
        EXPECT_EQ (delivery.countPassed(), (int) c.lines.size() - failed) << c.what;
    }
}

TEST (DeliveryCheck, StopsBeforeTheNextFileWhenToldTo)
{
    ScopedTempFolder folder;
    const auto fileA = write (folder.getChildFile ("a.wav"), taggedWav (allThree));
    const auto fileB = write (folder.getChildFile ("b.wav"), taggedWav ({ "GBABC2400002", "GBABC2400002", "GBABC2400002" }));
    const std::vector<ReleaseRow> rows { row ({}, "GBABC2400001", fileA, 2), row ({}, "GBABC2400002", fileB, 3) };

    // Told to stop at each of its steps in turn: two files read, then two compared with their rows.
    for (int stopAt = 0; stopAt < 4; ++stopAt)
    {
        std::vector<double> fractions;
        const auto delivery = DeliveryCheck::run ({}, rows, [&] (double fraction)
        {
            fractions.push_back (fraction);
            return (int) fractions.size() <= stopAt;
        });

        EXPECT_TRUE (delivery.stopped) << stopAt;
        EXPECT_EQ (delivery.entries.size(), (size_t) std::min (stopAt, 2)) << stopAt;
        // The fractions must never go backwards, and a stopped run must never report 1.0.
        EXPECT_TRUE (std::is_sorted (fractions.begin(), fractions.end()) && fractions.back() < 1.0) << stopAt;
    }

    int steps = 0;
    // A run that is never told to stop calls back once for each of its four steps, and both files
    // pass.
    const auto whole = DeliveryCheck::run ({}, rows, [&] (double) { ++steps; return true; });
    EXPECT_FALSE (whole.stopped);
    EXPECT_EQ (steps, 4);
    EXPECT_EQ (whole.countPassed(), 2);
}
