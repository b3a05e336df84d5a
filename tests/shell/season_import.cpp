// The matches imported from ball-by-ball files through "Import Match".
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

std::vector<Match> importedMatches() {
  return {};
}

}  // namespace tlr::season
