// How long a test waits for the program, or for another process, to show
// what it waits for. A test waits for a state (a screen, a file, an answer,
// an exit), never for a fixed while; this deadline only ends the wait of a
// test whose program hangs, so that it fails with what it saw instead of at
// the suite's limit. A slow or busy machine never reaches it.
#pragma once

#include <chrono>

namespace tlr::test {

inline constexpr std::chrono::seconds kHangDeadline{120};
// The same in milliseconds, as poll() takes it.
inline constexpr int kHangDeadlineMs =
    static_cast<int>(std::chrono::milliseconds(kHangDeadline).count());

}  // namespace tlr::test
