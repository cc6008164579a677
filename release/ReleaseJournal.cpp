/*
 * Writes and reads the text of a release save's journal. Both writers build a header line, then
 * one line per copy with its paths escaped, then the end line with the count that finish adds.
 * read splits the text back into lines and fields and checks the header, the version and the end
 * count. It then parses each line with parseCopy or parseCopyBeingWritten. Any flaw makes read
 * return no copies at all and a problem message, never a partial list.
 */
#include "release/ReleaseJournal.h"

#include "common/Utf8Text.h"

#include <string>

using namespace juce;

namespace
{
    // The prefix alone lets read tell a journal of another version apart from text that is no
    // journal.
    const std::string headerStart = "corvana-release-journal ";
    const std::string header = headerStart + "1";

    bool isEscaped (unsigned char byte) noexcept
    {
        // Control bytes, the space, '%' and DEL are escaped, so fields split on single spaces and
        // lines on line feeds; bytes of 0x80 and above pass unchanged.
        return byte <= 0x20 || byte == '%' || byte == 0x7f;
    }

    std::string escape (const File& file)
    {
        static constexpr char hex[] = "0123456789ABCDEF";
        std::string escaped;

        // The path's UTF-8 bytes are escaped one at a time: a space (0x20) becomes %20 and '%'
        // becomes %25.
        for (const auto byte : file.getFullPathName().toStdString())
        {
            const auto value = (unsigned char) byte;

            if (isEscaped (value))
                escaped.append ({ '%', hex[value >> 4], hex[value & 15] });
            else
                escaped += byte;
        }

        return escaped;
    }

    std::string numbers (const PlannedCopy& copy)
    {
        return copy.numbersLast ? "lasting" : "fleeting";
    }

    std::string identity (const FileIdentity& file)
    {
        return std::to_string (file.number) + " " + std::to_string (file.size);
    }

    // Empty parts are kept: "a  b" gives "a", "" and "b", and text ending in the separator gives a
    // final empty part, which read relies on. There is always at least one part, so fields[0]
    // exists.
    std::vector<std::string> split (const std::string& text, char separator)
    {
        std::vector<std::string> parts;
        size_t start = 0;

        for (auto end = text.find (separator); end != std::string::npos; end = text.find (separator, start))
        {
            parts.push_back (text.substr (start, end - start));
            start = end + 1;
        }

        parts.push_back (text.substr (start));
        return parts;
    }

    int hexDigit (char digit) noexcept
    {
        if (digit >= '0' && digit <= '9')
            return digit - '0';

        // Only upper-case digits are accepted, because escape writes only those; lower case gives
        // -1.
        return digit >= 'A' && digit <= 'F' ? digit - 'A' + 10 : -1;
    }

    /** A path as written: every escaped byte escaped and nothing else, whole UTF-8, and absolute. */
    std::optional<File> unescape (const std::string& field)
    {
        std::string bytes;

        for (size_t i = 0; i < field.size(); ++i)
        {
            // A raw byte that should have been escaped means the field is not as written.
            if (isEscaped ((unsigned char) field[i]) && field[i] != '%')
                return {};

            if (field[i] != '%')
            {
                bytes += field[i];
                continue;
            }

            // Both digits must lie within the field, so a '%' in either of the last two places
            // fails.
            const auto high = i + 2 < field.size() ? hexDigit (field[i + 1]) : -1;
            const auto low = i + 2 < field.size() ? hexDigit (field[i + 2]) : -1;

            // An escape of a byte that escape leaves as it is (%41, for instance) is refused, and
            // so is %00. Each path therefore has one spelling and holds no null byte.
            if (high < 0 || low < 0 || ! isEscaped ((unsigned char) (high * 16 + low)) || high * 16 + low == 0)
                return {};

            bytes += (char) (high * 16 + low);
            i += 2;
        }

        // The bytes are checked as whole UTF-8 before being turned into a String.
        if (! isValidUtf8 (bytes.data(), bytes.size()))
            return {};

        const auto path = String::fromUTF8 (bytes.data(), (int) bytes.size());

        // Relative paths are refused.
        if (! File::isAbsolutePath (path))
            return {};

        return File (path);
    }

    /** A decimal number as written: digits only, no leading zero, within the type's range. */
    template <typename Number>
    std::optional<Number> parseNumber (const std::string& field)
    {
        // Empty fields, signs, spaces and leading zeros such as "007" are refused, so each number
        // has one spelling.
        if (field.empty() || field.find_first_not_of ("0123456789") != std::string::npos || (field.size() > 1 && field[0] == '0'))
            return {};

        constexpr auto largest = (uint64) std::numeric_limits<Number>::max();
        uint64 value = 0;

        for (const auto digit : field)
        {
            // Overflow is tested before each digit. For int64, value 922337203685477580 followed
            // by 7 gives (9223372036854775807 - 7) / 10 = 922337203685477580, which is not
            // greater, so the maximum is reached. A final 8 gives 922337203685477579, which is
            // smaller than value, so the field is refused.
            if (value > (largest - (uint64) (digit - '0')) / 10)
                return {};

            value = value * 10 + (uint64) (digit - '0');
        }

        return (Number) value;
    }

    std::optional<bool> parseNumbersLast (const std::string& field)
    {
        if (field == "lasting")
            return true;

        if (field == "fleeting")
            return false;

        return {};
    }

    std::optional<FileIdentity> parseIdentity (const std::string& number, const std::string& size)
    {
        const auto parsedNumber = parseNumber<uint64> (number);
        const auto parsedSize = parseNumber<int64> (size);

        if (! parsedNumber || ! parsedSize)
            return {};

        FileIdentity identity;
        // The text holds no kind, so each identity read back is taken to be a file's.
        identity.kind = FileIdentity::Kind::file;
        identity.number = *parsedNumber;
        identity.size = *parsedSize;
        return identity;
    }

    std::optional<PlannedCopy> parseCopy (const std::vector<std::string>& fields)
    {
        const auto replaces = fields[0] == "replace";

        // A replace line has nine fields and a new line six: the word, the two paths, the copy's
        // number and size, and NUMBERS, with the old path and the previous identity added for
        // replace.
        if (fields.size() != (replaces ? 9u : 6u) || (! replaces && fields[0] != "new"))
            return {};

        const auto temporary = unescape (fields[1]);
        const auto destination = unescape (fields[2]);
        // For a new copy, old and previous hold empty values rather than nothing, so the check
        // below passes and replacesFile() is false.
        const auto old = replaces ? unescape (fields[3]) : std::optional<File> (File());
        const size_t next = replaces ? 4 : 3;
        const auto copy = parseIdentity (fields[next], fields[next + 1]);
        const auto previous = replaces ? parseIdentity (fields[6], fields[7]) : std::optional<FileIdentity> (FileIdentity());
        // NUMBERS is the last field in both kinds of line.
        const auto numbersLast = parseNumbersLast (fields.back());

        if (! temporary || ! destination || ! old || ! copy || ! previous || ! numbersLast)
            return {};

        return PlannedCopy { *temporary, *destination, *old, *copy, *previous, *numbersLast };
    }

    std::optional<CopyBeingWritten> parseCopyBeingWritten (const std::vector<std::string>& fields)
    {
        if (fields[0] == "copying" && fields.size() == 2)
        {
            const auto destination = unescape (fields[1]);
            // A copying line has no temporary yet, so it gets an empty temporary and number 0.
            return destination ? std::optional<CopyBeingWritten> ({ *destination, {}, 0 }) : std::nullopt;
        }

        if (fields[0] != "writing" || fields.size() != 4)
            return {};

        const auto temporary = unescape (fields[1]);
        const auto destination = unescape (fields[2]);
        const auto number = parseNumber<uint64> (fields[3]);

        if (! temporary || ! destination || ! number)
            return {};

        return CopyBeingWritten { *destination, *temporary, *number };
    }

    MemoryBlock finish (std::string text, size_t count)
    {
        // The count lets read spot a text cut short after any whole line.
        text += "end " + std::to_string (count) + "\n";
        return { text.data(), text.size() };
    }
}

MemoryBlock ReleaseJournal::write (const std::vector<PlannedCopy>& copies)
{
    std::string text = header + "\n";

    for (const auto& copy : copies)
    {
        if (copy.replacesFile())
            text += "replace " + escape (copy.temporary) + " " + escape (copy.destination) + " " + escape (copy.old) + " "
                    + identity (copy.copy) + " " + identity (copy.previous) + " " + numbers (copy) + "\n";
        else
            text += "new " + escape (copy.temporary) + " " + escape (copy.destination) + " " + identity (copy.copy) + " "
                    + numbers (copy) + "\n";
    }

    return finish (text, copies.size());
}

MemoryBlock ReleaseJournal::writeCopiesBeingWritten (const std::vector<CopyBeingWritten>& copies)
{
    std::string text = header + "\n";

    for (const auto& copy : copies)
    {
        if (copy.hasTemporary())
            text += "writing " + escape (copy.temporary) + " " + escape (copy.destination) + " " + std::to_string (copy.number) + "\n";
        else
            text += "copying " + escape (copy.destination) + "\n";
    }

    return finish (text, copies.size());
}

ReleaseJournal::Reading ReleaseJournal::read (const MemoryBlock& block)
{
    const std::string text (static_cast<const char*> (block.getData()), block.getSize());
    Reading reading;

    // Both lists are cleared, so a refused reading carries only its problem.
    const auto refuse = [&reading] (const String& problem)
    {
        reading.copies.clear();
        reading.copiesBeingWritten.clear();
        reading.problem = problem;
        return reading;
    };

    auto lines = split (text, '\n');

    // rfind at 0 tests the prefix; the version is whatever follows it, for instance "2" for a
    // header ending in " 2".
    const auto version = lines.front().rfind (headerStart, 0) == 0 ? lines.front().substr (headerStart.size()) : std::string();

    // A missing or non-numeric version means the text is no journal at all.
    if (version.empty() || version.find_first_not_of ("0123456789") != std::string::npos)
        return refuse ("it is not a journal of Corvana's");

    // A numeric version other than the one written here gets its own message.
    if (lines.front() != header)
        return refuse ("it is of version " + String (version) + ", which this version of Corvana cannot read");

    // The text ends with its line feed: the last part is empty, the one before it the end.
    if (lines.size() < 3 || ! lines.back().empty() || lines[lines.size() - 2] != "end " + std::to_string (lines.size() - 3))
        return refuse ("it is cut short");

    for (size_t line = 1; line + 2 < lines.size(); ++line)
    {
        const auto fields = split (lines[line], ' ');

        // One journal is of one stage of the save: its lines are all of the plan or all of the writing.
        if (const auto copy = parseCopy (fields); copy && reading.copiesBeingWritten.empty())
            reading.copies.push_back (*copy);
        else if (const auto written = parseCopyBeingWritten (fields); written && reading.copies.empty())
            reading.copiesBeingWritten.push_back (*written);
        else
            return refuse ("its line " + String ((int) line + 1) + " is not understood");
    }

    return reading;
}
