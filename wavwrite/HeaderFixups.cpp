#include "wavwrite/HeaderFixups.h"

#include "wavfile/FileBytes.h"

#include <algorithm>

using namespace juce;

namespace
{
    const std::string badNamespace { "xmlns:dc=\" http://purl.org/dc/elements/1.1/\"" };

    /** Each text of the source up to its first zero, the rest of its field zero. */
    MemoryBlock bextTextsFrom (const MemoryBlock& source)
    {
        constexpr size_t fields[][2] = { { 0, 256 }, { 256, 32 }, { 288, 32 }, { 320, 10 }, { 330, 8 } };
        MemoryBlock texts (bextTextBytes, true);
        const auto* bytes = static_cast<const char*> (source.getData());

        for (const auto& field : fields)
            for (auto i = field[0]; i < field[0] + field[1] && i < source.getSize() && bytes[i] != 0; ++i)
                texts[i] = bytes[i];

        return texts;
    }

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
}

Result fixWrittenHeader (const File& copy, const RiffChunkList& chunks, bool sourceHadSamplerChunk,
                         const MemoryBlock& sourceBextTexts)
{
    MemoryBlock axmlData;
    const auto* axml = chunks.findFirst ("axml");

    if (axml != nullptr && ! readFileBytes (copy, axml->dataOffset(), (size_t) axml->size, axmlData))
        return Result::fail ("cannot read the axml chunk");

    // Unbuffered, each write reports its failure in the stream's status; flush() would add an fsync.
    FileOutputStream out (copy, 0);

    if (out.failedToOpen())
        return out.getStatus();

    if (axml != nullptr && removeNamespaceSpace (axmlData))
    {
        out.setPosition (axml->dataOffset());
        out.write (axmlData.getData(), axmlData.getSize());
    }

    if (const auto* sampler = chunks.findFirst ("smpl"); sampler != nullptr && ! sourceHadSamplerChunk)
    {
        out.setPosition (sampler->headerOffset);
        out.write ("JUNK", 4);
        out.setPosition (sampler->dataOffset());
        // One write: the stream is unbuffered, and writes a repeated byte one at a time.
        const MemoryBlock zeros ((size_t) sampler->size, true);
        out.write (zeros.getData(), zeros.getSize());
    }

    if (const auto* bext = chunks.findFirst ("bext"); bext != nullptr && bext->size >= bextTextBytes && ! sourceBextTexts.isEmpty())
    {
        const auto texts = bextTextsFrom (sourceBextTexts);
        out.setPosition (bext->dataOffset());
        out.write (texts.getData(), texts.getSize());
    }

    return out.getStatus();
}
