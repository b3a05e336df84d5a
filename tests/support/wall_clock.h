// A wall clock for tests: the date and time of day the program reads start
// at a chosen local time and move on with the headless console's clock, so
// that a test can wait past midnight without waiting. The system's clock
// comes back when the object goes.
#pragma once

#include <ctime>

#include "platform/term/backend.h"
#include "platform/term/console.h"
#include "platform/xbase/date.h"

namespace tlr::test {

class WallClock {
 public:
  // Local time year-month-day hour:minute:second from now on.
  WallClock(int year, int month, int day, int hour, int minute, int second) {
    std::tm start{};
    start.tm_year = year - 1900;
    start.tm_mon = month - 1;
    start.tm_mday = day;
    start.tm_hour = hour;
    start.tm_min = minute;
    start.tm_sec = second;
    start.tm_isdst = -1;
    const std::time_t startTime = std::mktime(&start);
    const term::Ticks startTicks = term::console().now();
    xbase::setClock([startTime, startTicks] {
      const double seconds =
          static_cast<double>(term::console().now() - startTicks) / term::kTicksPerSecond;
      return startTime + static_cast<std::time_t>(seconds);
    });
  }
  ~WallClock() { xbase::setClock({}); }
  WallClock(const WallClock&) = delete;
  WallClock& operator=(const WallClock&) = delete;
};

}  // namespace tlr::test
