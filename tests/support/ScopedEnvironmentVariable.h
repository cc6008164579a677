#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

/** Sets an environment variable, or unsets it for a null value, until this goes away. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* nameToSet, const char* value)
        : name (nameToSet)
    {
        if (const auto* old = getenv (name))
            oldValue = old;

        set (value);
    }

    ~ScopedEnvironmentVariable()    { set (oldValue ? oldValue->c_str() : nullptr); }

private:
    void set (const char* value)    { value != nullptr ? setenv (name, value, 1) : unsetenv (name); }

    const char* name;
    std::optional<std::string> oldValue;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironmentVariable)
};
