/*
 * Writes small WAV files in several layouts and checks what TrackSummary::read reports: format
 * text with length, the current code, the track number and any problem. Each case's writer returns
 * the file it made. The same name is reused, so each read sees only its own file.
 */
#include "release/TrackSummary.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavFixtures.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace WavFixtures;

TEST (TrackSummary, FormatCodeAndTrackNumber)
{
    ScopedTempFolder folder;

    struct Case { const char* what; std::function<File (const File&)> write; const char* format; const char* code; int track; };

    // Lengths follow from the byte counts. 48000 × 6 × 3 is three seconds of 24-bit stereo. 44100
    // × 2 × 61 is 61 seconds of 16-bit mono, shown as 1:01.
    const Case cases[] =
    {
        { "24-bit 48 kHz stereo with a code and INFO ITRK",
          [] (const File& f) { return writeWav (f, 2, 48000, 24, noise (48000 * 6 * 3), { axmlChunk ("ISRC:GBABC2400001"),
                                                                                           infoList ({ { "ITRK", "7" } }) }); },
          "24-bit 48 kHz stereo, 0:03", "GBABC2400001", 7 },
        { "16-bit 44.1 kHz mono with ID3 TRCK n/total",
          [] (const File& f) { return writeWav (f, 1, 44100, 16, noise (44100 * 2 * 61), { id3Chunk ({ { "TRCK", "3/12" } }) }); },
          "16-bit 44.1 kHz mono, 1:01", "", 3 },
        { "RF64 with INFO ITRK after its audio",
          [] (const File& f)
          {
              // Two seconds of 24-bit stereo audio.
              const auto audio = noise (48000 * 6 * 2);
              auto whole = rf64 ({ fmtChunk (2, 48000, 24), chunkWithSize ("data", audio, 0xffffffff), infoList ({ { "ITRK", "5" } }) },
                                 0, audio.getSize());
              const auto riffSize = (uint64) whole.getSize() - 8;
              // The RIFF size was passed as 0, so it is written into the ds64 field at offset 20
              // once the whole file's size is known.
              whole.copyFrom (&riffSize, 20, 8);
              return write (f, whole);
          },
          "24-bit 48 kHz stereo, 0:02", "", 5 },
        { "ID3 TRCK past the pad byte its writer left out",
          [] (const File& f)
          {
              auto noPad = riff ({ fmtChunk (1, 44100, 8), chunk ("data", "abc") });
              // The three-byte data chunk ends in a pad byte. Removing it puts the ID3 chunk right
              // after the odd audio, so the reader must not insist on the pad.
              noPad.removeSection (noPad.getSize() - 1, 1);
              const auto tag = id3Chunk ({ { "TRCK", "9/10" } });
              noPad.append (tag.getData(), tag.getSize());
              const auto riffSize = (uint32) noPad.getSize() - 8;
              // The 32-bit RIFF size at offset 4 is fixed to match the shortened file.
              noPad.copyFrom (&riffSize, 4, 4);
              return write (f, noPad);
          },
          "8-bit 44.1 kHz mono, 0:00", "", 9 },
        { "32-bit float 96 kHz, 6 channels, no tags",
          [] (const File& f) { return writeWav (f, 6, 96000, 32, noise (4 * 6 * 960), {}, 3); },
          "32-bit float 96 kHz 6 channels, 0:00", "", 0 },
    };

    for (const auto& c : cases)
    {
        const auto summary = TrackSummary::read (c.write (folder.getChildFile ("track.wav")));
        EXPECT_EQ (summary.problem, "") << c.what;
        EXPECT_EQ (summary.formatText, c.format) << c.what;
        EXPECT_EQ (summary.currentCode, c.code) << c.what;
        EXPECT_EQ (summary.trackNumber, c.track) << c.what;
    }

    EXPECT_EQ (TrackSummary::read (folder.getChildFile ("missing.wav")).problem, "Error opening file: missing.wav.");
    // The name is judged before the file is opened: song.mp3 does not exist, yet the problem
    // reported is its name.
    EXPECT_EQ (TrackSummary::read (folder.getChildFile ("song.mp3")).problem, "Not a .wav file name: song.mp3.");
}
