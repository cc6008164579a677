/*
 * Checks WavFileOpening::open, which returns an outcome, an ISRC string and a reader that must be
 * non-null exactly when the outcome is opened. Table-driven tests write each byte layout into a
 * temporary folder, open it, and compare the outcome, the code and the reader's frame count. The
 * cases cover file names and kinds, where the code may sit in axml text and where it is ignored,
 * the code JUCE's own writer stores, and damaged headers and chunk sizes, where a file must either
 * be refused or be read only as far as its bytes go.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"
#include "wavfile/WavFileOpening.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

namespace
{
    using Outcome = WavFileOpening::Outcome;

    // Turns an outcome into its name so that EXPECT_STREQ prints readable names on a mismatch; "?"
    // is returned only for a value outside the four listed.
    const char* describe (Outcome outcome)
    {
        switch (outcome)
        {
            case Outcome::opened:       return "opened";
            case Outcome::notAFile:     return "notAFile";
            case Outcome::notWavName:   return "notWavName";
            case Outcome::unreadable:   return "unreadable";
        }

        return "?";
    }

    // Copies the block's bytes, embedded zeros included, into a std::string so that cases can
    // splice headers with substr and data().
    std::string bytesOf (const MemoryBlock& block)
    {
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }
}

TEST (WavFileOpening, NamesAndContents)
{
    // Each case pairs a file name and its bytes with the expected outcome and the code open should
    // report; an empty code means none was found.
    struct Case { const char* name; MemoryBlock bytes; Outcome outcome; const char* isrc; };

    // The table sets these rules. The .wav extension is matched in any letter case and must end
    // the name. A wrong name is refused even with valid bytes and a code, as y.wav.bak shows. A
    // .wav name with non-WAV or empty bytes is unreadable. The code follows an ISRC: prefix in any
    // case, even after other text as in urn:ISRC:, and is kept verbatim, with hyphens and a
    // leading space. A missing prefix, an empty code or another XML layout gives none. INFO and
    // ID3 entries never supply the code, and axml after data is still read.
    const Case cases[] =
    {
        { "Take.WAV",      wavWith ({ axmlChunk ("ISRC:GBABC2400001") }),            Outcome::opened,     "GBABC2400001" },
        { "take.wav",      wavWith ({}),                                             Outcome::opened,     "" },
        { "y.wav.bak",     wavWith ({ axmlChunk ("ISRC:GBABC2400001") }),            Outcome::notWavName, "" },
        { "y.wave",        wavWith ({}),                                             Outcome::notWavName, "" },
        { "wav",           wavWith ({}),                                             Outcome::notWavName, "" },
        { "x.wav",         MemoryBlock ("this is not a wav file", 22),               Outcome::unreadable, "" },
        { "empty.wav",     MemoryBlock(),                                            Outcome::unreadable, "" },
        { "lower.wav",     wavWith ({ axmlChunk ("isrc:GBABC2400001") }),            Outcome::opened,     "GBABC2400001" },
        { "hyphens.wav",   wavWith ({ axmlChunk ("ISRC:GB-ABC-24-00001") }),         Outcome::opened,     "GB-ABC-24-00001" },
        { "spaces.wav",    wavWith ({ axmlChunk ("ISRC: GBABC2400001") }),           Outcome::opened,     " GBABC2400001" },
        { "prefix.wav",    wavWith ({ axmlChunk ("urn:ISRC:GBABC2400001") }),        Outcome::opened,     "GBABC2400001" },
        { "noprefix.wav",  wavWith ({ axmlChunk ("GBABC2400001") }),                 Outcome::opened,     "" },
        { "nocode.wav",    wavWith ({ axmlChunk ("ISRC:") }),                        Outcome::opened,     "" },
        { "otherxml.wav",  wavWith ({ chunk ("axml", "<root><dc:identifier>ISRC:GBABC2400001</dc:identifier></root>") }),
                                                                                      Outcome::opened,     "" },
        { "info.wav",      wavWith ({ infoList ({ { "INAM", "Song" }, { "ISRC", "GBABC2400001" } }) }),
                                                                                      Outcome::opened,     "" },
        { "id3.wav",       riff ({ fmtChunk(), dataChunk(), id3Chunk ({ { "TSRC", "GBABC2400001" } }) }),
                                                                                      Outcome::opened,     "" },
        // The INFO entry, read after the axml chunk, takes JUCE's "ISRC" key but not the axml code.
        { "both.wav",      wavWith ({ axmlChunk ("ISRC:GBABC2400001"), infoList ({ { "ISRC", "USXYZ9900009" } }) }),
                                                                                      Outcome::opened,     "GBABC2400001" },
        { "after.wav",     riff ({ fmtChunk(), dataChunk(), axmlChunk ("ISRC:GBABC2400001") }),
                                                                                      Outcome::opened,     "GBABC2400001" },
    };

    ScopedTempFolder folder;

    for (const auto& c : cases)
    {
        // All cases share one folder, each under its own name, so no case reads a file written for
        // another.
        const auto file = write (folder.getChildFile (c.name), c.bytes);
        const auto opening = WavFileOpening::open (file);

        // Outcomes are compared as strings and each failure is tagged with the case's name, since
        // one test covers the whole table.
        EXPECT_STREQ (describe (opening.outcome), describe (c.outcome)) << c.name;
        EXPECT_EQ (opening.isrc, c.isrc) << c.name;
        // Every refusal must leave the reader null, and every opened file must come with one.
        EXPECT_EQ (opening.reader != nullptr, c.outcome == Outcome::opened) << c.name;
    }
}

// folder.wav is a directory with a .wav name, and File() has no path at all; both give notAFile,
// so the check for a real file comes before the name check and before any reading.
TEST (WavFileOpening, MissingFilesAndFoldersAreNotFiles)
{
    ScopedTempFolder folder;
    folder.getChildFile ("folder.wav").createDirectory();

    EXPECT_EQ (WavFileOpening::open (folder.getChildFile ("missing.wav")).outcome, Outcome::notAFile);
    EXPECT_EQ (WavFileOpening::open (folder.getChildFile ("folder.wav")).outcome, Outcome::notAFile);
    EXPECT_EQ (WavFileOpening::open (File()).outcome, Outcome::notAFile);
}

// The code and the INFO source are written through JUCE's own writer with different values, so the
// test can tell which of the two stored entries open reports.
TEST (WavFileOpening, ReadsTheCodeJucesWriterStores)
{
    ScopedTempFolder folder;
    StringPairArray metadata;
    metadata.set (WavAudioFormat::internationalStandardRecordingCode, "GBABC2400001");
    metadata.set (WavAudioFormat::riffInfoSource, "USXYZ9900009");   // the INFO entry, written after axml

    const auto opening = WavFileOpening::open (writeWithJuce (folder.getChildFile ("juce.wav"), metadata));

    ASSERT_EQ (opening.outcome, Outcome::opened);
    EXPECT_EQ (opening.isrc, "GBABC2400001");
    EXPECT_EQ (opening.reader->lengthInSamples, 1000);
    // INFO is read with TagLib only: JUCE's reader never sees the list, so its "ISRC" key holds the axml code.
    EXPECT_EQ (opening.reader->metadataValues[WavAudioFormat::riffInfoSource], "GBABC2400001");
}

// The reader outlives open, so it must still read from the file afterwards; a successful 100-frame
// read with non-zero magnitude shows that real audio came back rather than zeros.
TEST (WavFileOpening, TheReaderKeepsTheFileOpen)
{
    ScopedTempFolder folder;
    const auto file = write (folder.getChildFile ("a.wav"), wavWith ({}));
    auto opening = WavFileOpening::open (file);
    ASSERT_NE (opening.reader, nullptr);

    AudioBuffer<float> buffer (2, 100);
    EXPECT_TRUE (opening.reader->read (&buffer, 0, 100, 0, true, true));
    EXPECT_NE (buffer.getMagnitude (0, 100), 0.0f);
}

// Builds damaged layouts byte by byte and states for each whether open refuses it or which frame
// count the reader reports. A bad form, a cut fmt, zero or unsupported format values, too many
// channels or a second fmt refuse the file. A size running past the end is tolerated for data and
// for the last chunk, but a chunk before data that claims more than the file holds refuses it.
// Damaged metadata chunks after a valid header are skipped, and the audio still opens.
TEST (WavFileOpening, DamagedFilesAreRefusedOrReadAsFarAsTheyGo)
{
    // 400 bytes of 16-bit stereo audio: 100 frames.
    const auto wav = bytesOf (wavWith ({}));
    // The RIFF form takes 12 bytes and the fmt header 8 more, so the 24-byte cut below keeps only
    // 4 bytes of the fmt body.
    const auto header = bytesOf (riff ({ fmtChunk() }));
    // 400 bytes of audio for the RF64 cases, the same amount the plain file holds, so those cases
    // also expect 100 frames.
    const auto audio = MemoryBlock (400);
    constexpr auto unreadable = Outcome::unreadable;
    constexpr auto opened = Outcome::opened;

    // frames is checked only when a reader comes back; refused cases list 0.
    struct Case { const char* what; MemoryBlock bytes; Outcome outcome; int64 frames; };

    // Frame counts follow the bytes actually present. Data cut short keeps 400 - 150 = 250 bytes,
    // which at 4 bytes per frame rounds down to 62. The 2 and 4 GiB data claims hold 40 bytes, so
    // 10 frames. The 303 bytes of 24-bit mono give 101 frames. 128 channels give 2 frames from 512
    // bytes, while 129 channels with 516 bytes, also 2 frames' worth, are refused for the channel
    // count alone. A ds64 size of 2^62 is clamped to the 400 bytes present, but all ones refuses
    // the file.
    const Case cases[] =
    {
        { "RIFF only",                 MemoryBlock ("RIFF", 4),                                                      unreadable, 0 },
        { "RIFF and WAVE",             riff ({}),                                                                    unreadable, 0 },
        { "fmt cut short",             MemoryBlock (header.data(), 24),                                              unreadable, 0 },
        { "no data chunk",             riff ({ fmtChunk() }),                                                        opened,     0 },
        { "data cut short",            MemoryBlock (wav.data(), wav.size() - 150),                                   opened,     62 },
        { "data claims 2 GiB",         riff ({ fmtChunk(), chunkWithSize ("data", MemoryBlock (40), 0x7ffffff0) }),  opened,     10 },
        { "data claims 4 GiB",         riff ({ fmtChunk(), chunkWithSize ("data", MemoryBlock (40), 0xffffffff) }),  opened,     10 },
        { "RIFF size too small",       MemoryBlock (("RIFF\x04\0\0\0" + wav.substr (8)).data(), wav.size()),       unreadable, 0 },
        { "zero channels",             riff ({ fmtChunk (0), dataChunk() }),                                         unreadable, 0 },
        { "zero sample rate",          riff ({ fmtChunk (2, 0), dataChunk() }),                                      unreadable, 0 },
        { "zero bits",                 riff ({ fmtChunk (2, 44100, 0), dataChunk() }),                               unreadable, 0 },
        { "64-bit float",              riff ({ fmtChunk (2, 44100, 64, 3), dataChunk() }),                           unreadable, 0 },
        { "unknown format tag",        riff ({ fmtChunk (2, 44100, 16, 0x55), dataChunk() }),                        unreadable, 0 },
        { "bext claims 2 GiB",         riff ({ fmtChunk(), chunkWithSize ("bext", MemoryBlock (100), 0x7ffffff0), dataChunk() }), unreadable, 0 },
        { "bext claims 4 GiB",         riff ({ fmtChunk(), chunkWithSize ("bext", MemoryBlock (100), 0xfffffff0), dataChunk() }), unreadable, 0 },
        { "axml claims 4 GiB",         riff ({ fmtChunk(), chunkWithSize ("axml", MemoryBlock (100), 0xfffffff0), dataChunk() }), unreadable, 0 },
        { "smpl claims 4 GiB",         riff ({ fmtChunk(), chunkWithSize ("smpl", MemoryBlock (60), 0xfffffff0), dataChunk() }),  unreadable, 0 },
        { "cue claims 4 GiB",          riff ({ fmtChunk(), chunkWithSize ("cue ", MemoryBlock (8), 0xfffffff0), dataChunk() }),   unreadable, 0 },
        { "LIST claims 4 GiB",         riff ({ fmtChunk(), chunkWithSize ("LIST", MemoryBlock ("INFO", 4), 0xfffffff0), dataChunk() }), unreadable, 0 },
        { "last chunk cut short",      riff ({ fmtChunk(), dataChunk(), chunkWithSize ("LIST", MemoryBlock ("INFO", 4), 40) }),    opened,     100 },
        { "last chunk claims 4 GiB",   riff ({ fmtChunk(), dataChunk(), chunkWithSize ("LIST", MemoryBlock ("adtl", 4), 0xfffffff0) }), opened, 100 },
        { "data without its pad byte", riff ({ fmtChunk (1, 44100, 24), MemoryBlock (chunk ("data", MemoryBlock (303)).getData(), 8 + 303),
                                               infoList ({ { "INAM", "Take" } }) }),                                 opened,     101 },
        { "bext too short",            wavWith ({ chunk ("bext", "short") }),                                        opened,     100 },
        { "axml not XML",              wavWith ({ chunk ("axml", "<ebucore:ebuCoreMain><") }),                       opened,     100 },
        { "smpl with absurd loops",    wavWith ({ chunk ("smpl", std::string (28, '\0') + std::string ("\xff\xff\xff\x7f\0\0\0\0", 8)) }), opened, 100 },
        { "cue with absurd count",     wavWith ({ chunk ("cue ", std::string ("\xff\xff\xff\x7f", 4)) }),          opened,     100 },
        { "INFO entry claims 4 GiB",   wavWith ({ chunk ("LIST", std::string ("INFOINAM\xf0\xff\xff\xff" "abc", 15)) }), opened, 100 },
        { "INFO odd entry",            wavWith ({ infoList ({ { "INAM", "odd" }, { "ISRC", "GBABC2400001" } }) }),  opened,     100 },
        { "adtl claims 4 GiB",         wavWith ({ chunk ("LIST", std::string ("adtllabl\xf0\xff\xff\xff" "abcd", 16)) }), opened, 100 },
        { "adtl ltxt too short",       wavWith ({ chunk ("LIST", std::string ("adtlltxt\x04\0\0\0" "abcd", 16)) }), opened,  100 },
        { "acid too short",            wavWith ({ chunk ("acid", "ab") }),                                           opened,     100 },
        { "inst too short",            wavWith ({ chunk ("inst", "ab") }),                                           opened,     100 },
        { "ID3 garbage",               riff ({ fmtChunk(), dataChunk(), chunk ("ID3 ", std::string ("ID3\4\0\0\x7f\x7f\x7f\x7fgarbage", 17)) }), opened, 100 },
        { "extensible, 128 channels",  riff ({ extensibleFmtChunk (128), dataChunk (512) }),                        opened,     2 },
        { "extensible, 129 channels",  riff ({ extensibleFmtChunk (129), dataChunk (516) }),                        unreadable, 0 },
        { "extensible fmt after one",  riff ({ fmtChunk(), extensibleFmtChunk (2000), dataChunk() }),               unreadable, 0 },
        { "extensible fmt after a chunk without its pad byte",
          riff ({ fmtChunk(), MemoryBlock (chunk ("junk", MemoryBlock (33)).getData(), 8 + 33), extensibleFmtChunk (2000), dataChunk() }),
          unreadable, 0 },
        { "RF64",                      rf64 ({ fmtChunk(), chunkWithSize ("data", audio, 0xffffffff) }, 480, 400),   opened,     100 },
        { "RF64 without ds64",         MemoryBlock (("RF64\xff\xff\xff\xff" + wav.substr (8)).data(), wav.size()), unreadable, 0 },
        { "RF64 ds64 claims 2^62",     rf64 ({ fmtChunk(), chunkWithSize ("data", audio, 0xffffffff) }, 1ull << 62, 1ull << 62), opened, 100 },
        { "RF64 ds64 claims 2^64 - 1", rf64 ({ fmtChunk(), chunkWithSize ("data", audio, 0xffffffff) }, ~0ull, ~0ull), unreadable, 0 },
    };

    ScopedTempFolder folder;

    for (const auto& c : cases)
    {
        // Every case is written to the same file name and opened right away.
        const auto opening = WavFileOpening::open (write (folder.getChildFile ("damaged.wav"), c.bytes));

        EXPECT_STREQ (describe (opening.outcome), describe (c.outcome)) << c.what;

        if (opening.reader != nullptr)
        {
            EXPECT_EQ (opening.reader->lengthInSamples, c.frames) << c.what;

            // Asking for 4096 frames, far more than any case holds, checks that reading past the
            // end of a cut or clamped file still succeeds.
            AudioBuffer<float> buffer ((int) opening.reader->numChannels, 4096);
            EXPECT_TRUE (opening.reader->read (&buffer, 0, 4096, 0, true, true)) << c.what;
        }
    }
}

// An odd-length data chunk written without its pad byte puts the following LIST chunk one byte
// earlier than RIFF would place it; the reader must find the chunk where it actually starts.
TEST (WavFileOpening, ChunksAfterAMissingPadByteAreReadWhereTheyAre)
{
    const auto labels = chunk ("LIST", std::string ("adtllabl\x0a\0\0\0\x01\0\0\0Intro\0", 22));
    const auto oddData = chunk ("data", MemoryBlock (303));
    // Dropping the last byte of oddData removes its pad byte, so 303 bytes of 24-bit mono audio,
    // which is 101 frames at 3 bytes each, are followed directly by the labels.
    const auto file = riff ({ fmtChunk (1, 44100, 24), MemoryBlock (oddData.getData(), oddData.getSize() - 1), labels });

    ScopedTempFolder folder;
    const auto opening = WavFileOpening::open (write (folder.getChildFile ("no pad.wav"), file));

    ASSERT_NE (opening.reader, nullptr);
    EXPECT_EQ (opening.reader->lengthInSamples, 101);
    // The label text reaching the reader's metadata shows that the adtl list was parsed at its
    // real offset.
    EXPECT_EQ (opening.reader->metadataValues["CueLabel0Text"], "Intro");
}
