#include "release/CueSheet.h"

#include "release/DocumentText.h"

#include "wavwrite/IsrcCode.h"

#include <libcue.h>

#include <cstdio>
#include <mutex>
#include <unordered_set>

#if JUCE_WINDOWS
 #include <io.h>
#else
 #include <unistd.h>
#endif
#include <fcntl.h>

using namespace juce;

namespace
{
    /** libcue tells what it could not read on stderr, a line per character it skips; our own
        message says it once. Any output of other threads is lost meanwhile.
    */
    class ScopedStderrSilence
    {
    public:
        ScopedStderrSilence()
        {
            std::fflush (stderr);
            const auto nullDevice = open (nullDeviceName, O_WRONLY);

            if (nullDevice >= 0)
            {
                savedStderr = dup (fileno (stderr));
                dup2 (nullDevice, fileno (stderr));
                close (nullDevice);
            }
        }

        ~ScopedStderrSilence()
        {
            std::fflush (stderr);

            if (savedStderr >= 0)
            {
                dup2 (savedStderr, fileno (stderr));
                close (savedStderr);
            }
        }

    private:
       #if JUCE_WINDOWS
        static constexpr const char* nullDeviceName = "NUL";
       #else
        static constexpr const char* nullDeviceName = "/dev/null";
       #endif
        int savedStderr = -1;

        JUCE_DECLARE_NON_COPYABLE (ScopedStderrSilence)
    };

    struct CdDeleter
    {
        void operator() (Cd* cd) const    { cd_delete (cd); }
    };

    using CdPointer = std::unique_ptr<Cd, CdDeleter>;

    /** libcue keeps its parser's state in globals: one sheet at a time. */
    CdPointer parseWithLibcue (const String& text)
    {
        static std::mutex libcueLock;
        const std::lock_guard<std::mutex> lock (libcueLock);
        const ScopedStderrSilence silence;
        return CdPointer (cue_parse_string (text.toRawUTF8()));
    }

    /** The line numbers of the TRACK lines, as libcue counts lines (at line feeds). */
    Array<int> findTrackLines (const String& text)
    {
        StringArray lines;
        lines.addTokens (text, "\n", {});
        Array<int> trackLines;

        for (int i = 0; i < lines.size(); ++i)
        {
            const auto line = lines[i].trimStart();

            if (line.startsWith ("TRACK") && CharacterFunctions::isWhitespace (line[5]))
                trackLines.add (i + 1);
        }

        return trackLines;
    }

    String fromLibcue (const char* text)
    {
        return text != nullptr ? String::fromUTF8 (text) : String();
    }

    /** A FILE name as written; sheets made on Windows separate folders with backslashes. */
    File resolveFileName (const File& folder, const String& name)
    {
       #if JUCE_WINDOWS
        return folder.getChildFile (name);
       #else
        return folder.getChildFile (name.replaceCharacter ('\\', '/'));
       #endif
    }

    /** ISRC CODE is the track's code; ISRC "CODE", in quotes, libcue files under the track's CD-TEXT. */
    String readCode (Track* track)
    {
        if (const auto* code = track_get_isrc (track))
            return fromLibcue (code);

        return fromLibcue (cdtext_get (PTI_UPC_ISRC, track_get_cdtext (track)));
    }

    String getCodeProblem (const String& code, int trackNumber)
    {
        if (code.isEmpty())
            return "track " + String (trackNumber) + " has no ISRC";

        if (! isValidIsrc (normaliseIsrc (code)))
            return "track " + String (trackNumber) + ": " + IsrcTexts::invalidFormat;

        return {};
    }
}

CueSheet CueSheet::parse (const MemoryBlock& bytes, const File& folder)
{
    CueSheet sheet;
    const auto decoded = decodeDocumentText (bytes);

    if (! decoded.has_value())
    {
        sheet.problem = "the CUE sheet is not UTF-8 text";
        return sheet;
    }

    const auto& text = *decoded;
    const auto trackLines = findTrackLines (text);

    if (trackLines.isEmpty())
    {
        sheet.problem = "the CUE sheet lists no tracks";
        return sheet;
    }

    const auto cd = parseWithLibcue (text);

    if (cd == nullptr || cd_get_ntrack (cd.get()) <= 0)
    {
        sheet.problem = "the CUE sheet cannot be read: its lines do not follow the CUE format";
        return sheet;
    }

    const auto trackCount = cd_get_ntrack (cd.get());
    std::unordered_set<String> fileNames;

    for (int number = 1; number <= trackCount; ++number)
    {
        auto* track = cd_get_track (cd.get(), number);
        const auto fileName = fromLibcue (track_get_filename (track));

        if (fileName.isNotEmpty() && fileNames.count (fileName) > 0)
        {
            sheet.rows.clear();
            sheet.problem = "the CUE sheet describes one image file, " + fileName + ", for several tracks; "
                            "a release needs a WAV file of its own for each track";
            return sheet;
        }

        fileNames.insert (fileName);

        ReleaseRow row;
        // libcue does not tell where a track stands; the TRACK lines do, when they are as many.
        row.lineNumber = trackLines.size() == trackCount ? trackLines[number - 1] : number;
        row.code = readCode (track);

        if (fileName.isEmpty())
            row.problem = "track " + String (number) + " has no FILE";
        else
            row.source = resolveFileName (folder, fileName);

        if (row.problem.isEmpty())
            row.problem = getCodeProblem (row.code, number);

        sheet.rows.push_back (row);
    }

    return sheet;
}

CueSheet CueSheet::load (const File& cueFile)
{
    return loadDocument<CueSheet> (cueFile);
}
