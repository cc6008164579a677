/*
 * Wraps a WAV file's stream so that JUCE's reader sees repaired text. Before any read, it walks
 * the chunks and keeps a patch for each place the reader decodes text, with invalid UTF-8 repaired
 * and unsafe XML blanked, plus one patch that hides the INFO list. Reads pass through to the
 * source, and the patches are then laid over the bytes returned, so positions and lengths stay as
 * in the file. It also notes any read that came up short of the length the file had when opened.
 */
#include "editor/WavTextRepairingStream.h"

#include "editor/Utf8Text.h"
#include "update/XmlParserHazards.h"

using namespace juce;

namespace
{
    constexpr int chunkName (const char* name) noexcept
    {
        return (int) ByteOrder::littleEndianInt (name);
    }

    // Far deeper than any real axml or iXML document, far shallower than a stack overflow.
    constexpr int maxChunkXmlNesting = 256;
}

WavTextRepairingStream::WavTextRepairingStream (std::unique_ptr<InputStream> sourceStream)
    : source (std::move (sourceStream)), lengthWhenOpened (source->getTotalLength())
{
    jassert (source != nullptr);
    findPatches();
    // findPatches leaves the source at some other position, but the reader expects to start at
    // byte 0.
    source->setPosition (0);
}

void WavTextRepairingStream::addPatch (int64 start, MemoryBlock bytes)
{
    patches.push_back ({ start, std::move (bytes) });
}

void WavTextRepairingStream::addTextRange (int64 start, int64 length, int64 chunkEnd, TextKind kind)
{
    // Keeps the range inside its chunk and inside the file as opened. A 500-byte bext chunk gives
    // its trailing text 500 - 602 = -102 bytes, which the next check skips.
    length = jmin (length, chunkEnd - start, lengthWhenOpened - start);

    if (length <= 0 || length > std::numeric_limits<int>::max())
        return;

    MemoryBlock text;
    source->setPosition (start);

    if (source->readIntoMemoryBlock (text, (ssize_t) length) <= 0)
        return;

    auto changed = repairUtf8 (text);

    // XML that fails the nesting or safety check is overwritten with spaces of the same length
    // rather than removed, so the chunk keeps its size.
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
    // Walks the chunks the way JUCE's reader does and notes where it will decode text.
    source->setPosition (0);
    const auto form = source->readInt();
    source->readInt();

    if ((form != chunkName ("RIFF") && form != chunkName ("RF64")) || source->readInt() != chunkName ("WAVE"))
        return;

    int64 rf64DataSize = -1;

    if (form == chunkName ("RF64") && source->readInt() == chunkName ("ds64"))
    {
        source->readInt();
        source->readInt64();
        rf64DataSize = source->readInt64();
    }

    for (int64 position = 12; position + 8 <= lengthWhenOpened;)
    {
        source->setPosition (position);
        const auto type = source->readInt();
        auto length = (int64) (uint32) source->readInt();
        const auto start = position + 8;

        if (type == chunkName ("data") && rf64DataSize >= 0)
            length = rf64DataSize;

        if (type == chunkName ("bext"))
        {
            // Fixed-length text fields, as an offset and a length from the chunk's start; the text
            // after the first 602 bytes runs to the chunk's end.
            constexpr int64 textFields[][2] = { { 0, 256 }, { 256, 32 }, { 288, 32 }, { 320, 10 }, { 330, 8 } };

            for (const auto& field : textFields)
                addTextRange (start + field[0], field[1], start + length);

            addTextRange (start + 602, length - 602, start + length);
        }
        else if (type == chunkName ("axml") || type == chunkName ("iXML"))
        {
            addTextRange (start, length, start + length, TextKind::xml);
        }
        else if (type == chunkName ("Trkn"))
        {
            addTextRange (start, length, start + length);
        }
        else if (type == chunkName ("LIST") && length >= 4)
        {
            const auto listType = source->readInt();

            if (listType == chunkName ("INFO") || listType == chunkName ("info"))
            {
                // Overwrites the list type, so that neither "INFO" nor "info" matches and the
                // reader takes none of the list's entries as metadata.
                MemoryBlock hidden;
                hidden.append ("-nfo", 4);
                addPatch (start, std::move (hidden));
            }
            else if (listType == chunkName ("adtl"))
            {
                const auto listEnd = jmin (start + length, lengthWhenOpened);

                for (auto sub = start + 4; sub + 8 <= listEnd;)
                {
                    source->setPosition (sub);
                    const auto subType = source->readInt();
                    const auto subLength = (int64) (uint32) source->readInt();

                    if (subType == chunkName ("labl") || subType == chunkName ("note"))
                        addTextRange (sub + 12, subLength - 4, listEnd);
                    else if (subType == chunkName ("ltxt"))
                        addTextRange (sub + 28, subLength - 20, listEnd);

                    sub += 8 + subLength + (subLength & 1);
                }
            }
        }

        // An odd length is followed by one pad byte; an RF64 data chunk is stepped over by its
        // size from ds64.
        position = start + length + (length & 1);
    }

    // Sorted by start, so read lays the patches in file order.
    std::sort (patches.begin(), patches.end(), [] (const Patch& a, const Patch& b) { return a.start < b.start; });
}

int64 WavTextRepairingStream::getTotalLength()    { return source->getTotalLength(); }
bool WavTextRepairingStream::isExhausted()        { return source->isExhausted(); }
int64 WavTextRepairingStream::getPosition()       { return source->getPosition(); }
bool WavTextRepairingStream::setPosition (int64 newPosition)    { return source->setPosition (newPosition); }

int WavTextRepairingStream::read (void* destBuffer, int maxBytesToRead)
{
    const auto position = source->getPosition();
    const auto numRead = source->read (destBuffer, maxBytesToRead);

    // A short read that stops before the length the file had when opened means the file has shrunk
    // or failed since. For example, asking for 4096 bytes at 10000 in a 12000-byte file and
    // getting only 1000.
    if (numRead < maxBytesToRead && position + numRead < lengthWhenOpened)
        deliveredEverything = false;

    for (const auto& patch : patches)
    {
        const auto patchEnd = patch.start + (int64) patch.bytes.getSize();
        const auto from = jmax (position, patch.start);
        const auto to = jmin (position + numRead, patchEnd);

        // Only the overlap is copied: reading 50 bytes from position 100 over a 10-byte patch at
        // 120 copies the whole patch to buffer offset 20.
        if (from < to)
            memcpy (static_cast<char*> (destBuffer) + (from - position),
                    static_cast<const char*> (patch.bytes.getData()) + (from - patch.start),
                    (size_t) (to - from));
    }

    return numRead;
}
