/*
 * Feeds whole command lines, split on whitespace, to CliArguments::parse and compares the command,
 * flags, operands and problem text it returns. The tables fix the grammar. A subcommand comes
 * first, flags may appear before or after operands, and -- ends flag parsing. Each subcommand
 * accepts only its own flags and number of operands, and every rejected line comes back as
 * usageError with a non-empty problem.
 */
#include "cli/CliArguments.h"

#include <gtest/gtest.h>

using namespace juce;

TEST (CliArguments, CommandLines)
{
    using Command = CliArguments::Command;
    // A short alias so the many rejected rows fit the table.
    constexpr auto usage = Command::usageError;

    // operands is the expected operand list joined with |, and is empty when no operands are kept.
    struct Case { const char* line; Command command; bool json; bool force; const char* operands; };

    // --help after a subcommand still gives help, but --version must stand alone. show needs at
    // least one file, set exactly three operands, batch exactly one, and recover at most one.
    // Anything after -- is an operand even if it looks like a flag. Unknown commands, unknown
    // flags and flags another command owns, such as --force on show or --json on set, all give
    // usageError.
    const Case cases[] =
    {
        { "--help",                            Command::help,    false, false, "" },
        { "-h",                                Command::help,    false, false, "" },
        { "set --help",                        Command::help,    false, false, "" },
        { "--version",                         Command::version, false, false, "" },
        { "show a.wav",                        Command::show,    false, false, "a.wav" },
        { "show a.wav b.wav c.wav",            Command::show,    false, false, "a.wav|b.wav|c.wav" },
        { "show --json a.wav",                 Command::show,    true,  false, "a.wav" },
        { "show a.wav --json",                 Command::show,    true,  false, "a.wav" },
        { "show -- --json",                    Command::show,    false, false, "--json" },
        { "show -- --help",                    Command::show,    false, false, "--help" },
        { "set GBABC2400001 in.wav out.wav",   Command::set,     false, false, "GBABC2400001|in.wav|out.wav" },
        { "set --force GB in.wav out.wav",     Command::set,     false, true,  "GB|in.wav|out.wav" },
        { "set GB in.wav out.wav --force",     Command::set,     false, true,  "GB|in.wav|out.wav" },
        { "set -- -GB-ABC- in.wav out.wav",    Command::set,     false, false, "-GB-ABC-|in.wav|out.wav" },
        { "batch album.csv",                   Command::batch,   false, false, "album.csv" },
        { "batch --force album.csv",           Command::batch,   false, true,  "album.csv" },
        { "recover",                           Command::recover, false, false, "" },
        { "recover delivery",                  Command::recover, false, false, "delivery" },
        { "recover -- --delivery",             Command::recover, false, false, "--delivery" },
        { "",                                  usage,            false, false, "" },
        { "tag a.wav",                         usage,            false, false, "" },
        { "--version show",                    usage,            false, false, "" },
        { "show",                              usage,            false, false, "" },
        { "show --json",                       usage,            false, false, "" },
        { "show --force a.wav",                usage,            false, false, "" },
        { "set --json GB in.wav out.wav",      usage,            false, false, "" },
        { "set GB in.wav",                     usage,            false, false, "" },
        { "set GB in.wav out.wav extra.wav",   usage,            false, false, "" },
        { "batch",                             usage,            false, false, "" },
        { "batch a.csv b.csv",                 usage,            false, false, "" },
        { "batch --verbose a.csv",             usage,            false, false, "" },
        { "recover a b",                       usage,            false, false, "" },
        { "recover --force",                   usage,            false, false, "" },
    };

    for (const auto& c : cases)
    {
        // fromTokens with false does not keep quoted strings together, and the empty line gives an
        // empty array, which the parser rejects.
        const auto arguments = CliArguments::parse (StringArray::fromTokens (c.line, false));

        EXPECT_EQ (arguments.command, c.command) << c.line;
        EXPECT_EQ (arguments.json, c.json) << c.line;
        EXPECT_EQ (arguments.force, c.force) << c.line;
        // Joining lets one string compare the whole operand list, including its order.
        EXPECT_EQ (arguments.operands.joinIntoString ("|"), c.operands) << c.line;
        // In every row, problem text is present exactly when the command is usageError.
        EXPECT_EQ (arguments.problem.isNotEmpty(), c.command == usage) << c.line;
    }
}

TEST (CliArguments, BatchOptions)
{
    // A CUE sheet names no destinations and needs --out; a CSV manifest names them all and takes none.
    struct Case { const char* line; bool ok; bool force; bool allOrNothing; const char* out; const char* operand; };

    // The manifest's extension decides its form, without regard to case, as album.CUE shows: .cue
    // requires --out and .csv forbids it. --out takes the following token even if it looks like a
    // flag, so --force becomes the folder name there. A line that ends at --out or at --out -- is
    // rejected. --all-or-nothing and --allow-outside belong to batch alone, and --allow-outside is
    // accepted only with a CUE sheet.
    const Case cases[] =
    {
        { "batch --all-or-nothing album.csv",             true,  false, true,  "",       "album.csv" },
        { "batch --force --all-or-nothing album.csv",     true,  true,  true,  "",       "album.csv" },
        { "batch --out delivery album.cue",               true,  false, false, "delivery", "album.cue" },
        { "batch album.CUE --all-or-nothing --out d",     true,  false, true,  "d",      "album.CUE" },
        { "batch --out --force album.cue",                true,  false, false, "--force", "album.cue" },
        { "batch --out d -- --album.cue",                 true,  false, false, "d",      "--album.cue" },
        { "batch album.cue",                              false, false, false, "",       "" },
        { "batch --out delivery album.csv",               false, false, false, "",       "" },
        { "batch album.cue --out",                        false, false, false, "",       "" },
        { "batch album.cue --out --",                     false, false, false, "",       "" },
        { "set --out d GB in.wav out.wav",                false, false, false, "",       "" },
        { "set --all-or-nothing GB in.wav out.wav",       false, false, false, "",       "" },
        { "batch --allow-outside --out d album.cue",      true,  false, false, "d",      "album.cue" },
        { "batch --allow-outside album.csv",              false, false, false, "",       "" },
        { "set --allow-outside GB in.wav out.wav",        false, false, false, "",       "" },
    };

    for (const auto& c : cases)
    {
        const auto arguments = CliArguments::parse (StringArray::fromTokens (c.line, false));

        // A rejected line must not keep the batch command, so success is checked both through the
        // command and through the problem text.
        EXPECT_EQ (arguments.command == CliArguments::Command::batch, c.ok) << c.line;
        EXPECT_EQ (arguments.problem.isEmpty(), c.ok) << c.line;

        if (c.ok)
        {
            EXPECT_EQ (arguments.force, c.force) << c.line;
            EXPECT_EQ (arguments.allOrNothing, c.allOrNothing) << c.line;
            // allowOutside is expected exactly when the flag appears on the line, so the table
            // needs no column for it.
            EXPECT_EQ (arguments.allowOutside, String (c.line).contains ("--allow-outside")) << c.line;
            EXPECT_EQ (arguments.outFolder, c.out) << c.line;
            // StringArray (c.operand) holds a single element, so this also checks that batch keeps
            // exactly one operand.
            EXPECT_EQ (arguments.operands, StringArray (c.operand)) << c.line;
        }
    }
}

TEST (CliArguments, VerifyOptions)
{
    // The files come from the command line or from a CSV manifest's rows; a CUE sheet names only sources.
    struct Case { const char* line; bool ok; bool json; const char* expect; const char* operands; };

    // --expect takes a manifest path. A CSV manifest supplies the files, so its operands may be
    // empty, while a CUE sheet still needs at least one file on the line. Without --expect at
    // least one file is needed, --force is refused, and --expect is accepted by verify alone.
    // --allow-outside is accepted only with a CUE sheet given to --expect.
    const Case cases[] =
    {
        { "verify a.wav b.wav",                      true,  false, "",          "a.wav|b.wav" },
        { "verify --json a.wav",                     true,  true,  "",          "a.wav" },
        { "verify --expect album.csv",               true,  false, "album.csv", "" },
        { "verify --expect album.cue d/a.wav",       true,  false, "album.cue", "d/a.wav" },
        { "verify a.wav --expect m.csv --json",      true,  true,  "m.csv",     "a.wav" },
        { "verify --expect m.csv -- --a.wav",        true,  false, "m.csv",     "--a.wav" },
        { "verify",                                  false, false, "",          "" },
        { "verify --json",                           false, false, "",          "" },
        { "verify --expect album.cue",               false, false, "",          "" },
        { "verify --expect",                         false, false, "",          "" },
        { "verify --force a.wav",                    false, false, "",          "" },
        { "show --expect m.csv a.wav",               false, false, "",          "" },
        { "verify --allow-outside --expect a.cue x", true,  false, "a.cue",     "x" },
        { "verify --allow-outside a.wav",            false, false, "",          "" },
        { "verify --allow-outside --expect m.csv",   false, false, "",          "" },
    };

    for (const auto& c : cases)
    {
        const auto arguments = CliArguments::parse (StringArray::fromTokens (c.line, false));

        EXPECT_EQ (arguments.command == CliArguments::Command::verify, c.ok) << c.line;
        EXPECT_EQ (arguments.problem.isEmpty(), c.ok) << c.line;

        if (c.ok)
        {
            EXPECT_EQ (arguments.json, c.json) << c.line;
            EXPECT_EQ (arguments.allowOutside, String (c.line).contains ("--allow-outside")) << c.line;
            // expectManifest holds the path as typed and is empty without --expect.
            EXPECT_EQ (arguments.expectManifest, c.expect) << c.line;
            EXPECT_EQ (arguments.operands.joinIntoString ("|"), c.operands) << c.line;
        }
    }
}
