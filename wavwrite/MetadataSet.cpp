#include "wavwrite/MetadataSet.h"

#include "common/ApplicationInfo.h"

#include <juce_audio_formats/juce_audio_formats.h>

using namespace juce;

namespace
{
    // JUCE's reader stores INFO entries under their four-character identifiers ("ISRC" included).
    bool isInfoKey (const String& key)
    {
        return key.length() == 4 && key.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    }
}

String makeCodingHistory (int sampleRate, unsigned int bitsPerSample, unsigned int numChannels)
{
    return "A=PCM,F=" + String (sampleRate)
         + ",W=" + String (bitsPerSample)
         + ",M=" + (numChannels == 1 ? "mono" : "stereo")
         + ",T=" + ApplicationInfo::brand + " " + ApplicationInfo::name;
}

StringPairArray makeMetadataSet (const StringPairArray& sourceValues, const String& code,
                                 int sampleRate, unsigned int bitsPerSample, unsigned int numChannels)
{
    StringPairArray metadata;

    for (const auto& key : sourceValues.getAllKeys())
        if (! isInfoKey (key))
            metadata.set (key, sourceValues[key]);

    // A cue chunk may claim more points than it holds, and the writer would make up every missing
    // one (millions, for a damaged header): keep the count to the points the reader found.
    if (metadata.containsKey ("NumCuePoints"))
    {
        int numFound = 0;

        while (numFound < metadata["NumCuePoints"].getIntValue()
                && metadata.containsKey ("Cue" + String (numFound) + "Identifier"))
            ++numFound;

        metadata.set ("NumCuePoints", String (numFound));
    }

    // The writer's axml takes this key first, so the source's old code must not survive in it.
    metadata.set (WavAudioFormat::internationalStandardRecordingCode, code);
    metadata.set (WavAudioFormat::bwavCodingHistory, makeCodingHistory (sampleRate, bitsPerSample, numChannels));
    return metadata;
}
