/*
 * Runs one corvana-cli invocation. The arguments are parsed once into CliArguments, and a switch
 * hands the matching fields to a single command function, whose ExitStatus becomes the return
 * value. Help and version are answered here on out. File operands go through operandFile, so they
 * resolve against the working folder. A usage error leaves the switch and reaches a shared message
 * on err: the parser's problem, then the first paragraph of the help text, with exit status 2.
 */
#include "cli/CorvanaCli.h"

#include "cli/BatchCommand.h"
#include "cli/CliArguments.h"
#include "cli/ExitStatus.h"
#include "cli/OperandFile.h"
#include "cli/RecoverCommand.h"
#include "cli/SetCommand.h"
#include "cli/ShowCommand.h"
#include "cli/VerifyCommand.h"
#include "common/ApplicationInfo.h"
#include "wavwrite/Latin1StringHandler.h"

using namespace juce;

int runCorvanaCli (const StringArray& args, std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    // INFO texts are read and written as the window does.
    installLatin1StringHandler();

    const auto arguments = CliArguments::parse (args);
    const auto& operands = arguments.operands;

    switch (arguments.command)
    {
        case CliArguments::Command::help:
            out << CliArguments::helpText;
            return exitSuccess;

        case CliArguments::Command::version:
            out << "corvana-cli " << ApplicationInfo::version << std::endl;
            return exitSuccess;

        case CliArguments::Command::show:
            return runShow (arguments.operands, arguments.json, out, err);

        case CliArguments::Command::set:
            return runSet (operands[0], operandFile (operands[1]), operandFile (operands[2]),
                           arguments.force, err, errIsTerminal);

        case CliArguments::Command::batch:
            // An empty outFolder is passed on as File() rather than resolved against the working
            // folder.
            return runBatch (operandFile (operands[0]),
                             { arguments.force, arguments.allOrNothing, arguments.allowOutside,
                               arguments.outFolder.isEmpty() ? File() : operandFile (arguments.outFolder) },
                             out, err, errIsTerminal);

        case CliArguments::Command::verify:
            return runVerify (operands, arguments.expectManifest, arguments.allowOutside, arguments.json, out, err);

        case CliArguments::Command::recover:
            // With no operand, File() is passed, which recover takes as every interrupted release
            // rather than those of one folder.
            return runRecover (operands.isEmpty() ? File() : operandFile (operands[0]), out);

        case CliArguments::Command::usageError:
            break;
    }

    // Only the help text up to its first blank line is repeated, which keeps a usage error short.
    err << "corvana-cli: " << arguments.problem << "\n"
        << CliArguments::helpText.upToFirstOccurrenceOf ("\n\n", false, false) << std::endl;
    return exitUsageError;
}
