#include "wavfile/WavTextRepairingStream.h"

#include "common/Utf8Text.h"
#include "common/XmlParserHazards.h"

using namespace juce;

namespace
{
    constexpr int chunkName (const char* name) noexcept
    {
        return (int) ByteOrder::littleEndianInt (name);
    }

    int readLittleEndianInt (const char* bytes) noexcept
    {
        return (int) ByteOrder::littleEndianInt (bytes);
    }

    // Far deeper than any real axml or iXML document, far shallower than a stack overflow.
    constexpr int maxChunkXmlNesting = 256;
}

WavTextRepairingStream::WavTextRepairingStream (std::unique_ptr<InputStream> sourceStream)
    : source (std::move (sourceStream)),
      lengthWhenOpened (source->getTotalLength()),
      position (source->getPosition())
{
    jassert (source != nullptr);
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
    // Walks the chunks the way JUCE's reader does and notes where it will decode text.
    char header[12];

    if (! readAt (0, header, 12))
        return;

    const auto form = readLittleEndianInt (header);

    if ((form != chunkName ("RIFF") && form != chunkName ("RF64")) || readLittleEndianInt (header + 8) != chunkName ("WAVE"))
        return;

    int64 rf64DataSize = -1;
    char ds64[24];

    if (form == chunkName ("RF64") && readAt (12, ds64, 24) && readLittleEndianInt (ds64) == chunkName ("ds64"))
        rf64DataSize = (int64) ByteOrder::littleEndianInt64 (ds64 + 16);

    for (int64 chunkStart = 12; chunkStart + 8 <= lengthWhenOpened && deliveredEverything;)
    {
        // The list type of a LIST chunk comes along when the file holds it.
        char chunkHeader[12];

        if (! readAt (chunkStart, chunkHeader, chunkStart + 12 <= lengthWhenOpened ? 12 : 8))
            break;

        const auto type = readLittleEndianInt (chunkHeader);
        auto length = (int64) (uint32) readLittleEndianInt (chunkHeader + 4);
        const auto start = chunkStart + 8;

        if (type == chunkName ("data") && rf64DataSize >= 0)
            length = rf64DataSize;

        if (type == chunkName ("bext"))
        {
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
        else if (type == chunkName ("LIST") && length >= 4 && chunkStart + 12 <= lengthWhenOpened)
        {
            const auto listType = readLittleEndianInt (chunkHeader + 8);

            if (listType == chunkName ("INFO") || listType == chunkName ("info"))
            {
                MemoryBlock hidden;
                hidden.append ("-nfo", 4);
                addPatch (start, std::move (hidden));
            }
            else if (listType == chunkName ("adtl"))
            {
                const auto listEnd = jmin (start + length, lengthWhenOpened);

                for (auto sub = start + 4; sub + 8 <= listEnd;)
                {
                    char subHeader[8];

                    if (! readAt (sub, subHeader, 8))
                        break;

                    const auto subType = readLittleEndianInt (subHeader);
                    const auto subLength = (int64) (uint32) readLittleEndianInt (subHeader + 4);

                    if (subType == chunkName ("labl") || subType == chunkName ("note"))
                        addTextRange (sub + 12, subLength - 4, listEnd);
                    else if (subType == chunkName ("ltxt"))
                        addTextRange (sub + 28, subLength - 20, listEnd);

                    sub += 8 + subLength + (subLength & 1);
                }
            }
        }

        chunkStart = start + length + (length & 1);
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
