/*
 * Runs show. Each operand is resolved, its codes are read with WavFileCodes::read, and one line is
 * printed per readable file, tab-separated or as JSON. A file that cannot be read is reported on
 * err, and the loop goes on to the next.
 */
#include "cli/ShowCommand.h"

#include "cli/JsonText.h"
#include "cli/OperandFile.h"
#include "release/SourceErrorText.h"
#include "release/WavFileCodes.h"
#include "wavfile/WavFileOpening.h"

using namespace juce;

namespace
{
    String toJsonLine (const String& file, const WavFileCodes& codes)
    {
        // Keys come in a fixed order. Every value goes through toJsonString, and the warnings go
        // through toJsonArray.
        return "{\"file\": " + toJsonString (file)
             + ", \"isrc\": " + toJsonString (codes.isrc)
             + ", \"info_isrc\": " + toJsonString (codes.infoIsrc)
             + ", \"id3_tsrc\": " + toJsonString (codes.id3Tsrc)
             + ", \"coding_history\": " + toJsonString (codes.codingHistory)
             + ", \"warnings\": " + toJsonArray (codes.warnings) + "}";
    }
}

ExitStatus runShow (const StringArray& files, bool json, std::ostream& out, std::ostream& err)
{
    auto status = exitSuccess;

    for (const auto& name : files)
    {
        const auto file = operandFile (name);
        const auto codes = WavFileCodes::read (file);

        if (! codes.has_value())
        {
            // The reason is worked out from the file itself, since read returns only an empty
            // result.
            err << getSourceErrorText (file) << std::endl;
            status = exitFailure;
        }
        else
        {
            // The output line uses the name as given, not the resolved path.
            out << (json ? toJsonLine (name, *codes) : name + "\t" + codes->isrc) << std::endl;
        }
    }

    return status;
}
