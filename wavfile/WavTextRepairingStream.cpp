/*
 * Presents a WAV source to JUCE's reader with its texts repaired, some chunks hidden and missing
 * pad bytes shown as zeros. The constructor first walks the chunks through this stream while it
 * still passes bytes through unchanged. Then findPatches records overwrites at source offsets and
 * keeps the source's own text bytes. Only after that are the inserted zeros placed, which shift
 * visible positions against source positions. read() produces the inserted zeros itself and fills
 * the runs between them with readFromSource, which lays the patches over what it reads. Any short
 * read or failed seek clears deliveredEverything, after which the stream reads nothing and moves
 * nowhere.
 */
#include "wavfile/WavTextRepairingStream.h"

#include "common/Utf8Text.h"
#include "common/XmlParserHazards.h"

using namespace juce;

namespace
{
    // Far deeper than any real axml or iXML document, far shallower than a stack overflow.
    constexpr int maxChunkXmlNesting = 256;

    /** A text as JUCE keeps it: up to its first zero byte. */
    std::string upToFirstZero (const MemoryBlock& text)
    {
        const auto* begin = static_cast<const char*> (text.getData());
        // With no zero byte the whole block is the text.
        return { begin, std::find (begin, begin + text.getSize(), 0) };
    }
}

WavTextRepairingStream::WavTextRepairingStream (std::unique_ptr<InputStream> sourceStream)
    : source (std::move (sourceStream)),
      lengthWhenOpened (source->getTotalLength()),
      visibleLength (lengthWhenOpened),
      position (source->getPosition()),
      sourcePosition (position)
{
    jassert (source != nullptr);
    // Through this stream, so that a failed read ends everything at once.
    chunks = readRiffChunkList (*this);
    // Runs while insertedZeros is still empty, so every offset it reads or patches is an offset in
    // the source file.
    findPatches();

    // From here on the reader sees the file as the walk read it.
    for (const auto& chunk : chunks.chunks)
        if (chunk.padMissing)
            insertedZeros.push_back (chunk.dataOffset() + (int64) chunk.size + (int64) insertedZeros.size());

    // Each missing pad shows after its chunk's data, moved on by the zeros shown before it: pads
    // missing after source bytes 17 and 28 show at 17 and 29. A cut-short last chunk's header and
    // everything after it are left out of the visible length.
    visibleLength = (chunks.cutShortChunk.has_value() ? chunks.cutShortChunk->headerOffset : lengthWhenOpened)
                  + (int64) insertedZeros.size();
    // The walk left the source elsewhere; this maps visible position 0 back to the source.
    setPosition (0);
}

void WavTextRepairingStream::addPatch (int64 start, MemoryBlock bytes)
{
    patches.push_back ({ start, std::move (bytes) });
}

MemoryBlock WavTextRepairingStream::addTextRange (int64 start, int64 length, int64 chunkEnd, TextKind kind)
{
    // The range is kept inside its chunk and the file as opened; a field starting past either
    // comes out empty.
    length = jmin (length, chunkEnd - start, lengthWhenOpened - start);

    // An empty, oversized or unreadable range gives an empty result and no patch.
    if (length <= 0 || length > std::numeric_limits<int>::max())
        return {};

    MemoryBlock original ((size_t) length);

    if (! readAt (start, original.getData(), (int) length))
        return {};

    // The repair works on a copy, so the caller gets the source's bytes for the carried texts.
    auto text = original;
    auto changed = repairUtf8 (text);

    if (kind == TextKind::xml && ! isXmlSafeToParse (text.toString(), maxChunkXmlNesting))
    {
        // Blanks of the same length keep every chunk's size.
        text.fillWith (' ');
        changed = true;
    }

    if (changed)
        addPatch (start, std::move (text));

    return original;
}

void WavTextRepairingStream::findPatches()
{
    // Notes where JUCE's reader will decode text: in every chunk it can see, so up to the end of the file.
    for (const auto& chunk : chunks.chunks)
    {
        // After a failed read nothing more can be read, so the remaining chunks get no patches.
        if (! deliveredEverything)
            break;

        const auto start = chunk.dataOffset();
        const auto length = (int64) chunk.size;
        // JUCE reads no chunk beyond the RIFF size; of several chunks of a kind the last one counts.
        const auto isCarried = chunks.isWithinRiff (chunk);

        if (chunk.id == "bext")
        {
            constexpr int64 textFields[][2] = { { 0, 256 }, { 256, 32 }, { 288, 32 }, { 320, 10 }, { 330, 8 } };
            std::string texts (bextTextBytes, '\0');

            // Each text up to its first zero, the rest of its field zero, as a copy's fields are to hold them.
            for (const auto& field : textFields)
            {
                // A description "Take 1" followed by zeros puts its six bytes at offset 0 and
                // leaves the other 250 zero; a chunk too short for a field gives it an empty text.
                const auto text = upToFirstZero (addTextRange (start + field[0], field[1], start + length));
                texts.replace ((size_t) field[0], text.size(), text);
            }

            // The rest of the chunk from offset 602 is repaired but not carried.
            addTextRange (start + 602, length - 602, start + length);

            // Assignment lets a later carried bext replace an earlier one's texts.
            if (isCarried)
                carriedTexts.bext = std::move (texts);
        }
        else if (chunk.id == "axml" || chunk.id == "iXML")
        {
            addTextRange (start, length, start + length, TextKind::xml);
        }
        else if (chunk.id == "Trkn")
        {
            auto text = addTextRange (start, length, start + length);

            if (isCarried)
                carriedTexts.trackInfo = upToFirstZero (text);
        }
        else if (chunk.id == "LIST" && length >= 4 && start + 4 <= lengthWhenOpened)
        {
            char listType[4];

            if (! readAt (start, listType, 4))
                break;

            // Overwriting the four-byte form type hides the list from the reader.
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
                    // labl and note texts follow a 4-byte field, ltxt texts a 20-byte one.
                    const auto textOffset = isLabel ? 4 : 20;

                    if (isLabel || subChunk.id == "ltxt")
                    {
                        // JUCE reads a text that its sub-chunk's size cannot hold to the end of the
                        // file: such a sub-chunk is hidden, like an INFO list.
                        if (subChunk.size < (uint64) textOffset || subChunk.dataOffset() + (int64) subChunk.size > listEnd)
                        {
                            // Overwrites the first letter of the sub-chunk's id.
                            addPatch (subChunk.headerOffset, MemoryBlock ("-", 1));
                            continue;
                        }

                        auto text = upToFirstZero (addTextRange (subChunk.dataOffset() + textOffset, (int64) subChunk.size - textOffset, listEnd));
                        auto& texts = subChunk.id == "labl" ? carriedTexts.labels
                                    : subChunk.id == "note" ? carriedTexts.notes
                                                            : carriedTexts.regions;

                        // Texts of lists past the RIFF size are repaired but not carried; carried
                        // ones keep file order.
                        if (isCarried)
                            texts.push_back (std::move (text));
                    }
                }
            }
        }
    }

    std::sort (patches.begin(), patches.end(), [] (const Patch& a, const Patch& b) { return a.start < b.start; });
}

bool WavTextRepairingStream::readAt (int64 start, void* destBuffer, int numBytes)
{
    // Bypasses read(), so no inserted zero is shown; it runs only while none exist.
    return setPosition (start) && readFromSource (destBuffer, numBytes) == numBytes;
}

int WavTextRepairingStream::readFromSource (void* destBuffer, int maxBytesToRead)
{
    if (! deliveredEverything)
        return 0;

    const auto start = sourcePosition;
    const auto numRead = jmax (0, source->read (destBuffer, maxBytesToRead));

    // A short read that reaches the length as opened is the file's end; a shorter one means the
    // file shrank or failed.
    if (numRead < maxBytesToRead && start + numRead < lengthWhenOpened)
        deliveredEverything = false;

    // A 50-byte read from source offset 100 with a 10-byte patch at 120 copies the patch's bytes 0
    // to 9 into destination bytes 20 to 29.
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

    sourcePosition += numRead;
    position += numRead;
    return numRead;
}

int64 WavTextRepairingStream::getTotalLength()    { return visibleLength; }
// Exhausted either at the visible end or after any failure.
bool WavTextRepairingStream::isExhausted()        { return ! deliveredEverything || position >= visibleLength; }
int64 WavTextRepairingStream::getPosition()       { return position; }

bool WavTextRepairingStream::setPosition (int64 newPosition)
{
    if (! deliveredEverything)
        return false;

    // Each zero shown before the position moves the file's bytes one on.
    const auto zerosBefore = std::lower_bound (insertedZeros.begin(), insertedZeros.end(), newPosition) - insertedZeros.begin();
    // Only zeros before newPosition are subtracted; one at newPosition is still to be read, so
    // with a zero at 17 both 17 and 18 map to source 17.
    const auto newSourcePosition = newPosition - (int64) zerosBefore;

    if (! source->setPosition (newSourcePosition))
    {
        // A failed seek ends the stream like a failed read.
        deliveredEverything = false;
        return false;
    }

    position = newPosition;
    sourcePosition = newSourcePosition;
    return true;
}

int WavTextRepairingStream::read (void* destBuffer, int maxBytesToRead)
{
    auto* const dest = static_cast<char*> (destBuffer);
    // Never past visibleLength, which keeps the reader out of a cut-short chunk.
    const auto wanted = (int) jlimit ((int64) 0, (int64) jmax (0, maxBytesToRead), visibleLength - position);
    int numRead = 0;

    while (numRead < wanted && deliveredEverything)
    {
        const auto nextZero = std::lower_bound (insertedZeros.begin(), insertedZeros.end(), position);

        // The zero is produced here, moving the visible position but not the source's.
        if (nextZero != insertedZeros.end() && *nextZero == position)
        {
            dest[numRead++] = 0;
            ++position;
            continue;
        }

        // Reads from the source only up to the next inserted zero.
        const auto run = nextZero == insertedZeros.end() ? wanted - numRead
                                                         : (int) jmin ((int64) (wanted - numRead), *nextZero - position);
        const auto numFromSource = readFromSource (dest + numRead, run);
        numRead += numFromSource;

        // Whether this short read was the end or a failure is left in deliveredEverything.
        if (numFromSource < run)
            break;
    }

    return numRead;
}
