#pragma once

#include <juce_core/juce_core.h>

/** corvana-cli's command line, taken apart. */
struct CliArguments
{
    enum class Command { help, version, show, set, batch, verify, recover, usageError };

    Command command = Command::usageError;
    bool json = false;
    bool force = false;
    bool allOrNothing = false;
    bool allowOutside = false;      // batch, verify --expect: a CUE sheet's files may lie outside its folder
    juce::String outFolder;         // batch --out: the folder a CUE sheet's copies go to
    juce::String expectManifest;    // verify --expect: the manifest the files are checked against
    juce::StringArray operands;

    /** Why the command line was refused, for a usage error. */
    juce::String problem;

    /** Options may come anywhere before "--"; --help anywhere asks for help. */
    static CliArguments parse (const juce::StringArray& args);

    static const juce::String helpText;
};
