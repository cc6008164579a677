/*
 * Resolves a command-line operand against the process's working folder through resolvePath.
 */
#include "cli/OperandFile.h"

#include "common/ResolvedPath.h"

using namespace juce;

File operandFile (const String& operand)
{
    return resolvePath (File::getCurrentWorkingDirectory(), operand);
}
