/*
 * Reports, one phrase each, the places in a walked chunk list where readers could disagree. The
 * chunks are taken in file order, and each kind that should occur once is counted in a map, so
 * every occurrence after the first is reported. Each LIST has its type read from the stream, and
 * INFO lists are walked again to count their ISRC entries. The first failed read ends the list at
 * once, because the stream may not be read again.
 */
#include "wavfile/ChunkAmbiguities.h"

#include <map>

using namespace juce;

namespace
{
    String atByte (int64 offset)
    {
        return " at byte " + String (offset);
    }

    String quoted (const std::string& id)
    {
        return "\"" + String (id) + "\"";
    }

    /** "a second" for the second of a kind, "another" for each after it. */
    String describeRepeat (int occurrence)
    {
        return occurrence == 2 ? "a second" : "another";
    }

    enum class ListType { info, other, unreadable };

    ListType readListType (const RiffChunk& chunk, int64 fileLength, InputStream& stream)
    {
        // A LIST too small to hold its type, or whose type would lie past the end of the file,
        // counts as another list. No read is tried, so a short file never turns into a read
        // failure here.
        if (chunk.size < 4 || chunk.dataOffset() + 4 > fileLength)
            return ListType::other;

        char type[4];

        if (! stream.setPosition (chunk.dataOffset()) || stream.read (type, 4) != 4)
            return ListType::unreadable;

        return memcmp (type, "INFO", 4) == 0 ? ListType::info : ListType::other;
    }

    bool isId3Chunk (const RiffChunk& chunk)
    {
        return chunk.id == "id3 " || chunk.id == "ID3 ";
    }

    /** The kind of which a file is to hold one chunk at most, or empty for others: both spellings
        of the ID3 chunk are one kind, as readers take either.
    */
    String getSingleKind (const RiffChunk& chunk, bool isInfoList)
    {
        if (isInfoList)
            return "LIST INFO";

        if (isId3Chunk (chunk))
            return "ID3";

        // Any other identifier gives an empty kind, which the caller takes as a chunk that may
        // repeat freely.
        return chunk.id == "fmt " || chunk.id == "data" || chunk.id == "axml" ? String (chunk.id) : String();
    }

    String describeChunk (const RiffChunk& chunk, bool isInfoList)
    {
        if (isInfoList)
            return "LIST INFO chunk";

        return isId3Chunk (chunk) ? "ID3 chunk (" + quoted (chunk.id) + ")" : quoted (chunk.id) + " chunk";
    }

    /** The "ISRC" entries after the first in an INFO list; false when a read failed. */
    bool findRepeatedIsrcs (const RiffChunk& list, int64 fileLength, InputStream& stream, StringArray& found)
    {
        std::vector<RiffChunk> entries;

        // The entries start after the four type bytes and stop at the list's end or the file's
        // end, whichever comes first. For example, three ISRC entries give "a second INFO ISRC"
        // and then "another INFO ISRC", each with its header offset.
        if (! readSubChunks (stream, list.dataOffset() + 4, jmin (fileLength, list.dataOffset() + (int64) list.size), entries))
            return false;

        int isrcs = 0;

        for (const auto& entry : entries)
            if (entry.id == "ISRC" && ++isrcs > 1)
                found.add (describeRepeat (isrcs) + " INFO ISRC" + atByte (entry.headerOffset));

        return true;
    }
}

StringArray findChunkAmbiguities (const RiffChunkList& chunks, InputStream& stream)
{
    StringArray found;

    if (! chunks.isWave || chunks.readFailed)
        return found;

    std::map<String, int> occurrences;

    for (const auto& chunk : chunks.chunks)
    {
        // A chunk past the RIFF size is reported on its own. It is neither counted towards repeats
        // nor, if it is a LIST, read.
        if (! chunks.isWithinRiff (chunk))
        {
            found.add ("a " + quoted (chunk.id) + " chunk beyond the RIFF size" + atByte (chunk.headerOffset));
            continue;
        }

        const auto listType = chunk.id == "LIST" ? readListType (chunk, chunks.fileLength, stream) : ListType::other;
        const auto isInfoList = listType == ListType::info;

        // The count is per kind, not per identifier, so an "id3 " chunk followed by an "ID3 "
        // chunk is reported as a second ID3 chunk.
        if (const auto kind = getSingleKind (chunk, isInfoList); kind.isNotEmpty())
            if (const auto occurrence = ++occurrences[kind]; occurrence > 1)
                found.add (describeRepeat (occurrence) + " " + describeChunk (chunk, isInfoList) + atByte (chunk.headerOffset));

        // A stream whose read failed must not be read again.
        if (listType == ListType::unreadable || (isInfoList && ! findRepeatedIsrcs (chunk, chunks.fileLength, stream, found)))
        {
            found.add ("the file cannot be read to its end");
            return found;
        }
    }

    // The walk keeps this chunk apart from the list, so the loop above never saw it. The byte
    // count quoted is what lies after its header.
    if (const auto& cut = chunks.cutShortChunk)
        found.add ("the " + quoted (cut->id) + " chunk" + atByte (cut->headerOffset) + " is cut short: it claims "
                   + String (cut->size) + " bytes, the file holds " + String (chunks.fileLength - cut->dataOffset()));

    return found;
}
