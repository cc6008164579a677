#include "release/CueSheet.h"

#include "common/CanonicalPath.h"
#include "common/PlainFileName.h"
#include "common/ResolvedPath.h"
#include "release/DocumentText.h"
#include "wavwrite/IsrcCode.h"

#include <libcue.h>

#include <cstdio>
#include <limits>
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

    /** libcue keeps a name of up to 1022 bytes and cuts a longer one, which then names another file. */
    constexpr int maxLineBytes = 1000;

    /** libcue keeps 99 tracks and reads each one past them into the 99th. */
    constexpr size_t maxTracks = 99;

    /** The lines as libcue counts them (at line feeds), without a CR at their end. */
    StringArray splitLines (const String& text)
    {
        StringArray lines;
        lines.addTokens (text, "\n", {});

        for (auto& line : lines)
            if (line.endsWithChar ('\r'))
                line = line.dropLastCharacters (1);

        return lines;
    }

    String findLongLine (const StringArray& lines)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (const auto bytes = (int) lines[i].getNumBytesAsUTF8(); bytes > maxLineBytes)
                return "line " + String (i + 1) + " is " + String (bytes) + " bytes long; a CUE sheet's lines hold at most "
                       + String (maxLineBytes);

        return {};
    }

    /** A TRACK or FILE command and the line it stands on. */
    struct CommandLine
    {
        int lineNumber;
        String argument;    // a TRACK's number as written, a FILE's name as libcue reads it
    };

    /** A command's first argument: in double or single quotes, or up to the next space. */
    String readArgument (const String& text)
    {
        if (text.startsWithChar ('"') || text.startsWithChar ('\''))
            return text.substring (1).upToFirstOccurrenceOf (text.substring (0, 1), false, false);

        return text.upToFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf ("\t", false, false);
    }

    /** The lines that give the command (in capitals, as libcue reads it). */
    std::vector<CommandLine> findCommandLines (const StringArray& lines, const String& command)
    {
        std::vector<CommandLine> found;

        for (int i = 0; i < lines.size(); ++i)
        {
            const auto text = lines[i].trimStart();

            if (text.startsWith (command) && (text.length() == command.length() || CharacterFunctions::isWhitespace (text[command.length()])))
                found.push_back ({ i + 1, readArgument (text.substring (command.length()).trimStart()) });
        }

        return found;
    }

    /** Why the TRACK lines are not the tracks that libcue read, or empty. libcue numbers the tracks
        as they come; a track it lost, or a TRACK line it did not take for one, would give a row
        another row's code or line.
    */
    String findTrackMismatch (const std::vector<CommandLine>& trackLines, int trackCount)
    {
        if ((int) trackLines.size() != trackCount)
            return "the CUE sheet has " + String ((int) trackLines.size()) + " TRACK lines but reads as " + String (trackCount)
                   + (trackCount == 1 ? " track" : " tracks") + ": some line is not in the CUE format";

        for (size_t i = 0; i < trackLines.size(); ++i)
        {
            const auto& number = trackLines[i].argument;

            if (! number.containsOnly ("0123456789") || number.getIntValue() != (int) i + 1)
                return "line " + String (trackLines[i].lineNumber) + ": TRACK " + number + " is the sheet's track "
                       + String ((int) i + 1) + "; tracks are numbered from 01 up, one after the other";
        }

        return {};
    }

    /** Why the file that libcue gives a track is not one of the track's own FILE lines, or empty. A
        track's own are the last FILE line before its TRACK line and those between it and the next
        track, where a sheet that leaves a gap in the previous file puts the file of the track's INDEX
        01. libcue gives a FILE line after a TRACK line to that track until its INDEX 01 has come, so
        that a sheet without INDEX lines would give each file the code of the track before it.
    */
    String findFileMismatch (const std::vector<CommandLine>& fileLines, const std::vector<CommandLine>& trackLines,
                             const StringArray& trackFiles)
    {
        for (size_t i = 0; i < trackLines.size(); ++i)
        {
            const auto start = trackLines[i].lineNumber;
            const auto end = i + 1 < trackLines.size() ? trackLines[i + 1].lineNumber : std::numeric_limits<int>::max();
            StringArray own;

            for (const auto& fileLine : fileLines)
            {
                if (fileLine.lineNumber < start)
                    own = StringArray (fileLine.argument);
                else if (fileLine.lineNumber < end)
                    own.add (fileLine.argument);
            }

            if (const auto& file = trackFiles[(int) i]; file.isNotEmpty() && ! own.contains (file))
                return "line " + String (start) + ": TRACK " + trackLines[i].argument + " would be read with " + file
                       + ", another track's FILE: a FILE line after a TRACK line and before its INDEX 01 belongs to that track";
        }

        return {};
    }

    /** The line of the FILE command that names the file, or fallback when none does. */
    int findFileLine (const std::vector<CommandLine>& fileLines, const String& fileName, int fallback)
    {
        for (const auto& fileLine : fileLines)
            if (fileLine.argument == fileName)
                return fileLine.lineNumber;

        return fallback;
    }

    String fromLibcue (const char* text)
    {
        return text != nullptr ? String::fromUTF8 (text) : String();
    }

    /** A FILE name as written; sheets made on Windows separate folders with backslashes. */
    String withSeparators (const String& name)
    {
       #if JUCE_WINDOWS
        return name.replaceCharacter ('/', '\\');
       #else
        return name.replaceCharacter ('\\', '/');
       #endif
    }

    /** Why the file cannot give its copy a name of its own, or empty: it names a folder ("sub/..",
        "sub/"), or a name that the system reads as another ("x.wav." on Windows).
    */
    String findCopyNameProblem (const String& fileName)
    {
        const auto name = withSeparators (fileName).fromLastOccurrenceOf (File::getSeparatorString(), false, false);

        if (const auto fault = findPlainNameFault (name); fault.isNotEmpty())
            return "FILE \"" + fileName + "\" cannot name a copy: its name " + fault;

        return {};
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
    const auto lines = splitLines (text);

    if (const auto longLine = findLongLine (lines); longLine.isNotEmpty())
    {
        sheet.problem = longLine;
        return sheet;
    }

    const auto trackLines = findCommandLines (lines, "TRACK");

    if (trackLines.empty())
    {
        sheet.problem = "the CUE sheet lists no tracks";
        return sheet;
    }

    if (trackLines.size() > maxTracks)
    {
        sheet.problem = "the CUE sheet lists " + String ((int) trackLines.size()) + " tracks; a CUE sheet holds at most "
                        + String ((int) maxTracks);
        return sheet;
    }

    const auto cd = parseWithLibcue (text);

    if (cd == nullptr || cd_get_ntrack (cd.get()) <= 0)
    {
        sheet.problem = "the CUE sheet cannot be read: its lines do not follow the CUE format";
        return sheet;
    }

    const auto trackCount = cd_get_ntrack (cd.get());
    StringArray trackFiles;

    for (int number = 1; number <= trackCount; ++number)
        trackFiles.add (fromLibcue (track_get_filename (cd_get_track (cd.get(), number))));

    const auto fileLines = findCommandLines (lines, "FILE");

    auto mismatch = findTrackMismatch (trackLines, trackCount);

    if (mismatch.isEmpty())
        mismatch = findFileMismatch (fileLines, trackLines, trackFiles);

    if (mismatch.isNotEmpty())
    {
        sheet.problem = mismatch;
        return sheet;
    }

    std::unordered_set<String> fileNames;

    for (int number = 1; number <= trackCount; ++number)
    {
        auto* track = cd_get_track (cd.get(), number);
        const auto& fileName = trackFiles[number - 1];

        if (fileName.isNotEmpty() && fileNames.count (fileName) > 0)
        {
            sheet.rows.clear();
            sheet.outsideFiles.clear();
            sheet.problem = "the CUE sheet describes one image file, " + fileName + ", for several tracks; "
                            "a release needs a WAV file of its own for each track";
            return sheet;
        }

        fileNames.insert (fileName);

        ReleaseRow row;
        row.lineNumber = trackLines[(size_t) number - 1].lineNumber;
        row.code = readCode (track);

        if (fileName.isEmpty())
        {
            row.problem = "track " + String (number) + " has no FILE";
        }
        else
        {
            row.source = resolvePath (folder, withSeparators (fileName));
            row.problem = findCopyNameProblem (fileName);

            if (row.problem.isEmpty() && ! liesInsideFolder (row.source, folder))
                sheet.outsideFiles.add ("line " + String (findFileLine (fileLines, fileName, row.lineNumber)) + ": FILE \""
                                        + fileName + "\" lies outside the CUE sheet's folder: "
                                        + findCanonicalFile (row.source).getFullPathName());
        }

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
