#include "cli/ConsoleSession.h"

#if JUCE_WINDOWS

#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

namespace
{
    // The console belongs to the shell as well, so its code page goes back as it was afterwards;
    // 0 when there is no console.
    UINT previousOutputCodePage = 0;

    juce::StringArray readUnicodeArguments()
    {
        juce::StringArray arguments;
        int count = 0;
        const std::unique_ptr<LPWSTR, decltype (&LocalFree)> words (CommandLineToArgvW (GetCommandLineW(), &count), LocalFree);

        for (int i = 1; words != nullptr && i < count; ++i)
            arguments.add (juce::String (words.get()[i]));

        return arguments;
    }
}

ConsoleSession::ConsoleSession (int, char*[])
    : arguments (readUnicodeArguments())
{
    // The same bytes as on Linux, for scripts that read them: lines end in "\n" alone, which a
    // console shows like "\r\n", and the progress line's "\r" stays as it is.
    _setmode (_fileno (stdout), _O_BINARY);
    _setmode (_fileno (stderr), _O_BINARY);

    previousOutputCodePage = GetConsoleOutputCP();

    if (previousOutputCodePage != 0)
        SetConsoleOutputCP (CP_UTF8);
}

ConsoleSession::~ConsoleSession()
{
    if (previousOutputCodePage != 0)
        SetConsoleOutputCP (previousOutputCodePage);
}

bool ConsoleSession::stderrIsTerminal() const
{
    return _isatty (_fileno (stderr)) != 0;
}

#endif
