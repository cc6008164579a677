#include "wavwrite/MetadataSet.h"

#include "common/ApplicationInfo.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <set>

using namespace juce;

namespace
{
    // JUCE's reader stores INFO entries under their four-character identifiers ("ISRC" included).
    bool isInfoKey (const String& key)
    {
        return key.length() == 4 && key.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    }

    /** Drops every cue point whose identifier an earlier one has, closing the gaps; returns how many
        are left. Labels refer to their cue by identifier, so a repeated one is ambiguous, and the
        writer takes each identifier once (its debug build stops at a repeated one).
    */
    int keepFirstCueOfEachIdentifier (StringPairArray& metadata, int numCues)
    {
        constexpr const char* fields[] = { "Identifier", "Order", "ChunkID", "ChunkStart", "BlockStart", "Offset" };
        const auto key = [] (int index, const char* field)    { return "Cue" + String (index) + field; };

        std::set<uint32> identifiers;
        int numKept = 0;

        for (int index = 0; index < numCues; ++index)
        {
            // Compared as the writer reads them.
            if (! identifiers.insert ((uint32) metadata[key (index, "Identifier")].getIntValue()).second)
                continue;

            if (numKept != index)
            {
                for (const auto* field : fields)
                {
                    if (metadata.containsKey (key (index, field)))
                        metadata.set (key (numKept, field), metadata[key (index, field)]);
                    else
                        metadata.remove (StringRef (key (numKept, field)));
                }
            }

            ++numKept;
        }

        for (int index = numKept; index < numCues; ++index)
            for (const auto* field : fields)
                metadata.remove (StringRef (key (index, field)));

        return numKept;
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

        metadata.set ("NumCuePoints", String (keepFirstCueOfEachIdentifier (metadata, numFound)));
    }

    // The writer's axml takes this key first, so the source's old code must not survive in it.
    metadata.set (WavAudioFormat::internationalStandardRecordingCode, code);
    metadata.set (WavAudioFormat::bwavCodingHistory, makeCodingHistory (sampleRate, bitsPerSample, numChannels));
    return metadata;
}
