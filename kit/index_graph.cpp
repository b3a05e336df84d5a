#include "kit/index_graph.h"

#include <algorithm>
#include <cmath>

#include "kit/dialogs.h"
#include "kit/error_handler.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "platform/term/console.h"

namespace tlr::kit {

namespace {

// Records counted since the index build started, and what the gauge last
// showed, so that it is redrawn only when it changes.
std::uint64_t recordsCounted = 0;
long shownPercent = -1;
int shownBlocks = -1;

}  // namespace

xbase::Value indexBar(xbase::Value value, double total, double done) {
  ++recordsCounted;
  const double share = divide(done + static_cast<double>(recordsCounted), total);
  const long percent = std::lround(share * 100.0);
  // Rounding up the last share would give a 41st cell; the bar is 40 wide.
  const int blocks = std::min(1 + static_cast<int>(std::lround(share * 40.0)), 40);
  if (percent != shownPercent || blocks != shownBlocks) {
    auto& con = term::console();
    const int r = con.lastRow() / 2;
    const int c = con.lastCol() / 2;
    std::string number = std::to_string(percent);
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    term::Console::Batch batch;
    con.say(r + 5, c - 6, number);
    con.say(r + 7, c - 19, gaugeBar(blocks));
    shownPercent = percent;
    shownBlocks = blocks;
  }
  return value;
}

void indexOnGraph(std::string_view keyText, const std::filesystem::path& indexFile, bool /*unique*/,
                  std::optional<double> total, std::optional<double> done,
                  std::optional<std::string> condition) {
  TLR_OP("INDEXONGRAPH");
  dbf::WorkArea* area = workspace().selected();
  if (area == nullptr) return;
  recordsCounted = 0;
  shownPercent = -1;
  shownBlocks = -1;
  const double records = static_cast<double>(area->recordCount());
  const double runTotal = total.value_or(records);
  const double runDone = done.value_or(0);
  dbf::IndexDef def;
  def.file = indexFile;
  def.key = std::string(keyText);
  def.condition = condition.value_or("( .T. )");
  area->createIndex(def, [runTotal, runDone](std::uint32_t, std::uint32_t) {
    indexBar(xbase::Value(), runTotal, runDone);
  });
}

}  // namespace tlr::kit
