#pragma once

/** corvana-cli's exit statuses. */
enum ExitStatus
{
    exitSuccess     = 0,
    exitFailure     = 1,
    exitUsageError  = 2,
    exitInterrupted = 130   // as a shell reports a process ended by Ctrl-C
};
