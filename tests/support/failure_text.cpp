/*
 * Runs a comparison under a scoped fake reporter that catches the gtest failures of this thread,
 * then joins their messages so the test itself does not fail.
 */
#include "support/failure_text.h"

#include <gtest/gtest-spi.h>

std::string failure_text(const std::function<void()>& comparison)
{
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        comparison();
    }
    std::string text;
    for (int i = 0; i < failures.size(); ++i)
        text += failures.GetTestPartResult(i).message();
    return text;
}
