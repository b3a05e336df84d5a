/*
 * Prints lists from the player register: appearances, contact details or telephone numbers,
 * duck-free innings, and ages at debut or when last played. Each list takes the selected table,
 * fills a ReportFrame with a title, sub-title and headings callback, then walks the table from its
 * first row, calling beforeRow, writing cells through PrintRow and polling checkAbort, and
 * finishes with beforeEnd. The walk follows the order the table already has: an order argument
 * picks wording and layout but does not sort, so the caller must set the table up first. The
 * record pointer is not put back afterwards.
 */
#include "reports/register_lists.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/ages.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "reports/ranked_report.h"
#include "reports/report_cells.h"
#include "reports/report_frame.h"
#include "reports/report_info.h"

namespace tlr::reports {
namespace {

using dbf::WorkArea;

// m of the layouts: the run's left margin, whatever the pitch.
int margin() {
  return output::reportRun().leftMargin;
}
bool textFile() {
  return kit::aPageSet().textFile;
}
bool pdfPrinter() {
  return kit::aPageSet().pdfPrinter;
}

WorkArea* players() {
  return workspace().selected();
}

// The player's name cut so that a blank stays before the item at
// `nextColumn`.
std::string nameBefore(const WorkArea& row, int nameColumn, int nextColumn) {
  // A name at column 1 with the next item at 25 gets 25 - 1 - 1 = 23 characters, so column 24
  // stays blank. Without the max, a next column too close to the name would turn a negative length
  // into a huge size.
  return cut(playerName(row), static_cast<std::size_t>(std::max(0, nextColumn - nameColumn - 1)));
}

// A text field at its full width.
std::string textOf(const WorkArea& row, std::string_view field) {
  // Trailing blanks are kept because an item placed with gap() starts from the end of the one
  // before; trimmed text would shift the later columns from row to row.
  return row.get(field).asText();
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string dateText(const WorkArea& row, std::string_view field) {
  return kit::fullDate(row.get(field).asDate());
}

// Headings printed in style 5 on a printer, back to style 0 after.
void underlinedHeading(int rowsDown, int column, std::string_view text) {
  fontStyle(5);
  kit::printPS(kit::ppRow() + rowsDown, column, text);
  fontStyle(0);
}

// ---- All players ----

struct AppearanceOrder {
  int order;
  const char* orderText;
  // Both headings follow a fixed start of 24 characters (" PLAYER'S NAME" and ten blanks), so they
  // begin at c + 24. The leading blank in some of them puts the first word over the data at c +
  // 25.
  const char* textHeading;
  const char* printerHeading;
};

constexpr AppearanceOrder kAppearanceOrders[] = {
    {4, "Matches Played", "PLAYED   DEBUT                         LAST PLAYED",
     "PLAYED   DEBUT                          LAST PLAYED              "},
    {5, "Debut Date", " DEBUT                       PLAYED   LAST PLAYED",
     " DEBUT                        PLAYED   LAST PLAYED                "},
    {6, "Last Played", " LAST PLAYED                 PLAYED   DEBUT",
     " LAST PLAYED                  PLAYED   DEBUT                      "},
    {11, "Date of Birth (oldest first)", " DATE OF BIRTH ", " DATE OF BIRTH "},
};

const AppearanceOrder& appearanceOrder(int order) {
  for (const AppearanceOrder& o : kAppearanceOrders) {
    if (o.order == order) return o;
  }
  // An unlisted order gets the first entry, Matches Played. The layout must therefore go by the
  // entry's own order and not by the argument, or headings and cells could disagree.
  return kAppearanceOrders[0];
}

// ---- Contact details ----

const char* contactSubtitle(int order) {
  switch (order) {
    case 3:
      return "Contact Details  -  Current Players Only";
    case 7:
      return "Contact Details  -  Post List";
    case 8:
      return "Telephone List";
    default:
      return "Contact Details  -  All Players";
  }
}

// Must stay equal to the "Telephone List" case in contactSubtitle: printPlayD takes its layout
// from this constant and its sub-title from that switch.
constexpr int kTelephoneOrder = 8;

// ---- Duck-free runs ----

constexpr int kLongestRunOrder = 9;
constexpr int kTopPlayers = 50;

}  // namespace

void printPlayC(int order) {
  TLR_OP("PRINTPLAYC");
  WorkArea* table = players();
  if (table == nullptr) return;
  const AppearanceOrder& look = appearanceOrder(order);
  // The date-of-birth list has a single data column and is indented by 10. Headings and rows both
  // count from c, so they move together.
  const int c = margin() + (look.order == 11 ? 10 : 0);
  ReportFrame frame;
  frame.title = "ALL PLAYERS";
  frame.subtitle = reportInfo(look.orderText, "Players");
  frame.headings = [&look, c] {
    if (textFile()) {
      kit::printPS(kit::ppRow() + 3, c, " PLAYER'S NAME" + std::string(10, ' ') + look.textHeading);
      return;
    }
    kit::setCPI(look.order == 11 ? 10 : 12);
    underlinedHeading(3, c, " PLAYER'S NAME" + std::string(10, ' ') + look.printerHeading);
  };
  for (table->goTop(); !table->eof(); table->skip()) {
    // Tested before beforeRow, so a player without matches cannot start a page. The abort poll
    // stays outside the test, so a long stretch of such players can still be interrupted.
    if (field(*table, "PLAYED") > 0) {
      frame.beforeRow();
      PrintRow row(kit::ppRow() + 1);
      row.at(c + 1, nameBefore(*table, c + 1, c + 25));
      const std::string played = fieldText(*table, "PLAYED", "9,999");
      switch (look.order) {
        case 5:
          row.at(c + 25, dateText(*table, "DEBUT"))
              .at(c + 54, played)
              .at(c + 62, dateText(*table, "LASTPLAYED"));
          break;
        case 6:
          row.at(c + 25, dateText(*table, "LASTPLAYED"))
              .at(c + 54, fieldText(*table, "PLAYED"))
              .at(c + 62, dateText(*table, "DEBUT"));
          break;
        case 11: {
          const xbase::Date born = table->get("DOB").asDate();
          row.at(c + 25, born.isEmpty() ? "<not recorded>" : kit::fullDate(born));
          break;
        }
        default:
          row.at(c + 25, played)
              .at(c + 33, dateText(*table, "DEBUT"))
              .at(c + 63, dateText(*table, "LASTPLAYED"));
          break;
      }
    }
    output::checkAbort();
  }
  // An empty list still gets its page, title and headings.
  frame.beforeEnd();
}

void printPlayD(int order) {
  TLR_OP("PRINTPLAYD");
  WorkArea* table = players();
  if (table == nullptr) return;
  const bool telephone = order == kTelephoneOrder;
  // The address column: 21 on a text file, 28 on a printer.
  const int a = textFile() ? 21 : 28;
  ReportFrame frame;
  frame.title = "PLAYER'S DETAILS";
  frame.subtitle = contactSubtitle(order);
  frame.headings = [telephone] {
    kit::setCPI(12);
    const int m = margin();
    if (telephone) {
      underlinedHeading(
          3, m,
          textFile()     ? " PLAYER'S NAME              HOME TEL              WORK TEL     "
                           "         MOBILE TEL    "
          : pdfPrinter() ? " PLAYER'S NAME               HOME TEL               WORK TEL     "
                           "         MOBILE TEL    "
                         : " PLAYER'S NAME             HOME TEL              WORK TEL         "
                           "     MOBILE TEL    ");
    } else if (textFile()) {
      underlinedHeading(3, m,
                        " PLAYER'S NAME       ADDRESS                       HOME TEL              "
                        "   WORK TEL                 MOBILE TEL");
    } else {
      underlinedHeading(3, m - 1,
                        pdfPrinter()
                            ? "PLAYER'S NAME       ADDRESS              HOME TEL          WORK "
                              "TEL          MOBILE TEL"
                            : "PLAYER'S NAME      ADDRESS              HOME TEL         WORK "
                              "TEL          MOBILE TEL");
      // On a printer the address rows run at 17 cpi under a heading printed at 12, which gives the
      // address and three telephone numbers more room. The callback sets 12 again before it prints
      // the next heading. The telephone list stays at 12 throughout.
      kit::setCPI(17);
    }
    kit::setLPI(8);
  };
  // The contact lists test the page's foot four rows further on: a
  // player's address takes more than one row.
  frame.footRows = telephone ? 6 : 10;
  for (table->goTop(); !table->eof(); table->skip()) {
    frame.beforeRow();
    const int m = margin();
    // Two rows down from the last line written, whether that was a heading, a name row or an
    // address line, so one blank row separates the players.
    PrintRow row(kit::ppRow() + 2);
    if (telephone) {
      row.at(m + 1, nameBefore(*table, m + 1, m + 28))
          .at(m + 28, textOf(*table, "HOMETEL"))
          .gap(2, textOf(*table, "WORKTEL"))
          .gap(2, textOf(*table, "MOBILETEL"));
    } else {
      // The name gets 19 characters on a text file (21 - 1 - 1) and 26 on a printer (28 - 1 - 1).
      row.at(m + 1, nameBefore(*table, m + 1, m + a))
          .at(m + a, textOf(*table, "ADDRESS1"))
          .gap(5, textOf(*table, "HOMETEL"))
          .gap(5, textOf(*table, "WORKTEL"))
          .gap(5, textOf(*table, "MOBILETEL"));
      bool moreLines = false;
      // A blank field takes no row, so the address closes up: with only TOWN and POSTCODE filled,
      // two rows follow the first and the e-mail goes beside the postcode.
      for (const char* line : {"ADDRESS2", "TOWN", "COUNTY", "POSTCODE"}) {
        if (trimmedField(*table, line).empty()) continue;
        PrintRow(kit::ppRow() + 1).at(m + a, textOf(*table, line));
        moreLines = true;
      }
      // The e-mail goes beside the last address line; under the first
      // one, whose row has the telephone numbers there.
      const std::string email = trimmedField(*table, "EMAIL");
      if (!email.empty()) {
        if (moreLines) {
          PrintRow(kit::ppRow()).at(m + a + 30, email);
        } else {
          PrintRow(kit::ppRow() + 1).at(m + a, email);
        }
      }
    }
    output::checkAbort();
  }
  // An empty list still gets its page, title and headings.
  frame.beforeEnd();
}

// The order changes only the sub-title here, as a row shows both the current and the longest run.
// A pages value of 2 prints the full list; other values stop at the first page.
void printPlayG(int order, int pages) {
  TLR_OP("PRINTPLAYG");
  WorkArea* table = players();
  if (table == nullptr) return;
  const bool firstPageOnly = pages != 2;
  ReportFrame frame;
  frame.title = "DUCK-FREE INNINGS";
  frame.subtitle = reportInfo(
      order == kLongestRunOrder ? "Longest Duck-Free Innings" : "Current Duck-Free Innings",
      std::string("Batters") + (firstPageOnly ? "1" : "2"));
  frame.headings = [] {
    const int m = margin();
    if (textFile()) {
      kit::printPS(
          kit::ppRow() + 3, m,
          "                           <-  C  U  R  R  E  N  T  ->       <-  L  O  N  G  E  "
          "S  T  ->");
      kit::printPS(kit::ppRow() + 1, m,
                   " PLAYER'S NAME             INNS    DUCK-FREE PERIOD          INNS    DUCK-FREE "
                   "PERIOD");
      return;
    }
    kit::setCPI(12);
    fontStyle(1);
    if (pdfPrinter()) {
      kit::printPS(
          kit::ppRow() + 3, m,
          "                           <-  C  U  R  R  E  N  T  ->        <-  L  O  N  G  E "
          " S  T  ->");
      underlinedHeading(1, m,
                        " PLAYER'S NAME             INNS     DUCK-FREE PERIOD          INNS    "
                        "DUCK-FREE PERIOD    ");
    } else {
      kit::printPS(
          kit::ppRow() + 3, m,
          "                          <-  C  U  R  R  E  N  T  ->      <-  L  O  N  G  E  S  "
          "T  ->");
      underlinedHeading(
          1, m,
          " PLAYER'S NAME            INNS    DUCK-FREE PERIOD         INNS    DUCK-FREE "
          "PERIOD");
    }
  };
  int printed = 0;
  for (table->goTop(); !table->eof(); table->skip()) {
    if (firstPageOnly) {
      // The first page only: at most 50 players, and none past its foot.
      const bool pageFull = pagedOutput() && kit::ppRow() > kit::aPageSet().rows - frame.footRows;
      // This must come before beforeRow, which would otherwise start a second page. The count is
      // of rows already printed, so the 50th player prints at 49 and the 51st stops the loop. The
      // foot is tested only after a first row, because until then the print position is not yet
      // this list's own and could end it with no players.
      if (printed == kTopPlayers || (printed > 0 && pageFull)) break;
    }
    frame.beforeRow();
    const int m = margin();
    // A count of 0 replaces the period with a placeholder: NODUCKINNS for the current run,
    // BESTDUCKRU for the longest. The second one ends the row, so it needs no padding.
    const double current = field(*table, "NODUCKINNS");
    const double longest = field(*table, "BESTDUCKRU");
    PrintRow(kit::ppRow() + 1)
        .at(m + 1, cut(playerName(*table), 25))
        .at(m + 26, fieldText(*table, "NODUCKINNS"))
        // The placeholder takes the period's width, so that the longest run
        // stays under its heading.
        .gap(3, current == 0 ? padded("< duck last innings >", textOf(*table, "NODUCKPE").size())
                             : textOf(*table, "NODUCKPE"))
        .gap(6, fieldText(*table, "BESTDUCKRU"))
        .gap(3, longest == 0 ? "< never scored a run >" : textOf(*table, "BESTDUCKPE"));
    ++printed;
    output::checkAbort();
  }
  // An empty list still gets its page, title and headings.
  frame.beforeEnd();
}

namespace {

// The age lists: the name, the age at a date of the register and that
// date.
void printAgeList(std::string_view title, std::string_view orderText, std::string_view dateField,
                  int dateColumn, int headingRows, std::string_view textHeading,
                  std::string_view printerHeading) {
  WorkArea* table = players();
  if (table == nullptr) return;
  ReportFrame frame;
  frame.title = std::string(title);
  frame.subtitle = reportInfo(orderText, "Players");
  // Copies the string views but not the characters behind them. The texts must last until the
  // frame is finished with them, which holds because the frame ends inside this call and the
  // caller's temporary strings live until the call returns.
  frame.headings = [=] {
    if (textFile()) {
      kit::printPS(kit::ppRow() + headingRows, margin(), textHeading);
      return;
    }
    kit::setCPI(10);
    underlinedHeading(headingRows, margin(), printerHeading);
  };
  for (table->goTop(); !table->eof(); table->skip()) {
    frame.beforeRow();
    const int m = margin();
    // dateField decides both values: the age is worked out from DOB to that date, and the same
    // date is printed beside it.
    PrintRow(kit::ppRow() + 1)
        .at(m + 1, nameBefore(*table, m + 1, m + 24))
        .at(m + 24, calcAge(table->get("DOB"), table->get(dateField)))
        .at(m + dateColumn, dateText(*table, dateField));
    output::checkAbort();
  }
  // An empty list still gets its page, title and headings.
  frame.beforeEnd();
}

}  // namespace

void printPlayH() {
  TLR_OP("PRINTPLAYH");
  printAgeList("AGE ON DEBUT", "Age (youngest first)", "DEBUT", 44, 3,
               " PLAYER'S NAME          AGE ON DEBUT        DEBUT DATE",
               " PLAYER'S NAME           AGE ON DEBUT         DEBUT DATE" + std::string(18, ' '));
}

void printPlayI() {
  TLR_OP("PRINTPLAYI");
  // The date stands at 47, not 44 as in printPlayH, because the age heading is longer: 24 columns
  // before it, 20 characters of "AGE WHEN LAST PLAYED" and 3 blanks make 47. For "AGE ON DEBUT"
  // the sum is 24 + 12 + 8 = 44. A changed heading needs its column changed with it.
  printAgeList(
      "AGE WHEN LAST PLAYED", "Age (oldest first)", "LASTPLAYED", 47, 2,
      " PLAYER'S NAME          AGE WHEN LAST PLAYED   LAST PLAYED DATE",
      " PLAYER'S NAME           AGE WHEN LAST PLAYED    LAST PLAYED DATE" + std::string(9, ' '));
}

}  // namespace tlr::reports
