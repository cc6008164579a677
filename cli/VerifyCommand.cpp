/*
 * Runs verify. The operands become files, with an index from each file's FileSet key to the first
 * name given for it. An optional manifest comes through loadManifestRows, and DeliveryCheck::run
 * checks everything. Each entry prints under the user's name for the file when one maps to it,
 * either as a text line with its warnings on err or as a JSON line. The count line and exit status
 * come from the delivery's passed and failed totals.
 */
#include "cli/VerifyCommand.h"

#include "cli/JsonText.h"
#include "cli/ManifestRows.h"
#include "cli/OperandFile.h"
#include "release/DeliveryCheck.h"
#include "release/FileSet.h"
#include "wavwrite/IsrcCode.h"

#include <unordered_map>

using namespace juce;

namespace
{
    String toJsonLine (const String& name, const DeliveryCheck::Entry& entry)
    {
        const auto& check = entry.check;
        const auto& codes = check.codes;
        // Reads one member of the codes through a pointer to member, giving JSON null when the
        // file's codes could not be read.
        const auto place = [&codes] (String WavFileCodes::* member)
        {
            return codes.has_value() ? toJsonString ((*codes).*member) : String ("null");
        };

        auto line = "{\"file\": " + toJsonString (name)
                  + ", \"ok\": " + (check.passed() ? "true" : "false")
                  + ", \"code\": " + toJsonString (check.code)
                  + ", \"axml\": " + place (&WavFileCodes::isrc)
                  + ", \"info_isrc\": " + place (&WavFileCodes::infoIsrc)
                  + ", \"id3_tsrc\": " + place (&WavFileCodes::id3Tsrc)
                  + ", \"framing\": " + (codes.has_value() ? toJsonString (check.isRF64 ? "RF64" : "RIFF") : "null");

        // expected_code and source appear only for entries matched to a manifest row; an empty
        // source File becomes null.
        if (entry.row.has_value())
            line << ", \"expected_code\": " << toJsonString (normaliseIsrc (entry.row->code))
                 << ", \"source\": " << (entry.row->source != File() ? toJsonString (entry.row->source.getFullPathName()) : "null");

        return line + ", \"failures\": " + toJsonArray (check.failures) + ", \"warnings\": " + toJsonArray (check.warnings) + "}";
    }

    /** The name the user gave for the file, else the entry's own. */
    String findGivenName (const DeliveryCheck::Entry& entry, const StringArray& fileNames,
                          const std::unordered_map<String, int>& givenIndex)
    {
        // Looks the file up by FileSet key, so another spelling of a file finds the name given
        // first. An entry with no file falls back to its own name.
        const auto found = givenIndex.find (FileSet::keyOf (entry.check.file));
        return entry.check.file != File() && found != givenIndex.end() ? fileNames[found->second] : entry.name;
    }
}

ExitStatus runVerify (const StringArray& fileNames, const String& manifestName, bool allowOutside, bool json,
                      std::ostream& out, std::ostream& err)
{
    Array<File> files;
    // The first name given for each file, found by hashing: a delivery may have thousands.
    std::unordered_map<String, int> givenIndex;

    for (const auto& name : fileNames)
    {
        files.add (operandFile (name));
        // emplace keeps an existing key, so a file named twice keeps its first index.
        givenIndex.emplace (FileSet::keyOf (files.getLast()), files.size() - 1);
    }

    std::optional<std::vector<ReleaseRow>> expectedRows;

    if (manifestName.isNotEmpty())
    {
        // An empty File is passed as the CUE copy folder.
        expectedRows = loadManifestRows (operandFile (manifestName), {}, allowOutside, err);

        // loadManifestRows has already written the reason on err.
        if (! expectedRows.has_value())
            return exitFailure;
    }

    // expectedRows stays empty when no manifest was given.
    const auto delivery = DeliveryCheck::run (files, expectedRows);

    for (const auto& entry : delivery.entries)
    {
        const auto name = findGivenName (entry, fileNames, givenIndex);
        const auto& check = entry.check;

        if (json)
            out << toJsonLine (name, entry) << std::endl;
        else if (check.passed())
            out << "OK " << check.code << " " << name << std::endl;
        else
            out << "FAIL " << name << ": " << check.failures.joinIntoString ("; ") << std::endl;

        // With json, warnings stay inside the JSON object instead of going to err.
        if (! json)
            for (const auto& warning : check.warnings)
                err << "corvana-cli: warning: " << name << ": " << warning << std::endl;
    }

    if (! json)
        out << delivery.countPassed() << " ok, " << delivery.countFailed() << " failed" << std::endl;

    // The status depends only on the number of failed files.
    return delivery.countFailed() == 0 ? exitSuccess : exitFailure;
}
