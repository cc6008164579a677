#pragma once

#include "wavfile/CarriedTexts.h"
#include "wavwrite/CopyLoop.h"
#include "wavwrite/SourceTagSnapshot.h"

/** What finishing a copy does with it when the destination cannot be replaced: the window keeps
    it and says where; the command line promises that no temporary file is left behind.
*/
enum class UnreplacedCopy
{
    keep,
    remove
};

/** Writes a copy of a WAV file that carries a new ISRC code, step by step, so that the window
    can run the copy on its own thread between the steps and the command-line tool can run all
    of them in a row; both write the same bytes. Each step returns a failed Result with the
    text to show the user; a failed step (and the destructor of an unfinished job) removes the
    temporary file, and the destination is only ever touched by the last step.
*/
class TaggedCopyJob
{
public:
    /** The code must already be normalised and valid. */
    TaggedCopyJob (const juce::File& source, const juce::String& code);
    ~TaggedCopyJob();

    /** Takes the source's tags and opens a fresh reader of it. */
    juce::Result prepare();

    /** Creates the temporary file beside the destination (createTemporaryFileBeside, which never
        touches a file that has the name first) and a writer on it, with the header. Names that
        isReserved() answers true for are left to other copies. Once the file is created, and before
        a byte goes into it, created() is told of it; a failure it returns fails the step.
    */
    juce::Result createTemporaryFile (const juce::File& destination,
                                      const std::function<bool (const juce::File&)>& isReserved = nullptr,
                                      const std::function<juce::Result (const juce::File&)>& created = nullptr);

    /** Copies the audio; may run on another thread. Closes the reader and the writer. */
    juce::Result copy (const std::function<void (double)>& reportProgress, const std::function<bool()>& shouldStop);

    /** Fixes the header, appends the tags and replaces the destination with the copy:
        completeCopy() and then putCopyInPlace().
    */
    juce::Result finish (UnreplacedCopy unreplacedCopy);

    /** Fixes the header and appends the tags: the temporary file is then the whole copy. */
    juce::Result completeCopy();

    /** Replaces the destination with the completed copy. */
    juce::Result putCopyInPlace (UnreplacedCopy unreplacedCopy);

    /** Hands the completed copy over: the job no longer removes it, the caller puts it in place
        or removes it.
    */
    juce::File takeCompletedCopy();

    /** Closes everything and removes the temporary file, unless it was put in place or handed over. */
    void abort();

    /** The size of the audio the copy carries; known once prepare() has succeeded. */
    juce::uint64 getAudioByteCount() const noexcept;

    const juce::File& getTemporaryFile() const noexcept    { return temporaryFile; }

private:
    juce::Result failWriting();
    CopyOutcome copyDataChunk (const std::function<void (double)>& reportProgress, const std::function<bool()>& shouldStop);
    bool closeDataChunk();

    const juce::File source;
    const juce::String code;
    juce::File destination, temporaryFile;
    bool ownsTemporaryFile = false;

    SourceTagSnapshot snapshot;
    bool sourceHadSamplerChunk = false;
    CarriedTexts sourceTexts;
    juce::int64 sourceDataOffset = 0;
    juce::uint64 expectedDataSize = 0;

    std::unique_ptr<juce::AudioFormatReader> reader;
    std::unique_ptr<juce::AudioFormatWriter> writer;

    // Set instead of the writer when the audio is copied byte for byte after JUCE's header.
    std::unique_ptr<juce::FileOutputStream> dataOutput;
    juce::int64 dataHeaderOffset = 0;

    JUCE_DECLARE_NON_COPYABLE (TaggedCopyJob)
};
