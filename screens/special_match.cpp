// SELECTSPECIALMATCH: from the register's player card, the scorecard of the
// player's debut, last match, best batting or best bowling.
#include <string>
#include <vector>

#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "screens/player_card.h"
#include "store/overview_card.h"

namespace tlr::screens {

namespace {

using xbase::Date;
using xbase::Value;

constexpr std::size_t kShortDateLength = 11;  // "09-Mar-2026"

Date shortDateAt(std::string_view text, std::size_t start) {
  if (start + kShortDateLength > text.size()) return {};
  return xbase::ctod(kit::shortDateReverse(text.substr(start, kShortDateLength)));
}

struct SpecialMatch {
  std::string choice;
  Date date;
};

// In INDIV's match-key order, the club row of `code` in a match of `date`.
// Only that day's rows are looked at: a day he did not play finds nothing
// rather than a later match. INDIV stands on the row (and FIXTURES, by the
// relation, on its match) when it is found.
bool findClubRow(dbf::WorkArea& indiv, Date date, double code) {
  if (date.isEmpty()) return false;
  indiv.setOrder(1);
  if (!indiv.seek(Value::text(date.dtos()))) return false;
  for (; !indiv.eof() && indiv.get("MATCHDATE").asDate() == date; indiv.skip()) {
    if (indiv.get("CLUBPLAYER").asLogical() && indiv.get("CODE").asNumber() == code) return true;
  }
  return false;
}

}  // namespace

Date narrativeDate(std::string_view narrative) {
  const std::string text = kit::trimmed(narrative);
  // A date that closes the text, before a last mark: "... on 09-Mar-2026."
  if (text.size() > kShortDateLength) {
    const Date closing = shortDateAt(text, text.size() - kShortDateLength - 1);
    if (!closing.isEmpty()) return closing;
  }
  // The narratives this program stores open with the date: "On 09-Mar-2026".
  constexpr std::string_view kOpening = "On ";
  if (text.starts_with(kOpening)) return shortDateAt(text, kOpening.size());
  return {};
}

void selectSpecialMatch() {
  TLR_OP("SELECTSPECIALMATCH");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* players = tables.find("CUMULATE");
  dbf::WorkArea* indiv = tables.find("INDIV");
  dbf::WorkArea* fixtures = tables.find("FIXTURES");
  if (players == nullptr || indiv == nullptr || fixtures == nullptr) return;
  {
    // INDIV moves the register through its relation: the register's order
    // and record come back last.
    const kit::OrderAndRecordKept register_(*players);
    const kit::OrderAndRecordKept matchRows(*indiv);

    if (players->get("DEBUTDATA").asText().starts_with("<")) {
      kit::errorBeep();
      kit::alertBox("No match records entered for this player.", {}, kit::kErrorColour);
    } else {
      std::vector<SpecialMatch> matches{{"Debut", players->get("DEBUT").asDate()},
                                        {"Last Played", players->get("LASTPLAYED").asDate()}};
      for (const auto& [choice, field] :
           {std::pair{"Best Batting", "BSDETAILS"}, std::pair{"Best Bowling", "BESTBOWL"}}) {
        const std::string narrative = players->get(field).asText();
        if (!narrative.starts_with("<")) matches.push_back({choice, narrativeDate(narrative)});
      }
      std::vector<std::string> choices;
      for (const SpecialMatch& match : matches) choices.push_back(match.choice);
      const int chosen = kit::dispArray(true, choices,
                                        {.title = "VIEW WHICH MATCH?",
                                         .colour = std::string(kit::kDialogColour),
                                         .vertical = 'C',
                                         .horizontal = 'R'});
      if (chosen > 0 && chosen <= static_cast<int>(matches.size())) {
        const kit::ScreenImage screen = kit::screenSave();
        const double code = players->get("CODE").asNumber();
        if (findClubRow(*indiv, matches[static_cast<std::size_t>(chosen - 1)].date, code)) {
          tables.select(fixtures);
          store::overviewToCard({.beforeLoad = [&] {
            indiv->setOrder(1);
            players->setOrder(1);
            tables.select(fixtures);
          }});
        }
        kit::screenRest(screen);
      }
    }
  }
  tables.select(players);
}

}  // namespace tlr::screens
