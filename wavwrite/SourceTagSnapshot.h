#pragma once

#include <juce_core/juce_core.h>

#include <taglib/infotag.h>

#include <vector>

/** What the tag step carries over from the source: its INFO entries and its ID3v2 frames,
    taken once so that no handle on the source stays open while the copy is written.
*/
struct SourceTagSnapshot
{
    struct Frame
    {
        TagLib::ByteVector id;
        TagLib::ByteVector rendered;   // the whole frame, in the source tag's version
    };

    TagLib::RIFF::Info::FieldListMap infoFields;
    unsigned int id3MajorVersion = 4;
    std::vector<Frame> id3Frames;      // in the source tag's frame-map order
};

/** Reads the source's tags with TagLib; a file TagLib cannot read gives an empty snapshot. */
SourceTagSnapshot takeSourceTagSnapshot (const juce::File& source);
