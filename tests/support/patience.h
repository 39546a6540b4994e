#pragma once

// How long a test waits for something it expects to happen. A wait ends as
// soon as it has happened, so this counts only when it never does: generous,
// for a loaded machine of two cores running a sanitizer build.

namespace mubo::test {

constexpr int kPatienceMs = 30000;

} // namespace mubo::test
