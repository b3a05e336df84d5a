/*
 * Gathers a few facts from the open tables, turns them into one message and shows it in a box
 * until a key is pressed. about() calls aboutFacts() for the figures and hands them to
 * aboutText(), which touches no table itself and so can be called with any facts. Match count and
 * dates come from fields kept in CONTROL, while players, opponents and team types are counted from
 * the records of their own tables.
 */
#include "shell/about.h"

#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/ui/picture.h"

namespace tlr {

namespace {

// The register's reserved rows (codes -7 to 0): extras, "Sub", "Unsure".
constexpr std::uint32_t kReservedPlayerRows = 8;

// "No <things> have yet been entered.", "There is just one <thing> entered."
// or "<n> <things> have been entered.".
std::string enteredLine(std::uint32_t count, const std::string& thing) {
  // Each form closes with ";" so that the next line can simply be appended. The plural is made by
  // adding "s", so a thing with an irregular plural would not fit.
  if (count == 0) return "No " + thing + "s have yet been entered.;";
  if (count == 1) return "There is just one " + thing + " entered.;";
  return std::to_string(count) + " " + thing + "s have been entered.;";
}

// Unlike enteredLine(), this ends without ";", because the text that follows it opens with its
// own. A single match is dated by newestMatch alone.
std::string matchesLine(const AboutFacts& facts) {
  if (facts.matches == 0) return "No matches have yet been recorded.";
  if (facts.matches == 1)
    return "There is just one match recorded which was played on " +
           kit::shortDate(facts.newestMatch);
  // The picture pads to six characters, so 250 would leave a gap at the start of the line without
  // the trim.
  return kit::trimmed(ui::transform(xbase::Value::number(facts.matches), "99,999")) +
         " matches have been recorded.;Oldest recorded match: " +
         kit::shortDate(facts.oldestMatch) +
         ";Most recent recorded match: " + kit::shortDate(facts.newestMatch);
}

// A table that is not open counts as empty, so the screen can still be shown.
std::uint32_t recordsOf(std::string_view alias) {
  dbf::WorkArea* area = workspace().find(alias);
  return area != nullptr ? area->recordCount() : 0;
}

}  // namespace

std::string aboutText(const AboutFacts& facts) {
  // Within the text a single ";" ends a line and ";;" leaves a blank line as well. The leading
  // std::string is needed for the + operators, which cannot join two bare literals.
  return std::string(
             "Wexmoor was first written back in the 1990s with the primary aim to simplify the "
             "task of;producing team and individual averages and statistics.") +
         ";;In 2024, the application was transformed to run on the latest Windows versions and "
         "renamed TALLORA.;;" +
         "This copy of TALLORA is" +
         (facts.viewOnly ? " running in VIEW-ONLY mode." : " running in FULL-ADMIN mode.") +
         ";;TLR was first installed on " + kit::shortDate(facts.firstUsed) + ";" +
         enteredLine(facts.players, "Player") + enteredLine(facts.opponents, "Opponent") +
         enteredLine(facts.teamTypes, "Team-Type") + matchesLine(facts) +
         ";;Please notify any likes/dislikes, errors, bugs or; needs/new enhancement improvement "
         "suggestions to:;TLR Support: " +
         std::string(kSupportEmail);
}

AboutFacts aboutFacts() {
  // Without CONTROL the defaults stand: no matches, empty dates and full-admin mode.
  AboutFacts facts;
  if (dbf::WorkArea* control = workspace().find("CONTROL")) {
    // Read now: a backup for club members may have changed it in this run.
    facts.viewOnly = control->get("VIEWONLY").asLogical();
    facts.firstUsed = control->get("FIRSTUSED").asDate();
    facts.matches = control->get("MATCHES").asNumber();
    facts.oldestMatch = control->get("OLDESTFIX").asDate();
    facts.newestMatch = control->get("NEWESTFIX").asDate();
  }
  // Deleted rows not yet packed away still count.
  const std::uint32_t registerRows = recordsOf("CUMULATE");
  // The counts are unsigned, so the comparison must come first: 5 rows less 8 would wrap round to
  // over four billion. 50 rows give 42 players.
  facts.players = registerRows > kReservedPlayerRows ? registerRows - kReservedPlayerRows : 0;
  facts.opponents = recordsOf("OPPONENT");
  facts.teamTypes = recordsOf("TEAMTYPE");
  return facts;
}

void about() {
  TLR_OP("ABOUT");
  // CONTROL stays the selected table when the screen closes.
  workspace().select("CONTROL");
  // The standard frame goes down first, and the heading, legend and message box are then written
  // over it.
  kit::resetScreen(titleText());
  kit::centreTop("ABOUT TALLORA", kit::kTextColour);
  kit::centreBot("Press any key to return to the menu", kit::kTextColour);
  kit::variMessage(aboutText(aboutFacts()), kit::kDialogColour, 'C', 'C', 0);
}

}  // namespace tlr
