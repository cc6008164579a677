#pragma once

#include "cli/CorvanaCli.h"

#include <sstream>

/** One run of corvana-cli in this process, with what it wrote to each stream. */
struct CliRun
{
    int status;
    juce::String out, err;
};

inline CliRun runCli (const juce::StringArray& args)
{
    std::ostringstream out, err;
    const auto status = runCorvanaCli (args, out, err, false);
    return { status, juce::String::fromUTF8 (out.str().c_str()), juce::String::fromUTF8 (err.str().c_str()) };
}
