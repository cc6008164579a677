#include "release/DeliveredFileCheck.h"

#include "release/SourceErrorText.h"
#include "wavfile/RiffChunkChecks.h"
#include "wavwrite/IsrcCode.h"

using namespace juce;

namespace
{
    struct CodePlace
    {
        const char* name;
        String text;
    };

    void checkCodes (const WavFileCodes& codes, DeliveredFileCheck& result)
    {
        const CodePlace places[] { { "axml", codes.isrc }, { "INFO ISRC", codes.infoIsrc }, { "ID3 TSRC", codes.id3Tsrc } };
        StringArray present, missing;
        std::vector<CodePlace> valid;

        for (const auto& place : places)
        {
            const auto isPresent = place.text.trim().isNotEmpty();
            (isPresent ? present : missing).add (place.name);

            if (! isPresent)
                continue;

            if (const auto code = normaliseIsrc (place.text); isValidIsrc (code))
                valid.push_back ({ place.name, code });
            else
                result.failures.add ("invalid code in " + String (place.name) + ": \"" + place.text + "\"");
        }

        if (present.isEmpty())
            result.failures.add ("no code in axml, INFO ISRC or ID3 TSRC");
        else if (present.size() == 1)
            result.failures.add ("code only in " + present[0]);
        else
            for (const auto& name : missing)
                result.failures.add ("no code in " + name);

        if (valid.empty())
            return;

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

    if (! file.existsAsFile())
    {
        result.failures.add ("no such file");
        return result;
    }

    const auto chunks = readRiffChunkList (file);
    result.isRF64 = chunks.isRF64;
    result.failures = getFramingProblems (chunks);
    result.codes = WavFileCodes::read (file);

    if (! result.codes.has_value())
    {
        // The framing says why where it can; the open's own text only where it found nothing.
        if (result.failures.isEmpty())
            result.failures.add (getSourceErrorText (file).trimCharactersAtEnd ("."));

        return result;
    }

    result.warnings = result.codes->warnings;
    checkCodes (*result.codes, result);
    return result;
}
