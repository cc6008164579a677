#pragma once

#include "release/ReleaseRow.h"

#include <ostream>

/** What batch prints on stdout: a line per row, "line N: " and how the row went, then the count. */
inline void printRowLine (std::ostream& out, const ReleaseRow& row, const juce::String& outcome)
{
    out << "line " << row.lineNumber << ": " << outcome << std::endl;
}

inline void printBatchCount (std::ostream& out, int written, int failed)
{
    out << written << " written, " << failed << " failed" << std::endl;
}
