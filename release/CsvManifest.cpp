#include "release/CsvManifest.h"

#include "common/PlainFileName.h"
#include "common/ResolvedPath.h"
#include "release/DocumentText.h"

#include <csv.h>

#include <algorithm>

using namespace juce;

namespace
{
    const StringArray headerFields { "source", "isrc", "destination" };

    struct CsvRecord
    {
        int lineNumber = 0;         // where the record starts, counting from 1
        StringArray fields;
        String problem;             // why the record could not be read whole
    };

    /** Splits CSV text (RFC 4180, LF or CRLF line ends) into records with libcsv. The text goes in
        in pieces that end at each line feed and carriage return: a record starts only where a piece
        does, so that each record knows the line it starts on even when a quoted field holds line
        breaks, or when a bare carriage return ends the record before it within a line.
    */
    class CsvRecordReader
    {
    public:
        CsvRecordReader()     { startParser(); }
        ~CsvRecordReader()    { csv_free (&parser); }

        std::vector<CsvRecord> read (const char* text, size_t size)
        {
            const auto* const end = text + size;

            for (const auto* piece = text; piece < end;)
            {
                const auto* const lineBreak = std::find_if (piece, end, [] (char c) { return c == '\n' || c == '\r'; });
                const auto length = (size_t) ((lineBreak < end ? lineBreak + 1 : end) - piece);

                if (record.lineNumber == 0)
                    record.lineNumber = lineNumber;

                // A strict parser stops at a quote that RFC 4180 does not allow; the record fails,
                // and reading goes on after the next line break.
                if (csv_parse (&parser, piece, length, addField, endRecord, this) != length)
                {
                    failRecord ("a double quote stands inside a field that is not quoted, or after the closing quote of one");
                    csv_free (&parser);
                    startParser();
                }

                if (piece[length - 1] == '\n')
                    ++lineNumber;

                piece += length;
            }

            if (csv_fini (&parser, addField, endRecord, this) != 0)
                failRecord ("a quoted field is not closed");

            return std::move (records);
        }

    private:
        void startParser()
        {
            // Blank lines come through as empty records, so that no record takes its line number
            // from a blank line before it.
            csv_init (&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
            // Spaces around a field belong to it: they may be part of a file name.
            csv_set_space_func (&parser, [] (unsigned char) { return 0; });
        }

        static void addField (void* bytes, size_t length, void* reader)
        {
            auto& self = *static_cast<CsvRecordReader*> (reader);
            self.record.fields.add (length > 0 ? String::fromUTF8 (static_cast<const char*> (bytes), (int) length) : String());
        }

        static void endRecord (int, void* reader)
        {
            auto& self = *static_cast<CsvRecordReader*> (reader);

            if (! self.record.fields.isEmpty())
                self.records.push_back (self.record);

            self.record = {};
        }

        void failRecord (const String& problem)
        {
            record.fields.clear();
            record.problem = problem;
            records.push_back (record);
            record = {};
        }

        csv_parser parser {};
        int lineNumber = 1;
        CsvRecord record;
        std::vector<CsvRecord> records;

        JUCE_DECLARE_NON_COPYABLE (CsvRecordReader)
    };

    bool isBlank (const CsvRecord& record)
    {
        return record.fields.size() == 1 && record.fields[0].isEmpty() && record.problem.isEmpty();
    }

    /** A cell that starts with any number of "'" and then a character a spreadsheet reads as the
        start of a formula: "=SUM(A1)", "-1", "'=x", "''=x". Such a cell is written with one "'" more
        in front and read with one less, so that every other cell, "'Round Midnight.wav" among them,
        reads as it was written.
    */
    bool takesFormulaMark (const String& cell)
    {
        const auto text = cell.trimCharactersAtStart ("'");
        return text.isNotEmpty() && String ("=+-@\t\r").containsChar (text[0]);
    }

    String withFormulaMark (const String& cell)
    {
        return takesFormulaMark (cell) ? "'" + cell : cell;
    }

    String withoutFormulaMark (const String& cell)
    {
        return cell.startsWithChar ('\'') && takesFormulaMark (cell) ? cell.substring (1) : cell;
    }

    /** Why a destination as written cannot be a copy's, or empty. */
    String getDestinationProblem (const String& destination)
    {
        if (! destination.endsWithIgnoreCase (".wav"))
            return "the destination " + destination + " does not end in .wav";

        const auto name = destination.fromLastOccurrenceOf ("/", false, false)
                                     .fromLastOccurrenceOf (File::getSeparatorString(), false, false);

        if (const auto fault = findPlainNameFault (name); fault.isNotEmpty())
            return "the destination " + destination + " cannot be written: its name " + fault;

        return {};
    }

    String getFieldsProblem (const StringArray& fields)
    {
        if (fields.size() != headerFields.size())
            return "expected 3 fields (source,isrc,destination), found " + String (fields.size());

        if (fields[0].isEmpty() || fields[2].isEmpty())
            return "the source or the destination is empty";

        return getDestinationProblem (fields[2]);
    }

    /** A path as the manifest holds it: relative to its folder when inside it. */
    String pathInManifest (const File& file, const File& folder)
    {
        return file.isAChildOf (folder) ? file.getRelativePathFrom (folder) : file.getFullPathName();
    }

    /** The field in double quotes, with quotes inside doubled, and its formula mark. */
    std::string quotedField (const String& text)
    {
        const std::string bytes (withFormulaMark (text).toRawUTF8());
        std::string quoted (bytes.size() * 2 + 2, '\0');
        quoted.resize (csv_write (quoted.data(), quoted.size(), bytes.data(), bytes.size()));
        return quoted;
    }
}

CsvManifest CsvManifest::parse (const MemoryBlock& bytes, const File& folder)
{
    CsvManifest manifest;
    const auto text = decodeDocumentText (bytes);

    if (! text.has_value())
    {
        manifest.problem = "the manifest is not UTF-8 text";
        return manifest;
    }

    auto records = CsvRecordReader().read (text->toRawUTF8(), text->getNumBytesAsUTF8());
    records.erase (std::remove_if (records.begin(), records.end(), isBlank), records.end());

    if (! records.empty() && records.front().fields == headerFields)
        records.erase (records.begin());

    for (const auto& record : records)
    {
        StringArray fields;

        for (const auto& field : record.fields)
            fields.add (withoutFormulaMark (field));

        ReleaseRow row;
        row.lineNumber = record.lineNumber;
        row.problem = record.problem.isNotEmpty() ? record.problem : getFieldsProblem (fields);

        if (row.problem.isEmpty())
        {
            row.source = resolvePath (folder, fields[0]);
            row.code = fields[1];
            row.destination = resolvePath (folder, fields[2]);
        }

        manifest.rows.push_back (row);
    }

    return manifest;
}

CsvManifest CsvManifest::load (const File& manifestFile)
{
    return loadDocument<CsvManifest> (manifestFile);
}

Result writeCsvManifest (const std::vector<ReleaseRow>& rows, const File& manifestFile)
{
    const auto folder = manifestFile.getParentDirectory();
    std::string text = headerFields.joinIntoString (",").toStdString() + "\n";

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];

        if (row.source == File() || row.destination == File())
            return Result::fail ("Cannot write the manifest " + manifestFile.getFullPathName() + ": row " + String (i + 1)
                                 + " has no " + (row.source == File() ? "source" : "destination") + " file.");

        text += quotedField (pathInManifest (row.source, folder)) + "," + quotedField (row.code) + ","
              + quotedField (pathInManifest (row.destination, folder)) + "\n";
    }

    // Written whole under another name first: an old manifest is never left half overwritten.
    TemporaryFile temporary (manifestFile);

    if (! temporary.getFile().replaceWithData (text.data(), text.size()) || ! temporary.overwriteTargetFileWithTemporary())
        return Result::fail ("Cannot write the manifest " + manifestFile.getFullPathName() + ".");

    return Result::ok();
}
