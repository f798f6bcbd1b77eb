#pragma once
#include <functional>
#include <string>

// The message of the failure a comparison reports, caught so the test goes
// on (empty when the comparison holds): what a developer reads when such a
// comparison fails.
std::string failure_text(const std::function<void()>& comparison);
