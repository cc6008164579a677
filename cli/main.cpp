/*
 * Runs the command line on the session's arguments, standard streams and terminal check, and
 * returns its result as the exit status.
 */
#include "cli/ConsoleSession.h"
#include "cli/CorvanaCli.h"

#include <iostream>

int main (int argc, char* argv[])
{
    const ConsoleSession console (argc, argv);
    return runCorvanaCli (console.getArguments(), std::cout, std::cerr, console.stderrIsTerminal());
}
