/*
 * Reads a batch manifest in two stages. splitCsvRecords cuts decoded text into records, each with
 * the line it starts on. CsvManifest::parse checks the bytes, drops blank records and a leading
 * header, and turns each remaining record into a Row. A record that cannot be used still yields a
 * Row with its problem set, so its line can be reported. Only unreadable or non-UTF-8 bytes fail
 * the whole manifest, and load resolves the paths against the manifest's folder.
 */
#include "cli/CsvManifest.h"

using namespace juce;

std::vector<CsvRecord> splitCsvRecords (const String& text)
{
    std::vector<CsvRecord> records;
    CsvRecord record;
    String field;
    // Counts physical lines, including those inside quoted fields, so a record after a multi-line
    // record still gets the line it starts on.
    int line = 1;
    bool inQuotes = false, fieldWasQuoted = false;

    // Adds the last field even when it is empty, so an empty line becomes one record with one
    // empty field.
    const auto endRecord = [&]
    {
        record.fields.add (field);
        records.push_back (record);
        record = CsvRecord();
        field.clear();
        fieldWasQuoted = false;
    };

    record.lineNumber = line;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (inQuotes)
        {
            // Inside quotes, a doubled quote stands for one: "a""b" gives a"b, and ++p skips the
            // second quote.
            if (c == '"' && *p == '"')
            {
                field += c;
                ++p;
            }
            else if (c == '"')
            {
                inQuotes = false;
            }
            else
            {
                field += c;
                line += (c == '\n' ? 1 : 0);
            }
        }
        else if (c == '"' && field.isEmpty() && ! fieldWasQuoted)
        {
            // A quote opens a field only at its start; in ab"c the quote is kept as text.
            // fieldWasQuoted stops an empty quoted field such as "" from opening again.
            inQuotes = fieldWasQuoted = true;
        }
        else if (c == ',')
        {
            record.fields.add (field);
            field.clear();
            fieldWasQuoted = false;
        }
        else if (c == '\n' || (c == '\r' && *p == '\n'))
        {
            // A CR ends a line only before an LF; a lone CR stays in the field.
            if (c == '\r')
                ++p;

            endRecord();
            record.lineNumber = ++line;
        }
        else
        {
            field += c;
        }
    }

    // Keeps a last record that has no line end. A text that ends in a line break adds no empty
    // record, because field, record and flags are all reset then; an empty text gives no records.
    if (inQuotes || field.isNotEmpty() || ! record.fields.isEmpty() || fieldWasQuoted)
    {
        record.unterminatedQuote = inQuotes;
        endRecord();
    }

    return records;
}

namespace
{
    bool isBlank (const CsvRecord& record)
    {
        // A line holding only "" also counts as blank, because the quotes leave no trace in the
        // fields.
        return record.fields.size() == 1 && record.fields[0].isEmpty() && ! record.unterminatedQuote;
    }

    bool isHeader (const CsvRecord& record)
    {
        // Matches all three names exactly and case-sensitively.
        return record.fields == StringArray ("source", "isrc", "destination");
    }
}

CsvManifest CsvManifest::parse (const MemoryBlock& bytes, const File& folder)
{
    CsvManifest manifest;
    auto* data = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();

    // Skips a UTF-8 byte order mark.
    if (size >= 3 && memcmp (data, "\xef\xbb\xbf", 3) == 0)
    {
        data += 3;
        size -= 3;
    }

    // A NUL byte is refused even though it is valid UTF-8. An empty file passes both tests and
    // gives no rows.
    if (size > 0 && (! CharPointer_UTF8::isValidString (data, (int) size) || memchr (data, 0, size) != nullptr))
    {
        manifest.problem = "the manifest is not UTF-8 text";
        return manifest;
    }

    auto records = splitCsvRecords (String::fromUTF8 (data, (int) size));
    // Blank records are removed before the header test, so blank lines may come before the header.
    records.erase (std::remove_if (records.begin(), records.end(), isBlank), records.end());

    if (! records.empty() && isHeader (records.front()))
        records.erase (records.begin());

    for (const auto& record : records)
    {
        Row row;
        row.lineNumber = record.lineNumber;

        // Only the first problem found is kept: an unclosed quote, then the field count, then an
        // empty path.
        if (record.unterminatedQuote)
            row.problem = "a quoted field is not closed";
        else if (record.fields.size() != 3)
            row.problem = "expected 3 fields (source,isrc,destination), found " + String (record.fields.size());
        else if (record.fields[0].isEmpty() || record.fields[2].isEmpty())
            row.problem = "the source or the destination is empty";

        if (row.problem.isEmpty())
        {
            // Relative paths are taken from the manifest's folder; the ISRC is kept as written.
            row.source = folder.getChildFile (record.fields[0]);
            row.isrc = record.fields[1];
            row.destination = folder.getChildFile (record.fields[2]);
        }

        manifest.rows.push_back (row);
    }

    return manifest;
}

CsvManifest CsvManifest::load (const File& manifestFile)
{
    MemoryBlock bytes;

    // A missing path and a folder get the same message as a failed read.
    if (! manifestFile.existsAsFile() || ! manifestFile.loadFileAsData (bytes))
    {
        CsvManifest manifest;
        manifest.problem = "cannot read " + manifestFile.getFullPathName();
        return manifest;
    }

    return parse (bytes, manifestFile.getParentDirectory());
}
