#include "wavfile/WavTextRepairingStream.h"

#include "common/Utf8Text.h"
#include "common/XmlParserHazards.h"

using namespace juce;

namespace
{
    // Far deeper than any real axml or iXML document, far shallower than a stack overflow.
    constexpr int maxChunkXmlNesting = 256;
}

WavTextRepairingStream::WavTextRepairingStream (std::unique_ptr<InputStream> sourceStream)
    : source (std::move (sourceStream)),
      lengthWhenOpened (source->getTotalLength()),
      position (source->getPosition())
{
    jassert (source != nullptr);
    // Through this stream, so that a failed read ends everything at once.
    chunks = readRiffChunkList (*this);
    findPatches();
    setPosition (0);
}

void WavTextRepairingStream::addPatch (int64 start, MemoryBlock bytes)
{
    patches.push_back ({ start, std::move (bytes) });
}

void WavTextRepairingStream::addTextRange (int64 start, int64 length, int64 chunkEnd, TextKind kind)
{
    length = jmin (length, chunkEnd - start, lengthWhenOpened - start);

    if (length <= 0 || length > std::numeric_limits<int>::max())
        return;

    MemoryBlock text ((size_t) length);

    if (! readAt (start, text.getData(), (int) length))
        return;

    auto changed = repairUtf8 (text);

    if (kind == TextKind::xml && ! isXmlSafeToParse (text.toString(), maxChunkXmlNesting))
    {
        text.fillWith (' ');
        changed = true;
    }

    if (changed)
        addPatch (start, std::move (text));
}

void WavTextRepairingStream::findPatches()
{
    // Notes where JUCE's reader will decode text: in every chunk it can see, so up to the end of the file.
    for (const auto& chunk : chunks.chunks)
    {
        if (! deliveredEverything)
            break;

        const auto start = chunk.dataOffset();
        const auto length = (int64) chunk.size;

        if (chunk.id == "bext")
        {
            constexpr int64 textFields[][2] = { { 0, 256 }, { 256, 32 }, { 288, 32 }, { 320, 10 }, { 330, 8 } };

            for (const auto& field : textFields)
                addTextRange (start + field[0], field[1], start + length);

            addTextRange (start + 602, length - 602, start + length);
        }
        else if (chunk.id == "axml" || chunk.id == "iXML")
        {
            addTextRange (start, length, start + length, TextKind::xml);
        }
        else if (chunk.id == "Trkn")
        {
            addTextRange (start, length, start + length);
        }
        else if (chunk.id == "LIST" && length >= 4 && start + 4 <= lengthWhenOpened)
        {
            char listType[4];

            if (! readAt (start, listType, 4))
                break;

            if (memcmp (listType, "INFO", 4) == 0 || memcmp (listType, "info", 4) == 0)
            {
                MemoryBlock hidden;
                hidden.append ("-nfo", 4);
                addPatch (start, std::move (hidden));
            }
            else if (memcmp (listType, "adtl", 4) == 0)
            {
                const auto listEnd = jmin (start + length, lengthWhenOpened);
                std::vector<RiffChunk> subChunks;
                readSubChunks (*this, start + 4, listEnd, subChunks);

                for (const auto& subChunk : subChunks)
                {
                    const auto isLabel = subChunk.id == "labl" || subChunk.id == "note";
                    const auto textOffset = isLabel ? 4 : 20;

                    if (isLabel || subChunk.id == "ltxt")
                    {
                        // JUCE reads a text that its sub-chunk's size cannot hold to the end of the
                        // file: such a sub-chunk is hidden, like an INFO list.
                        if (subChunk.size < (uint64) textOffset || subChunk.dataOffset() + (int64) subChunk.size > listEnd)
                            addPatch (subChunk.headerOffset, MemoryBlock ("-", 1));
                        else
                            addTextRange (subChunk.dataOffset() + textOffset, (int64) subChunk.size - textOffset, listEnd);
                    }
                }
            }
        }
    }

    std::sort (patches.begin(), patches.end(), [] (const Patch& a, const Patch& b) { return a.start < b.start; });
}

bool WavTextRepairingStream::readAt (int64 start, void* destBuffer, int numBytes)
{
    return setPosition (start) && readFromSource (destBuffer, numBytes) == numBytes;
}

int WavTextRepairingStream::readFromSource (void* destBuffer, int maxBytesToRead)
{
    if (! deliveredEverything)
        return 0;

    const auto numRead = jmax (0, source->read (destBuffer, maxBytesToRead));

    if (numRead < maxBytesToRead && position + numRead < lengthWhenOpened)
        deliveredEverything = false;

    position += numRead;
    return numRead;
}

int64 WavTextRepairingStream::getTotalLength()    { return lengthWhenOpened; }
bool WavTextRepairingStream::isExhausted()        { return ! deliveredEverything || position >= lengthWhenOpened; }
int64 WavTextRepairingStream::getPosition()       { return position; }

bool WavTextRepairingStream::setPosition (int64 newPosition)
{
    if (! deliveredEverything)
        return false;

    if (! source->setPosition (newPosition))
    {
        deliveredEverything = false;
        return false;
    }

    position = newPosition;
    return true;
}

int WavTextRepairingStream::read (void* destBuffer, int maxBytesToRead)
{
    const auto start = position;
    const auto numRead = readFromSource (destBuffer, maxBytesToRead);

    for (const auto& patch : patches)
    {
        const auto patchEnd = patch.start + (int64) patch.bytes.getSize();
        const auto from = jmax (start, patch.start);
        const auto to = jmin (start + numRead, patchEnd);

        if (from < to)
            memcpy (static_cast<char*> (destBuffer) + (from - start),
                    static_cast<const char*> (patch.bytes.getData()) + (from - patch.start),
                    (size_t) (to - from));
    }

    return numRead;
}
