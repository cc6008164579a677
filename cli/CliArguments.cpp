#include "cli/CliArguments.h"

using namespace juce;

const String CliArguments::helpText {
    "Usage:\n"
    "  corvana-cli show [--json] FILE...\n"
    "  corvana-cli set [--force] CODE SOURCE DEST\n"
    "  corvana-cli batch [--force] MANIFEST.csv\n"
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
    "          optional header row); relative paths start at the manifest's folder\n"
    "\n"
    "Exit status: 0 on success, 1 when a file failed, 2 for a wrong command line.\n"
};

namespace
{
    struct CommandRule
    {
        const char* name;
        CliArguments::Command command;
        const char* option;        // the one option the command takes,
        bool CliArguments::* flag; // and the flag it sets
        int minOperands, maxOperands;
    };

    const CommandRule rules[] =
    {
        { "show",  CliArguments::Command::show,  "--json",  &CliArguments::json,  1, std::numeric_limits<int>::max() },
        { "set",   CliArguments::Command::set,   "--force", &CliArguments::force, 3, 3 },
        { "batch", CliArguments::Command::batch, "--force", &CliArguments::force, 1, 1 },
    };

    CliArguments refuse (const String& problem)
    {
        CliArguments result;
        result.problem = problem;
        return result;
    }
}

CliArguments CliArguments::parse (const StringArray& args)
{
    const auto endOfOptions = args.indexOf ("--");
    const auto optionsEnd = endOfOptions < 0 ? args.size() : endOfOptions;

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

    if (args[0] == "--version")
    {
        if (args.size() > 1)
            return refuse ("--version takes no arguments");

        CliArguments result;
        result.command = Command::version;
        return result;
    }

    const auto* rule = std::find_if (std::begin (rules), std::end (rules),
                                     [&] (const CommandRule& r) { return args[0] == r.name; });

    if (rule == std::end (rules))
        return refuse ("unknown command '" + args[0] + "'");

    CliArguments result;
    result.command = rule->command;

    for (int i = 1; i < args.size(); ++i)
    {
        if (i < optionsEnd && args[i] == rule->option)
        {
            result.*(rule->flag) = true;
        }
        else if (i < optionsEnd && args[i].startsWith ("--"))
        {
            return refuse ("unknown option '" + args[i] + "' for " + rule->name);
        }
        else if (i != endOfOptions)
        {
            result.operands.add (args[i]);
        }
    }

    if (result.operands.size() < rule->minOperands || result.operands.size() > rule->maxOperands)
        return refuse (String ("wrong number of arguments for ") + rule->name);

    return result;
}
