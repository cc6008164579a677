/*
 * Checks one delivered WAV file. It walks its RIFF chunks once to find framing problems and
 * repeated chunks, then reads its codes with WavFileCodes::read. It then judges the ID3 TSRC
 * frames and the three code places. Every failure lands in one list of phrases. Pad warnings and
 * code checks come only when the codes were read. The normalised code of the first valid place
 * becomes result.code, which DeliveryCheck later compares with the manifest and with the other
 * files.
 */
#include "release/DeliveredFileCheck.h"

#include "release/SourceErrorText.h"
#include "wavfile/ChunkAmbiguities.h"
#include "wavfile/RiffChunkChecks.h"
#include "wavwrite/IsrcCode.h"

using namespace juce;

namespace
{
    // A code place's display name, paired with the text found there.
    struct CodePlace
    {
        const char* name;
        String text;
    };

    String listValues (const StringArray& values)
    {
        // Example: "A" and "B" give ("A", "B").
        return "(\"" + values.joinIntoString ("\", \"") + "\")";
    }

    /** One TSRC frame of one value: readers show several frames or values each their own way. */
    void checkTsrcFrames (const WavFileCodes& codes, StringArray& failures)
    {
        // Without an ID3 chunk, no frames are judged. The chunk's id and offset name the place in
        // each failure below.
        if (! codes.id3Chunk.has_value())
            return;

        const auto where = " in the \"" + String (codes.id3Chunk->id) + "\" chunk at byte " + String (codes.id3Chunk->headerOffset);
        const auto& frames = codes.id3TsrcFrames;

        // Several frames give one failure listing each frame's first value. Each frame of several
        // values also fails on its own below, so one file can fail both ways.
        if (frames.size() > 1)
        {
            StringArray firstValues;

            for (const auto& values : frames)
                firstValues.add (values[0]);

            failures.add (String (frames.size()) + " ID3 TSRC frames " + listValues (firstValues) + where);
        }

        for (const auto& values : frames)
            if (values.size() > 1)
                failures.add ("an ID3 TSRC frame of " + String (values.size()) + " values " + listValues (values) + where);
    }

    void checkCodes (const WavFileCodes& codes, DeliveredFileCheck& result)
    {
        // This order decides the reference code: axml first, then INFO, then ID3.
        const CodePlace places[] { { "axml", codes.isrc }, { "INFO ISRC", codes.infoIsrc }, { "ID3 TSRC", codes.id3Tsrc } };
        StringArray present, missing;
        std::vector<CodePlace> valid;

        for (const auto& place : places)
        {
            // Text that is only whitespace counts as absent. An invalid code counts as present, so
            // it fails as invalid, not as missing.
            const auto isPresent = place.text.trim().isNotEmpty();
            (isPresent ? present : missing).add (place.name);

            if (! isPresent)
                continue;

            if (const auto code = normaliseIsrc (place.text); isValidIsrc (code))
                valid.push_back ({ place.name, code });
            else
                result.failures.add ("invalid code in " + String (place.name) + ": \"" + place.text + "\"");
        }

        // Example: only INFO holds text, giving "code only in INFO ISRC". If axml and INFO hold
        // text, only "no code in ID3 TSRC" is added. No text at all gives a single failure.
        if (present.isEmpty())
            result.failures.add ("no code in axml, INFO ISRC or ID3 TSRC");
        else if (present.size() == 1)
            result.failures.add ("code only in " + present[0]);
        else
            for (const auto& name : missing)
                result.failures.add ("no code in " + name);

        if (valid.empty())
            return;

        // The codes are compared after normaliseIsrc. Example: axml invalid, INFO valid "X", ID3
        // valid "Y". Then code is "X" and the failure reads "ID3 TSRC holds Y, INFO ISRC X".
        const auto& reference = valid.front();
        result.code = reference.text;

        for (const auto& place : valid)
            if (place.text != reference.text)
                result.failures.add (String (place.name) + " holds " + place.text + ", " + reference.name + " " + reference.text);
    }
}

DeliveredFileCheck DeliveredFileCheck::check (const File& file)
{
    DeliveredFileCheck result;
    result.file = file;

    // A missing file stops here, before any stream is opened.
    if (! file.existsAsFile())
    {
        result.failures.add ("no such file");
        return result;
    }

    // One walk judges the framing and every occurrence of a chunk, from the stream it walked.
    FileInputStream input (file);
    // A stream that failed to open is not walked; the check goes on with an empty chunk list.
    const auto chunks = input.failedToOpen() ? RiffChunkList() : readRiffChunkList (input);
    result.isRF64 = chunks.isRF64;
    result.failures = getFramingProblems (chunks);
    result.failures.addArray (findChunkAmbiguities (chunks, input));
    // The codes come from a second, separate open of the file.
    result.codes = WavFileCodes::read (file);

    if (! result.codes.has_value())
    {
        // The framing says why where it can; the open's own text only where it found nothing.
        if (result.failures.isEmpty())
            result.failures.add (getSourceErrorText (file).trimCharactersAtEnd ("."));

        // Returning here skips pad warnings and code checks, so an unreadable file gets no "no
        // code" failures on top.
        return result;
    }

    result.warnings = getMissingPadWarnings (chunks);
    // Frame failures are added before the code failures, so they come first in the list.
    checkTsrcFrames (*result.codes, result.failures);
    checkCodes (*result.codes, result);
    return result;
}
