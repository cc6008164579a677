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
