/*
 * Parses the command line into a CliArguments value; any error sets problem in the returned value
 * instead of throwing. One table gives each command its range of operand counts. Another table
 * ties each option to one command and to either a bool member it sets or a String member filled
 * from the next argument. Parsing scans for help first, then matches the command and sorts the
 * remaining arguments into options and operands, where a bare "--" ends the options. It then
 * checks the operand count and finally runs consistency checks for batch and verify.
 */
#include "cli/CliArguments.h"

#include "release/ReleaseManifest.h"

using namespace juce;

// The commands and options listed here match commandRules and optionRules below, so a change to
// one needs the same change in the other.
const String CliArguments::helpText {
    "Usage:\n"
    "  corvana-cli show [--json] FILE...\n"
    "  corvana-cli set [--force] CODE SOURCE DEST\n"
    "  corvana-cli batch [--force] [--all-or-nothing] [--allow-outside] [--out FOLDER] MANIFEST\n"
    "  corvana-cli verify [--json] [--allow-outside] [--expect MANIFEST] [FILE...]\n"
    "  corvana-cli recover [FOLDER]\n"
    "  corvana-cli --help | --version\n"
    "\n"
    "Writes an ISRC code into a copy of a WAV file exactly as the Corvana window saves it:\n"
    "in the axml chunk, in the RIFF INFO list and as an ID3v2 TSRC frame.\n"
    "\n"
    "  show    prints FILE<TAB>CODE for each file, the code the window shows (axml only);\n"
    "          --json prints one JSON object per file, with the INFO ISRC, the ID3 TSRC,\n"
    "          the bext coding history and the damage the file was read through\n"
    "  set     writes a copy of SOURCE carrying CODE to DEST; --force replaces an\n"
    "          existing DEST\n"
    "  batch   runs set for every row \"source,isrc,destination\" of a CSV manifest (UTF-8,\n"
    "          optional header row; relative paths start at the manifest's folder), or\n"
    "          for every track of a CUE sheet (.cue: a WAV file of its own per track and\n"
    "          its ISRC), copied into the folder given with --out under its own name;\n"
    "          a manifest's destinations end in .wav; --all-or-nothing checks every row\n"
    "          first and puts the copies in place only when all of them are written: one\n"
    "          failure and no file changes; a CUE sheet that names a file outside its\n"
    "          own folder is refused unless --allow-outside is given\n"
    "  verify  checks a delivery: each FILE carries one valid code in all three places\n"
    "          and is a whole RIFF or RF64 file, and no two files carry the same code;\n"
    "          prints \"OK CODE FILE\" or \"FAIL FILE: reasons\", then \"N ok, M failed\";\n"
    "          --expect also checks each row of a manifest (CSV or CUE, as for batch):\n"
    "          its copy is there with its code and its source's audio, and no file is\n"
    "          left out of it; without FILE, the manifest's destinations are checked\n"
    "          (a CUE sheet needs the files); --allow-outside takes a CUE sheet's files\n"
    "          outside its folder, as for batch; --json prints one JSON object per file\n"
    "  recover settles the all-or-nothing saves that a crash, a power cut or a kill\n"
    "          interrupted (only those with a destination in FOLDER, when given): each\n"
    "          is undone, or finished when all its copies were in place; one line each,\n"
    "          and status 1 when one could not be settled (batch --all-or-nothing and\n"
    "          the window settle them first by themselves)\n"
    "\n"
    "Exit status: 0 on success, 1 when a file failed, 2 for a wrong command line.\n"
};

namespace
{
    // One command word, with its Command value and the inclusive range of operands it accepts once
    // options are removed.
    struct CommandRule
    {
        const char* name;
        CliArguments::Command command;
        int minOperands, maxOperands;
    };

    // show needs at least one file, set exactly three operands, batch one manifest, verify any
    // number, and recover at most one; max() stands for no upper limit.
    const CommandRule commandRules[] =
    {
        { "show",    CliArguments::Command::show,    1, std::numeric_limits<int>::max() },
        { "set",     CliArguments::Command::set,     3, 3 },
        { "batch",   CliArguments::Command::batch,   1, 1 },
        { "verify",  CliArguments::Command::verify,  0, std::numeric_limits<int>::max() },
        { "recover", CliArguments::Command::recover, 0, 1 },
    };

    /** An option of a command: a flag it sets, or a text it takes from the next argument. */
    struct OptionRule
    {
        // Rules are scoped per command, so a shared name such as --force or --json is listed once
        // for each command that takes it.
        const char* command;
        const char* name;
        // The bool member the option sets to true; null when the option takes a value.
        bool CliArguments::* flag;
        // The String member filled from the following argument; null for a flag.
        juce::String CliArguments::* value;
    };

    const OptionRule optionRules[] =
    {
        { "show",   "--json",           &CliArguments::json,         nullptr },
        { "set",    "--force",          &CliArguments::force,        nullptr },
        { "batch",  "--force",          &CliArguments::force,        nullptr },
        { "batch",  "--all-or-nothing", &CliArguments::allOrNothing, nullptr },
        { "batch",  "--allow-outside",  &CliArguments::allowOutside, nullptr },
        { "batch",  "--out",            nullptr,                     &CliArguments::outFolder },
        { "verify", "--json",           &CliArguments::json,         nullptr },
        { "verify", "--allow-outside",  &CliArguments::allowOutside, nullptr },
        { "verify", "--expect",         nullptr,                     &CliArguments::expectManifest },
    };

    // A refused parse keeps the default command and carries only the message in problem.
    CliArguments refuse (const String& problem)
    {
        CliArguments result;
        result.problem = problem;
        return result;
    }

    bool isCueSheet (const String& manifestName)
    {
        // The manifest is classified from its name alone, without the file system, so a missing
        // manifest is still classified.
        return ReleaseManifest::isCueSheet (File::createFileWithoutCheckingPath (manifestName));
    }

    /** A CSV manifest may name files in any folder; a CUE sheet's stay in its own unless allowed. */
    String findOutsideProblem (const CliArguments& arguments, const String& manifestName)
    {
        // Only a CUE sheet's paths are confined, so the flag is refused for a CSV manifest rather
        // than ignored.
        if (arguments.allowOutside && ! isCueSheet (manifestName))
            return "--allow-outside is for a CUE sheet; a CSV manifest may name files in any folder";

        return {};
    }

    /** A CUE sheet names no destinations, a CSV manifest names all of them. */
    String findBatchProblem (const CliArguments& arguments)
    {
        // operands[0] exists here, because batch's rule demands exactly one operand and the count
        // is checked before this runs.
        const auto manifestName = arguments.operands[0];

        // --out is required exactly when the manifest is a CUE sheet: "batch a.cue" is refused,
        // and so is "batch a.csv --out x".
        if (isCueSheet (manifestName) && arguments.outFolder.isEmpty())
            return "a CUE sheet needs --out FOLDER, the folder its copies go to";

        if (! isCueSheet (manifestName) && arguments.outFolder.isNotEmpty())
            return "--out is for a CUE sheet; a CSV manifest names every destination itself";

        return findOutsideProblem (arguments, manifestName);
    }

    /** The files come from the arguments or from a CSV manifest; a CUE sheet names only sources. */
    String findVerifyProblem (const CliArguments& arguments)
    {
        // The rule table allows zero operands only because --expect can supply the files; with
        // neither, there is nothing to check.
        if (arguments.operands.isEmpty() && arguments.expectManifest.isEmpty())
            return "verify needs FILE... or --expect MANIFEST";

        // Without files, verify checks the manifest's destinations, and a CUE sheet names none.
        if (arguments.operands.isEmpty() && isCueSheet (arguments.expectManifest))
            return "a CUE sheet names no copies; give the files to verify";

        if (arguments.allowOutside && arguments.expectManifest.isEmpty())
            return "--allow-outside is for a CUE sheet given with --expect";

        // With no expect manifest, allowOutside is off by this point, so this finds nothing.
        return findOutsideProblem (arguments, arguments.expectManifest);
    }
}

CliArguments CliArguments::parse (const StringArray& args)
{
    // Everything after the first "--" is an operand, even text that looks like an option. For
    // "show -- --json", optionsEnd is 1, so "--json" is taken as a file name.
    const auto endOfOptions = args.indexOf ("--");
    const auto optionsEnd = endOfOptions < 0 ? args.size() : endOfOptions;

    // Help outranks every other argument before "--", even an unknown command or a wrong count:
    // "set --help" gives Command::help.
    for (int i = 0; i < optionsEnd; ++i)
    {
        if (args[i] == "--help" || args[i] == "-h")
        {
            CliArguments result;
            result.command = Command::help;
            return result;
        }
    }

    if (args.isEmpty())
        return refuse ("no command given");

    // --version counts only as the first argument, and only on its own.
    if (args[0] == "--version")
    {
        if (args.size() > 1)
            return refuse ("--version takes no arguments");

        CliArguments result;
        result.command = Command::version;
        return result;
    }

    // The command must be the first argument, so "--json show" is refused as an unknown command.
    const auto* rule = std::find_if (std::begin (commandRules), std::end (commandRules),
                                     [&] (const CommandRule& r) { return args[0] == r.name; });

    if (rule == std::end (commandRules))
        return refuse ("unknown command '" + args[0] + "'");

    CliArguments result;
    result.command = rule->command;

    for (int i = 1; i < args.size(); ++i)
    {
        // A match needs a position before optionsEnd, the current command and the exact name. So
        // "show --force x" falls through to the unknown-option branch.
        const auto* option = std::find_if (std::begin (optionRules), std::end (optionRules), [&] (const OptionRule& o)
                                           { return i < optionsEnd && args[0] == o.command && args[i] == o.name; });

        if (option != std::end (optionRules) && option->flag != nullptr)
        {
            result.*(option->flag) = true;
        }
        else if (option != std::end (optionRules))
        {
            // The value must come before "--" and must not be empty. For "batch --out -- a.cue", i
            // + 1 equals optionsEnd, so the option is refused.
            if (i + 1 >= optionsEnd || args[i + 1].isEmpty())
                return refuse (String (option->name) + " needs a value");

            // ++i consumes the value so it is not also taken as an operand; a repeated option
            // keeps its last value.
            result.*(option->value) = args[++i];
        }
        else if (i < optionsEnd && args[i].startsWith ("--"))
        {
            // Any other word starting with "--" before the end of options is refused; a lone "-"
            // becomes an operand.
            return refuse ("unknown option '" + args[i] + "' for " + rule->name);
        }
        else if (i != endOfOptions)
        {
            // The first "--" itself is dropped, and any later "--" becomes an operand.
            result.operands.add (args[i]);
        }
    }

    // Operands are counted after options are removed, so "set --force A B C" has three.
    if (result.operands.size() < rule->minOperands || result.operands.size() > rule->maxOperands)
        return refuse (String ("wrong number of arguments for ") + rule->name);

    // The command-specific checks run last, once the operand count is known to be in range.
    if (const auto problem = result.command == Command::batch  ? findBatchProblem (result)
                           : result.command == Command::verify ? findVerifyProblem (result)
                                                               : String();
        problem.isNotEmpty())
        return refuse (problem);

    return result;
}
