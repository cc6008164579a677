#include "cli/CorvanaCli.h"

#include "app/ApplicationInfo.h"
#include "cli/CliArguments.h"
#include "cli/ExitStatus.h"
#include "cli/ShowCommand.h"

using namespace juce;

int runCorvanaCli (const StringArray& args, std::ostream& out, std::ostream& err)
{
    const auto arguments = CliArguments::parse (args);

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
        case CliArguments::Command::batch:
            err << "corvana-cli: this build cannot write files yet" << std::endl;
            return exitFailure;

        case CliArguments::Command::usageError:
            break;
    }

    err << "corvana-cli: " << arguments.problem << "\n"
        << CliArguments::helpText.upToFirstOccurrenceOf ("\n\n", false, false) << std::endl;
    return exitUsageError;
}
