/*
 * Makes the order line of the player lists from a row count and the two texts passed in. The order
 * text and the first seven characters of the population word choose which rows count, and its
 * eighth character chooses the wording. With no table selected, n is 0.
 */
#include "reports/report_info.h"

#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"

namespace tlr::reports {
namespace {

// The register's order of the current players, by name.
constexpr int kCurrentPlayersOrder = 3;

// The rows of `area` in its order and filter that `counts` accepts; the
// record is put back.
double numberAt(dbf::WorkArea& area, int field) {
  // A negative index stands for a field the table lacks; reading it as 0 lets such a table count
  // no rows on that field.
  return field < 0 ? 0.0 : area.number(field);
}

template <typename Counts>
int countRows(dbf::WorkArea& area, Counts counts) {
  const std::uint32_t record = area.recordNumber();
  int n = 0;
  for (area.goTop(); !area.eof(); area.skip()) {
    if (counts(area)) ++n;
  }
  area.goTo(record);
  return n;
}

}  // namespace

std::string reportInfo(std::string_view orderText, std::string_view population) {
  TLR_OP("REPORTINFO");
  int count = 0;
  if (dbf::WorkArea* area = workspace().selected()) {
    const int code = area->fieldIndex("CODE");
    const int innings = area->fieldIndex("INNINGS");
    if (orderText == "Stumpings Taken") {
      const int stumpings = area->fieldIndex("STUMPINGS");
      const int kept = area->fieldIndex("KEPTWKT");
      count = countRows(
          *area, [&](dbf::WorkArea& a) { return numberAt(a, stumpings) + numberAt(a, kept) > 0; });
    } else if (kit::upperCase(population.substr(0, 7)) == "BATTERS") {
      count = countRows(*area, [&](dbf::WorkArea& a) {
        return numberAt(a, code) > 0 && numberAt(a, innings) > 0;
      });
    } else {
      count = countRows(*area, [&](dbf::WorkArea& a) { return numberAt(a, code) > 0; });
    }
  }
  const std::string n = std::to_string(count);
  // "BATTERS1" gives the kind '1'; a word shorter than eight characters gets a blank and falls
  // through to the Recent or All wording.
  const char kind = population.size() >= 8 ? population[7] : ' ';
  std::string qualification;
  if (kind == '1') {
    qualification = "Top 50 Only";
  } else if (kind == '2') {
    // The digit is dropped from the print: "BATTERS2" with 37 rows gives "All (37) BATTERS".
    qualification = "All (" + n + ") " + std::string(population.substr(0, 7));
  } else if (const dbf::WorkArea* players = workspace().find("CUMULATE");
             players != nullptr && players->order() == kCurrentPlayersOrder) {
    qualification = "Recent (" + n + ") " + std::string(population) + " Only";
  } else {
    qualification = "All (" + n + ") " + std::string(population);
  }
  return "Ordered by: " + std::string(orderText) + "  -  Qualification: " + qualification;
}

}  // namespace tlr::reports
