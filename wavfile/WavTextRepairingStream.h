#pragma once

#include "wavfile/CarriedTexts.h"
#include "wavfile/RiffChunkList.h"

/** A WAV file as JUCE's WAV reader should see it.

    JUCE decodes the texts of the bext, axml, iXML, Trkn and LIST adtl chunks as UTF-8
    without checking them, and its decoder runs past the end of a text that ends in a broken
    sequence. This stream shows the reader those texts with each byte of a broken sequence
    replaced by '?'; everything else, the audio included, passes through unchanged.

    An axml or iXML text that JUCE's XML parser cannot take (it never returns from some, and
    recurses once per nesting level) is shown as blanks: the file then reads as having none.

    It also hides LIST INFO chunks from the reader (their form type reads "-nfo"): JUCE's INFO
    parser loses the entries after an odd-length one, so INFO is read with TagLib only. And it
    hides labl, note and ltxt sub-chunks whose size cannot hold their text (the type's first
    letter reads "-"): JUCE would read such a text on to the end of the file.

    It shows the file as its chunk list reads it: a zero byte where a writer left out a pad byte,
    and the file ending before a cut-short last chunk (RiffChunkList's tolerances), so that JUCE
    never reads those places another way.

    The chunks are walked once, through this stream, when it is made; getChunks() hands the
    list on to the reader's checks and to the save, and getCarriedTexts() hands on the texts as
    they were before their repair.
*/
class WavTextRepairingStream  : public juce::InputStream
{
public:
    explicit WavTextRepairingStream (std::unique_ptr<juce::InputStream> sourceStream);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition (juce::int64 newPosition) override;

    /** False once a read gave less than the source held when this stream was made: the file was
        cut short or could no longer be read since, and JUCE's WAV reader fills such gaps with silence.
        From then on this stream reads nothing more and moves nowhere: a file stream whose read has
        failed must not be used again.
    */
    bool hasDeliveredEverything() const noexcept    { return deliveredEverything; }

    /** The source's chunks, as walked when this stream was made. */
    const RiffChunkList& getChunks() const noexcept  { return chunks; }

    /** The source's own bytes of the texts that JUCE's reader decodes and a copy carries. */
    const CarriedTexts& getCarriedTexts() const noexcept    { return carriedTexts; }

private:
    void findPatches();
    enum class TextKind { plain, xml };

    juce::MemoryBlock addTextRange (juce::int64 start, juce::int64 length, juce::int64 chunkEnd, TextKind kind = TextKind::plain);
    void addPatch (juce::int64 start, juce::MemoryBlock bytes);
    bool readAt (juce::int64 start, void* destBuffer, int numBytes);
    int readFromSource (void* destBuffer, int maxBytesToRead);

    struct Patch
    {
        juce::int64 start;
        juce::MemoryBlock bytes;
    };

    std::unique_ptr<juce::InputStream> source;
    const juce::int64 lengthWhenOpened;
    juce::int64 visibleLength;
    juce::int64 position, sourcePosition;
    std::vector<juce::int64> insertedZeros;     // where the missing pad bytes show, sorted
    std::vector<Patch> patches;
    bool deliveredEverything = true;
    RiffChunkList chunks;
    CarriedTexts carriedTexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavTextRepairingStream)
};
