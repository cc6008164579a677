#include "cli/ScopedInterruptFlag.h"

#include <gtest/gtest.h>

#include <csignal>

TEST (ScopedInterruptFlag, CtrlCRaisesTheFlagOnlyWhileTheFlagExists)
{
    const auto outside = std::signal (SIGINT, SIG_DFL);

    {
        const ScopedInterruptFlag flag;
        EXPECT_FALSE (flag.isRaised());
        std::raise (SIGINT);
        EXPECT_TRUE (flag.isRaised());
    }

    EXPECT_EQ (std::signal (SIGINT, SIG_DFL), SIG_DFL);   // the handler from before is back

    {
        const ScopedInterruptFlag next;
        EXPECT_FALSE (next.isRaised());   // a new flag starts lowered
    }

    std::signal (SIGINT, outside);
}

TEST (ScopedInterruptFlag, AKillAndAClosedTerminalRaiseItUnlessIgnoredFromTheStart)
{
    // A closed terminal or ssh session sends SIGHUP; under nohup it is ignored, and stays so, as a
    // background job's SIGINT does.
    for (const auto request : { SIGINT, SIGTERM, SIGHUP })
    {
        SCOPED_TRACE (request);
        const auto outside = std::signal (request, SIG_DFL);

        {
            const ScopedInterruptFlag flag;
            std::raise (request);
            EXPECT_TRUE (flag.isRaised());
        }

        EXPECT_EQ (std::signal (request, SIG_IGN), SIG_DFL);

        {
            const ScopedInterruptFlag flag;
            std::raise (request);
            EXPECT_FALSE (flag.isRaised());
        }

        EXPECT_EQ (std::signal (request, outside), SIG_IGN);
    }
}
