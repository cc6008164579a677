/*
 * Checks the metadata a save writes. makeCodingHistory builds one coding-history line from the
 * rate, bits and channels. makeMetadataSet copies the source's values, replaces the coding history
 * and the ISRC, drops the source's RIFF INFO entries and rebuilds the cue points. Cue points use
 * the keys Cue<index>Identifier and Cue<index>Offset, counted by NumCuePoints.
 */
#include "wavwrite/MetadataSet.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using namespace juce;

TEST (MetadataSet, CodingHistoryDescribesTheSource)
{
    // Only one channel gives mono; 2, 3 and 6 channels all give stereo.
    struct Case { int rate; unsigned int bits, channels; const char* line; };

    const Case cases[] =
    {
        { 44100, 24, 2, "A=PCM,F=44100,W=24,M=stereo,T=Quorvex Corvana" },
        { 48000, 16, 1, "A=PCM,F=48000,W=16,M=mono,T=Quorvex Corvana" },
        { 96000, 32, 6, "A=PCM,F=96000,W=32,M=stereo,T=Quorvex Corvana" },
        { 8000,   8, 3, "A=PCM,F=8000,W=8,M=stereo,T=Quorvex Corvana" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (makeCodingHistory (c.rate, c.bits, c.channels), c.line);
}

TEST (MetadataSet, KeepsTheSourceValuesButNoInfoEntry)
{
    StringPairArray source;
    source.set (WavAudioFormat::bwavDescription, "Mix A");
    source.set (WavAudioFormat::bwavCodingHistory, "A=PCM,F=48000\r\n");
    source.set (WavAudioFormat::internationalStandardRecordingCode, "USXYZ9900001");
    source.set (WavAudioFormat::riffInfoSource, "USXYZ9900001");
    source.set (WavAudioFormat::riffInfoArtist, "Band");
    source.set ("ICMT", "comment");
    source.set ("Gain", "-3");              // instrument chunk
    source.set ("NumSampleLoops", "1");     // sampler chunk

    // The new code replaces the source's, and 44100, 24 and 2 replace the source's F=48000
    // history.
    const auto metadata = makeMetadataSet (source, "GBABC2400001", 44100, 24, 2);

    EXPECT_EQ (metadata[WavAudioFormat::bwavDescription], "Mix A");
    EXPECT_EQ (metadata[WavAudioFormat::bwavCodingHistory], "A=PCM,F=44100,W=24,M=stereo,T=Quorvex Corvana");
    EXPECT_EQ (metadata[WavAudioFormat::internationalStandardRecordingCode], "GBABC2400001");
    EXPECT_EQ (metadata["Gain"], "-3");
    EXPECT_EQ (metadata["NumSampleLoops"], "1");

    // In JUCE, riffInfoSource and riffInfoArtist are the INFO keys ISRC and IART, so all three of
    // the source's INFO entries must be gone.
    for (const auto* key : { "ISRC", "IART", "ICMT" })
        EXPECT_FALSE (metadata.containsKey (key)) << key;
}

TEST (MetadataSet, CountsOnlyTheCuePointsTheSourceHolds)
{
    struct Case { const char* declared; int held; const char* expected; };

    // The count kept is the declared count, held between 0 and the number of cues present:
    // 1000000000 with 2 held gives 2, 1 with 3 held gives 1, and -5 gives 0.
    const Case cases[] =
    {
        { "2",          2, "2" },
        { "1000000000", 2, "2" },    // a damaged header
        { "1",          3, "1" },
        { "-5",         1, "0" },
    };

    for (const auto& c : cases)
    {
        StringPairArray source;
        source.set ("NumCuePoints", c.declared);

        for (int i = 0; i < c.held; ++i)
            source.set ("Cue" + String (i) + "Identifier", String (i + 1));

        EXPECT_EQ (makeMetadataSet (source, "GBABC2400001", 44100, 16, 2)["NumCuePoints"], c.expected) << c.declared;
    }
}

TEST (MetadataSet, KeepsTheFirstCuePointOfEachIdentifier)
{
    struct Case { std::vector<int> identifiers, kept; };

    // Each repeat after the first is dropped and the kept cues move down into consecutive slots:
    // 1, 2, 1, 3, 2 keeps 1, 2, 3 in slots 0 to 2.
    const Case cases[] =
    {
        { { 1, 2, 3 },       { 1, 2, 3 } },
        { { 7, 7 },          { 7 } },
        { { 1, 2, 1, 3, 2 }, { 1, 2, 3 } },
        { { 0, 0, 0 },       { 0 } },
    };

    for (const auto& c : cases)
    {
        StringPairArray source;
        source.set ("NumCuePoints", String ((int) c.identifiers.size()));

        for (size_t i = 0; i < c.identifiers.size(); ++i)
        {
            source.set ("Cue" + String ((int) i) + "Identifier", String (c.identifiers[i]));
            // Each offset is 100 times its identifier, so the checks below show that the offset
            // moved with its identifier.
            source.set ("Cue" + String ((int) i) + "Offset", String (100 * c.identifiers[i]));
        }

        const auto metadata = makeMetadataSet (source, "GBABC2400001", 44100, 16, 2);
        ASSERT_EQ (metadata["NumCuePoints"], String ((int) c.kept.size()));

        for (size_t i = 0; i < c.kept.size(); ++i)
        {
            EXPECT_EQ (metadata["Cue" + String ((int) i) + "Identifier"], String (c.kept[i]));
            EXPECT_EQ (metadata["Cue" + String ((int) i) + "Offset"], String (100 * c.kept[i]));
        }

        // Slots past the kept count must be gone, not left over from the source.
        for (auto i = c.kept.size(); i < c.identifiers.size(); ++i)
            EXPECT_FALSE (metadata.containsKey ("Cue" + String ((int) i) + "Identifier")) << i;
    }
}
