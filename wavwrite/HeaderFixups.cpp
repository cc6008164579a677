#include "wavwrite/HeaderFixups.h"

#include "wavfile/FileBytes.h"

#include <algorithm>

using namespace juce;

namespace
{
    const std::string badNamespace { "xmlns:dc=\" http://purl.org/dc/elements/1.1/\"" };

    /** Bytes to write over the copy at an offset. */
    struct Rewrite
    {
        int64 offset;
        MemoryBlock bytes;
    };

    /** Drops the space inside the namespace value; the chunk keeps its size with one more zero at the end. */
    bool removeNamespaceSpace (MemoryBlock& axml)
    {
        auto* const begin = static_cast<char*> (axml.getData());
        auto* const end = begin + axml.getSize();
        auto* const found = std::search (begin, end, badNamespace.begin(), badNamespace.end());

        if (found == end)
            return false;

        auto* const space = found + badNamespace.find (' ');
        std::copy (space + 1, end, space);
        end[-1] = 0;
        return true;
    }

    /** Puts the source's bytes of a text back where JUCE wrote its decoding of them, in data from
        textStart, ended by a zero or by roomEnd. Only a text as long as the source's is replaced:
        any other is not the source's text, and no size may change.
    */
    bool restoreText (MemoryBlock& data, int64 textStart, int64 roomEnd, const std::string& sourceText)
    {
        if (textStart > roomEnd || roomEnd > (int64) data.getSize())
            return false;

        auto* const text = static_cast<char*> (data.getData()) + textStart;
        const std::string written (text, std::find (text, text + (roomEnd - textStart), 0));

        if (written.size() != sourceText.size() || written == sourceText)
            return false;

        std::copy (sourceText.begin(), sourceText.end(), text);
        return true;
    }

    /** The labl, note and ltxt texts of an adtl list's data, numbered in the order JUCE reads them. */
    bool restoreListTexts (MemoryBlock& list, const CarriedTexts& sourceTexts)
    {
        struct Kind
        {
            const char* id;
            const std::vector<std::string>& texts;
            int64 textOffset;
            size_t numSeen = 0;
        };

        Kind kinds[] = { { "labl", sourceTexts.labels, 4 }, { "note", sourceTexts.notes, 4 }, { "ltxt", sourceTexts.regions, 20 } };

        MemoryInputStream stream (list, false);
        std::vector<RiffChunk> subChunks;
        readSubChunks (stream, 4, (int64) list.getSize(), subChunks);

        bool changed = false;

        for (const auto& subChunk : subChunks)
        {
            for (auto& kind : kinds)
            {
                if (subChunk.id != kind.id)
                    continue;

                const auto index = kind.numSeen++;
                const auto roomEnd = jmin (subChunk.dataOffset() + (int64) subChunk.size, (int64) list.getSize());

                if (index < kind.texts.size())
                    changed = restoreText (list, subChunk.dataOffset() + kind.textOffset, roomEnd, kind.texts[index]) || changed;
            }
        }

        return changed;
    }
}

Result fixWrittenHeader (const File& copy, const RiffChunkList& chunks, bool sourceHadSamplerChunk,
                         const CarriedTexts& sourceTexts)
{
    std::vector<Rewrite> rewrites;

    // Each chunk to change is read whole and written back with its changes.
    const auto rewriteChunk = [&] (const RiffChunk& chunk, const std::function<bool (MemoryBlock&)>& change)
    {
        MemoryBlock data;

        if (! readFileBytes (copy, chunk.dataOffset(), (size_t) chunk.size, data))
            return false;

        if (change (data))
            rewrites.push_back ({ chunk.dataOffset(), std::move (data) });

        return true;
    };

    if (const auto* axml = chunks.findFirst ("axml"); axml != nullptr && ! rewriteChunk (*axml, removeNamespaceSpace))
        return Result::fail ("cannot read the axml chunk");

    if (const auto* trackInfo = chunks.findFirst ("Trkn");
         trackInfo != nullptr && ! rewriteChunk (*trackInfo, [&] (MemoryBlock& data)
                                                 { return restoreText (data, 0, (int64) data.getSize(), sourceTexts.trackInfo); }))
        return Result::fail ("cannot read the Trkn chunk");

    for (const auto& chunk : chunks.chunks)
        if (chunks.isWithinRiff (chunk) && chunk.id == "LIST"
             && ! rewriteChunk (chunk, [&] (MemoryBlock& list)
                                {
                                    return list.getSize() >= 4 && memcmp (list.getData(), "adtl", 4) == 0
                                        && restoreListTexts (list, sourceTexts);
                                }))
            return Result::fail ("cannot read a LIST chunk");

    if (const auto* bext = chunks.findFirst ("bext"); bext != nullptr && bext->size >= bextTextBytes && ! sourceTexts.bext.empty())
        rewrites.push_back ({ bext->dataOffset(), MemoryBlock (sourceTexts.bext.data(), sourceTexts.bext.size()) });

    if (const auto* sampler = chunks.findFirst ("smpl"); sampler != nullptr && ! sourceHadSamplerChunk)
    {
        rewrites.push_back ({ sampler->headerOffset, MemoryBlock ("JUNK", 4) });
        rewrites.push_back ({ sampler->dataOffset(), MemoryBlock ((size_t) sampler->size, true) });
    }

    // Unbuffered, each write reports its failure in the stream's status; flush() would add an fsync.
    FileOutputStream out (copy, 0);

    if (out.failedToOpen())
        return out.getStatus();

    for (const auto& rewrite : rewrites)
        if (! out.setPosition (rewrite.offset) || ! out.write (rewrite.bytes.getData(), rewrite.bytes.getSize()))
            break;

    return out.getStatus();
}
