/*
 * Turns the export's wicket text into the how-out to store, and decides separately whether that
 * text credits the bowler or a fielder. The first job tries the dismissal list, then the
 * translations, and falls back to a warning and the unidentified marker. The second compares a
 * capitalised copy of the text with fixed lists.
 */
#include "csvimport/wicket_texts.h"

#include <array>
#include <utility>

#include "entry/dismissals.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"

namespace tlr::csvimport {

namespace {

// The export's words for dismissals that the dismissal list spells otherwise.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kTranslations{{
    {"LBW", "L.B.W."},
    {"Retired - Not Out", "Retired (not out)"},
    {"Retired - Out", "Retired Out"},
    {"Hit Twice", "Hit Ball Twice"},
    {"Obstruction", "Obstructing the Field"},
}};

// The bowler is credited with these; "L.B.W." stands beside the export's
// "LBW" because it is the dismissal list's own spelling of the same wicket.
constexpr std::array<std::string_view, 6> kBowlerWickets{
    {"BOWLED", "CAUGHT", "LBW", "L.B.W.", "STUMPED", "HIT WICKET"}};
// CAUGHT and STUMPED stand in both lists, so one such wicket credits bowler and fielder alike.
constexpr std::array<std::string_view, 3> kFielderWickets{{"CAUGHT", "RUN OUT", "STUMPED"}};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view text) {
  for (std::string_view entry : list) {
    if (entry == text) return true;
  }
  return false;
}

}  // namespace

std::string importValidHowOut(std::string_view wicket) {
  TLR_OP("IMPORTVALIDHOWOUT");
  const std::string text = kit::trimmed(wicket);
  if (text.empty()) return {};
  // The dismissal list is asked before the translations, so a text already in its spelling, such
  // as "L.B.W.", comes back unchanged.
  if (entry::dismissalCode(text) != 0) return text;
  // The whole text must match, capitals included, so "Retired - Out" within a longer comma text is
  // not translated.
  for (const auto& [exported, stored] : kTranslations) {
    if (text == exported) return std::string(stored);
  }
  if (text.find(',') != std::string::npos) {
    kit::alertBox(
        "WARNING:  A rare multi-dismissal from a single ball was found!;This can happen with "
        "\"Retired\", \"Absent\" or \"Timed Out\" wickets.;;TLR will record How Out as "
        "\"UNIDENTIFIED\" and you   ;must manually amend this later in the IMPORT process;to "
        "align How Out with the PCS Pro match scorecard.  ");
  } else {
    kit::alertBox("WARNING:  Coding update required to account for PCS Pro wicket text of \"" +
                  text + "\";Please notify " + std::string(kSupportEmail) +
                  " and provide copy of the \"import.csv\" file used.;For now, How Out will show "
                  "as \"UNIDENTIFIED!\" and will need manually correcting during the import "
                  "process.");
  }
  return std::string(kUnidentified);
}

bool creditToPlayer(std::string_view wicket, std::string_view who) {
  TLR_OP("CREDITTOPLAYER");
  // The lists hold capitals, so " Lbw " becomes "LBW" before the search. `who` is compared as
  // given, and a word other than the two below gives false.
  const std::string text = kit::upperCase(kit::trimmed(wicket));
  if (who == "BOWLER") return listed(kBowlerWickets, text);
  if (who == "FIELDER") return listed(kFielderWickets, text);
  return false;
}

}  // namespace tlr::csvimport
