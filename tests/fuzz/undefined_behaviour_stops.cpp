// A target built exactly as the fuzz targets are, whose every input runs
// into undefined behaviour (a signed overflow). A fuzz run must stop on
// such a finding, never print it and go on to pass: CTest expects this one
// to fail.
#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Read through a volatile so that the compiler cannot fold the overflow.
  volatile int largest = INT_MAX;
  const int step = size > 0 ? 1 + (data[0] & 1) : 1;
  volatile int overflowed = largest + step;
  return overflowed == 0 ? 1 : 0;
}
