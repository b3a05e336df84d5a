// The technical information screen: size texts, the lines of each topic,
// the open-tables text over the program's own tables, and the screen driven
// headless from a waiting menu and a question box.

#include "kit/technical_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/startup.h"
#include "platform/os/disk_space.h"
#include "platform/os/system_info.h"
#include "platform/term/console.h"
#include "platform/ui/picture.h"
#include "platform/ui/prompt_menu.h"
#include "platform/xbase/date.h"
#include "tests/data/open_test_support.h"
#include "tests/registers/register_form_fixture.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

namespace key = term::key;

// Everything a screen hands back to the one it interrupted: every cell with
// its attribute, the colour string and the cursor.
struct Snapshot {
  std::vector<std::string> rows;   // UTF-8 text
  // With one byte a cell, a screen column is also an index into the string. In the UTF-8 rows a
  // frame character takes three bytes and shifts all that follows it.
  std::vector<std::string> bytes;  // code page 437, one byte a cell
  std::vector<std::vector<term::Attr>> attrs;
  std::string colour;
  term::CursorShape cursor = term::CursorShape::Normal;
  int cursorRow = 0;
  int cursorCol = 0;

  // Looks at one row at a time, so a text broken over two rows is not found.
  bool contains(std::string_view text) const {
    for (const auto& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Compares every member, so a single EXPECT_EQ of two shots covers text, attributes, colour
  // string and cursor together.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// F9 copies the screen whenever a widget waits for a key.
struct Grabs {
  std::vector<Snapshot> shots;
  // The hot key keeps the addresses of this object and of the screen. Both must stay where they
  // are and outlive the last F9 pressed, so a Grabs is made as a local after its console and is
  // not copied or moved.
  explicit Grabs(test::HeadlessConsole& screen) {
    term::console().setHotKey(key::F9, [this, &screen](const term::WaitContext&) {
      const auto& con = term::console();
      Snapshot shot;
      for (int r = 0; r < con.rows(); ++r) {
        shot.rows.push_back(screen.row(r));
        shot.bytes.push_back(screen.rowBytes(r));
        shot.attrs.push_back(screen.rowAttrs(r));
      }
      // Colour and cursor are read from the console's state, since the cells alone would not show
      // a setting that an interrupting screen forgot to put back.
      shot.colour = con.colour().text();
      shot.cursor = con.cursorShape();
      shot.cursorRow = con.cursorRow();
      shot.cursorCol = con.cursorCol();
      shots.push_back(std::move(shot));
    });
  }
};

// The start-up the program makes, with the technical screen on Shift-F5.
void startWithTechnicalScreen(test::HeadlessConsole& screen) {
  setTechnicalScreen(sysInfo);
  EXPECT_TRUE(screen.run([] { stdStartup(); }));
}

struct TechnicalScreenTest : ::testing::Test {
  // Runs also when a failed ASSERT leaves the test early, so the technical screen does not stay
  // set for the next test.
  ~TechnicalScreenTest() override { setTechnicalScreen({}); }
};

// The text split at CR LF; a bare LF is left inside its line.
std::vector<std::string> crLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The next search starts behind both characters of the pair. "a\r\n\r\n" gives "a" from 0 to 1,
  // then an empty line at 3, and start ends at 5.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // Only a remainder without CR LF is added here. A text that ends in CR LF gets no extra empty
  // line, so an empty last line in the result means a real blank line in the text.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST(MyDiskSpace, CommasThenTheSizeInTheLargestUnitExceeded) {
  struct Case {
    std::uint64_t bytes;
    const char* expected;
  };
  // The figure after "aka" is rounded to a whole number: 500,107,862,016 / 1,073,741,824 is about
  // 465.8 and gives 466 GB. Exactly 1,048,576 does not exceed a megabyte, so it stays in the
  // smaller unit as 1024 KB, and up to 1,024 bytes no unit fits at all.
  const Case cases[] = {
      {500'107'862'016ULL, "500,107,862,016  aka 466 GB"},
      {2'048, "2,048  aka 2 KB"},
      {1'000, "1,000  aka ?"},
      {0, "0  aka ?"},
      {1'024, "1,024  aka ?"},  // a unit counts only when exceeded
      {1'025, "1,025  aka 1 KB"},
      {1'048'576, "1,048,576  aka 1024 KB"},  // no commas after "aka"
      {1'572'864, "1,572,864  aka 2 MB"},     // 1.5 rounds up
      {1'073'741'825, "1,073,741,825  aka 1 GB"},
      {3'298'534'883'328ULL, "3,298,534,883,328  aka 3 TB"},
  };
  for (const Case& c : cases) EXPECT_EQ(myDiskSpace(c.bytes), c.expected) << c.bytes;
}

TEST(GetData, ApplicationNamesTheProgramItsFolderAndItsDisk) {
  // The test's own folder is the current one while this object lives; the "Current path" line
  // below must show it with a slash at the end.
  testing::DataFolder folder;
  std::vector<std::string> lines;
  std::optional<os::DiskSpace> before, after;
  // Other programs write to the same disk: take the figures while they hold still.
  for (int attempt = 0; attempt < 20; ++attempt) {
    before = os::diskSpace(os::currentFolder());
    lines = getData(1);
    after = os::diskSpace(os::currentFolder());
    // Equal free and used figures on both sides of getData() mean that it most likely saw the same
    // ones. If the disk never holds still, the last of the twenty readings is compared.
    if (before && after && before->freeBytes == after->freeBytes &&
        before->usedBytes == after->usedBytes)
      break;
  }
  // The readings are optional, so this must hold before they are dereferenced below.
  ASSERT_TRUE(before.has_value());
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "     Operating system: " + os::operatingSystem());
  EXPECT_EQ(lines[1], " Compiler and Version: " + os::compilerVersion());
  EXPECT_EQ(lines[2], "       Linker version: " + os::linkerVersion());
  EXPECT_EQ(lines[3], "  Current application: TLR");
  // The drive is that of the program file, while the path and the sizes are those of the current
  // folder; the two can lie on different disks.
  EXPECT_EQ(lines[4],
            "        Current drive: " + os::mountPoint(os::programFile().parent_path()).string());
  EXPECT_EQ(lines[5], "         Current path: " + folder.path().string() + "/");
  EXPECT_EQ(lines[6], "     Total disk space: " + myDiskSpace(before->totalBytes));
  EXPECT_EQ(lines[7], "      Disk space used: " + myDiskSpace(before->usedBytes));
  EXPECT_EQ(lines[8], " Disk space available: " + myDiskSpace(before->freeBytes));
  // Both figures are made double before the division: as integers, free / total would be 0 on
  // every disk that is not wholly free.
  const double percent =
      static_cast<double>(before->freeBytes) / static_cast<double>(before->totalBytes) * 100;
  EXPECT_EQ(lines[9],
            "    % space available: " + ui::transform(xbase::Value::number(percent), "99%"));
  EXPECT_EQ(lines[9].back(), '%');
}

TEST(GetData, EnvironmentShowsNoneForAnUnsetVariable) {
  const char* temp = std::getenv("TEMP");
  // A copy, because the pointer from getenv() need not stay valid once the environment is changed.
  const std::optional<std::string> savedTemp =
      temp ? std::optional<std::string>(temp) : std::nullopt;
  ::unsetenv("TEMP");
  ::setenv("TMP", "/var/tmp", 1);
  const auto lines = getData(4);
  // Put back before the first ASSERT, which could otherwise leave the test with TEMP still
  // missing. If it was not set at the start, it stays unset.
  if (savedTemp) ::setenv("TEMP", savedTemp->c_str(), 1);
  // Path, Comspec and Term depend on the machine, so only their labels are given; the other lines
  // are given with their values.
  const std::vector<std::string> expectedStarts = {"           Path: ",
                                                   "        Comspec: ",
                                                   "           Temp: <none>",
                                                   "            Tmp: /var/tmp",
                                                   "           Term: ",
                                                   "  Maximum files: <not available>",
                                                   "     Used files: <not available>",
                                                   "Available files: <not available>"};
  ASSERT_EQ(lines.size(), expectedStarts.size());
  // rfind() with position 0 can match only at the start, so a result of 0 means "begins with".
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind(expectedStarts[i], 0), 0u) << lines[i];
  EXPECT_EQ(lines[2], "           Temp: <none>");
  EXPECT_EQ(lines[3], "            Tmp: /var/tmp");
}

TEST(GetData, MemoryAndNetworkLines) {
  const auto memory = getData(3);
  ASSERT_EQ(memory.size(), 9u);
  EXPECT_EQ(memory[2], "                Execution mode: Protected");
  // This line and the next are checked by their labels alone, as their amounts can change from one
  // moment to the next.
  EXPECT_EQ(memory[6].rfind("Available char space memory(0): ", 0), 0u);
  EXPECT_EQ(memory[7].rfind("Available cont block memory(1): ", 0), 0u);
  EXPECT_EQ(memory[8].rfind("       Available run memory(2): ", 0), 0u);
  const auto figures = os::memoryFigures();
  ASSERT_TRUE(figures.has_value());
  // Total memory does not change while the program runs.
  EXPECT_EQ(memory[8], "       Available run memory(2): " +
                           groupThousands(std::to_string(figures->totalKb)) + " Kb");
  // The labels are padded on the left to 30 characters, so the colon stands in column 30 of every
  // line: 7 blanks and the 23 characters of "Available run memory(2)", for example.
  for (const std::string& line : memory) EXPECT_EQ(line.substr(30, 2), ": ") << line;
  EXPECT_EQ(getData(5), std::vector<std::string>{"Network information is not available."});
  EXPECT_TRUE(getData(0).empty());
  // 8 is the place of "Quit" in the list of topics, which has nothing to show; 0 lies before the
  // first.
  EXPECT_TRUE(getData(8).empty());
}

TEST(GetData, GlobalSettingsOneLineEachLabelPaddedTo16) {
  test::HeadlessConsole screen;
  testing::DataFolder folder;
  xbase::dateSettings().style = xbase::DateStyle::YearMonthDaySlash;
  xbase::dateSettings().epochYear = 1946;
  // The third and fourth pairs are left empty on purpose: the console fills them with N/N. The
  // whole is then "W+/B,N/BG,N/N,N/N,W+/B", and its first 20 characters end at "W+".
  term::console().setColour("W+/B,N/BG,,,W+/B");
  term::console().setCursorShape(term::CursorShape::Normal);
  const auto lines = getData(6);
  const std::vector<std::string> expected = {
      "Date format     : YYYY/MM/DD",
      "Epoch           : 1946",
      "Deleted hidden  : On",
      "Exclusive       : Off",
      "Colour          : W+/B,N/BG,N/N,N/N,W+",  // as the console fills it in, cut to 20
      "Cursor          : On",
      "Screen rows     : 30",
      "Screen columns  : 80",
      "Working folder  : " + folder.path().string().substr(0, 20),
      "Selected alias  : <not set>",
      "Print device    : SCREEN",
  };
  EXPECT_EQ(lines, expected);
  // The date settings are shared by the whole program, so the defaults are put back for the tests
  // that follow.
  xbase::dateSettings() = {};
}

// The seven permanent tables opened as the program opens them.
class DatabaseText : public ::testing::Test {
 protected:
  // Declared before the tables, so the console is there when they are opened and goes only after
  // they are closed.
  test::HeadlessConsole screen;
  test::RegisterData data;
};

TEST_F(DatabaseText, ListsEveryOpenTableWithItsIndexesRelationsAndFilter) {
  dbf::WorkArea& players = data.area("CUMULATE");
  // Three records, so that record 2, chosen below, is neither the first nor the last.
  for (int i = 0; i < 3; ++i) data.append("CUMULATE", {{"CODE", xbase::Value::number(i + 1)}});
  workspace().select("CUMULATE");
  // Selected area, order and record are all set to values worth losing: the checks at the end
  // would notice if database() moved through the tables without leaving them as they were.
  players.setOrder(2);
  players.goTo(2);

  const auto text = database();
  ASSERT_EQ(text.size(), 1u);
  // Every line ends with CR LF.
  for (std::size_t at = 0; (at = text[0].find('\n', at)) != std::string::npos; ++at)
    ASSERT_EQ(text[0][at - 1], '\r') << at;
  const auto lines = crLfLines(text[0]);
  const std::vector<std::string> first = {"DATABASE  1 = CONTROL", "  <not indexed>",
                                          "  <not related>", "  <not filtered>", ""};
  // The range of five lines below must exist before it is copied.
  ASSERT_GE(lines.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), first);
  auto fixtures = std::find(lines.begin(), lines.end(), "DATABASE  6 = FIXTURES");
  ASSERT_NE(fixtures, lines.end()) << text[0];
  // The star marks the index in force. Each relation has a line of its own, a missing filter is
  // named as such, and a blank line closes the table's block.
  const std::vector<std::string> fixtureLines = {
      "DATABASE  6 = FIXTURES",
      "* INDEX  1 ON DTOS( matchdate ) + STR( teamtype ) + STR( starttime )",
      "  INDEX  2 ON STR( opps ) + DTOS( matchdate ) + STR( starttime )",
      "  INDEX  3 ON UPPER( oppsname ) + DTOS( matchdate ) + STR( starttime )",
      "  RELATED TO TEAMTYPE by teamtype",
      "  RELATED TO OPPONENT by opps",
      "  <not filtered>",
      ""};
  ASSERT_GE(lines.end() - fixtures, static_cast<long>(fixtureLines.size()));
  EXPECT_EQ(std::vector<std::string>(fixtures, fixtures + 8), fixtureLines);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "DATABASE  7 = INDIV"), lines.end());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("DATABASE ", 0) == 0; }),
            7);
  // crLfLines() adds no line for a final CR LF, so this is the blank line that closes the last
  // table's block.
  EXPECT_EQ(lines.back(), "");

  // Nothing was selected or moved.
  EXPECT_EQ(workspace().selected(), &players);
  EXPECT_EQ(players.order(), 2);
  EXPECT_EQ(players.recordNumber(), 2u);
}

TEST_F(DatabaseText, ThirtyTwoIndexesUnderOrderThreeAndAFilter) {
  // Opened after the seven permanent tables, so it is listed as number 8.
  dbf::Table::create("AVE.DBF", {{"CODE", 'N', 4, 0}, {"RUNS", 'N', 6, 0}});
  ASSERT_EQ(workspace().use("AVE.DBF", "AVE", dbf::Sharing::Exclusive).status,
            dbf::OpenStatus::Opened);
  dbf::WorkArea& ave = *workspace().find("AVE");
  std::vector<std::string> keys;
  for (int i = 1; i <= 32; ++i) {
    // Each key holds its own number, so a line that is missing, doubled or out of order shows in
    // the comparison below.
    keys.push_back("STR( runs + " + std::to_string(i) + " )");
    dbf::IndexDef def;
    def.file = "AVE" + std::to_string(i) + ".NTX";
    def.key = keys.back();
    ave.createIndex(def);
  }
  // Of the 32 index lines only the third may carry the star.
  ave.setOrder(3);
  ave.setFilter("code > 0");

  const auto lines = crLfLines(database()[0]);
  auto at = std::find(lines.begin(), lines.end(), "DATABASE  8 = AVE");
  ASSERT_NE(at, lines.end());
  for (int i = 1; i <= 32; ++i) {
    // Numbers below 10 get a blank in front, so " 3" and "32" take the same width.
    const std::string number = (i < 10 ? " " : "") + std::to_string(i);
    EXPECT_EQ(*(at + i), (i == 3 ? "* INDEX " : "  INDEX ") + number + " ON " + keys[i - 1]);
  }
  EXPECT_EQ(*(at + 33), "  <not related>");
  EXPECT_EQ(*(at + 34), "  FILTER SET TO code > 0");
  EXPECT_EQ(*(at + 35), "");
}

TEST_F(DatabaseText, TheDataBaseTopicScrollsTheTextInABox) {
  Grabs grabs(screen);
  // Application is first: Up wraps to Quit, Up again to DataBase.
  screen.press(
      {key::Up, key::Up, key::Enter, key::F9, key::PgDn, key::F9, key::Esc, key::F9, key::Esc});
  EXPECT_TRUE(screen.run([] { sysInfo(); }));
  // One shot for each F9: the text as it opens, the text after PgDn, and the list after the first
  // Esc.
  ASSERT_EQ(grabs.shots.size(), 3u);
  const Snapshot& shown = grabs.shots[0];
  // The heading has 28 characters and is centred in 80 columns: (80 - 28) / 2 = 26. The position
  // counts bytes, which equals the column only while nothing but one-byte characters stand before
  // it.
  EXPECT_EQ(shown.rows[1].find("CURRENT DATABASE INFORMATION"), 26u) << shown.rows[1];
  EXPECT_NE(shown.rows[29].find("↑↓ <PgUp> <PgDn> = SCROLL  ▐  <Esc> = RETURN"), std::string::npos)
      << shown.rows[29];
  EXPECT_EQ(
      shown.rows[2], "╒" + [] {
        std::string line;
        for (int i = 0; i < 78; ++i) line += "═";
        return line;
      }() + "╕");
  // 24 bytes are the frame character with its three and the 21 of "DATABASE  1 = CONTROL".
  EXPECT_EQ(shown.rows[3].substr(0, 24), "│DATABASE  1 = CONTROL");
  EXPECT_EQ(shown.rows[28].substr(0, 3), "╘");
  // Only a difference is asked for, as the lines reached depend on the height of the box.
  EXPECT_NE(grabs.shots[1].rows[3], shown.rows[3]);  // PgDn scrolled
  // Back on the list, on the same topic, with the screen's own heading.
  const Snapshot& back = grabs.shots[2];
  EXPECT_TRUE(back.contains("RUN-TIME TECHNICAL INFORMATION"));
  EXPECT_TRUE(back.contains("SELECT OPTION"));
}

TEST_F(TechnicalScreenTest, ShiftF5InAMenuShowsTheListAndEscGivesTheMenuBack) {
  test::HeadlessConsole screen;
  startWithTechnicalScreen(screen);
  Grabs grabs(screen);
  // Colour and cursor are set to something the technical screen does not use itself (it has W+/G
  // and a hidden cursor), so the comparison at the end fails unless both are put back.
  term::console().setColour(kMainColour);
  term::console().setCursorShape(term::CursorShape::Normal);
  ui::PromptMenu menu;
  menu.add(5, 5, "One");
  menu.add(6, 5, "Two");
  // A second Shift-F5 inside the screen does nothing: one Esc leaves it.
  screen.press(
      {key::Down, key::F9, key::ShiftF5, key::F9, key::ShiftF5, key::Esc, key::F9, key::Enter});
  int chosen = 0;
  EXPECT_TRUE(screen.run([&] { chosen = menu.run(); }));
  EXPECT_EQ(chosen, 2);
  // The menu on "Two" before, the technical screen, and the menu again after Esc.
  ASSERT_EQ(grabs.shots.size(), 3u);
  const Snapshot& info = grabs.shots[1];
  EXPECT_NE(info.rows[1].find("RUN-TIME TECHNICAL INFORMATION"), std::string::npos);
  EXPECT_EQ(info.colour.substr(0, 9), "W+/G,G+/N");
  EXPECT_EQ(info.cursor, term::CursorShape::Hidden);
  EXPECT_TRUE(info.contains("SELECT OPTION"));
  for (const char* item : {"Application", "Printer", "Memory", "Environment", "Network",
                           "Global Settings", "DataBase", "Quit"})
    EXPECT_TRUE(info.contains(item)) << item;
  // The list waits with its own key legend over the screen's.
  EXPECT_NE(info.rows[29].find("<Esc> = EXIT"), std::string::npos) << info.rows[29];
  // The whole state must match, not just the text: the highlighted item shows in the attributes.
  EXPECT_EQ(grabs.shots[2], grabs.shots[0]);
}

TEST_F(TechnicalScreenTest, ShiftF5InAQuestionBoxKeepsItsButton) {
  test::HeadlessConsole screen;
  startWithTechnicalScreen(screen);
  Grabs grabs(screen);
  // Right moves to "Yes" before the first shot, so a box that came back on its first button would
  // differ in the last shot and answer 1.
  screen.press({key::Right, key::F9, key::ShiftF5, key::F9, key::Esc, key::F9, key::Enter});
  int answer = 0;
  EXPECT_TRUE(screen.run([&] { answer = alertBox("Carry on?", {"No", "Yes"}); }));
  ASSERT_EQ(grabs.shots.size(), 3u);
  EXPECT_TRUE(grabs.shots[1].contains("RUN-TIME TECHNICAL INFORMATION"));
  EXPECT_EQ(grabs.shots[2], grabs.shots[0]);
  EXPECT_EQ(answer, 2);  // "Yes" was still highlighted
}

TEST_F(TechnicalScreenTest, ATopicListingComesBackToTheSameTopic) {
  test::HeadlessConsole screen;
  Grabs grabs(screen);
  // Network is the fifth topic.
  screen.press({key::Down, key::Down, key::Down, key::Down, key::Enter, key::F9, 'x', key::Esc,
                key::F9, key::Enter, key::F9, key::Esc, key::Esc});
  EXPECT_TRUE(screen.run([] { sysInfo(); }));
  ASSERT_EQ(grabs.shots.size(), 3u);
  const Snapshot& listing = grabs.shots[0];
  EXPECT_NE(listing.rows[1].find("NETWORK"), std::string::npos);
  EXPECT_NE(listing.rows[29].find("Press any key to return"), std::string::npos);
  EXPECT_TRUE(listing.contains("DETAILED INFORMATION"));
  EXPECT_TRUE(listing.contains("Network information is not available."));
  EXPECT_NE(grabs.shots[1].rows[1].find("RUN-TIME TECHNICAL INFORMATION"), std::string::npos);
  // Enter was pressed without moving in the list, so the same text shows that the list came back
  // on Network and not on its first topic.
  EXPECT_TRUE(grabs.shots[2].contains("Network information is not available."));
}

TEST_F(TechnicalScreenTest, GlobalSettingsShowTheProgramsOwnInTwoColumns) {
  test::HeadlessConsole screen;
  xbase::dateSettings().style = xbase::DateStyle::MonthDayYearDash;
  // Gives a colour string longer than 20 characters, which the box must cut.
  term::console().setColour(kMainColour);
  // The box waits for a plain key, which fires no hot key: the periodic
  // action copies the screen while the user idles there.
  std::optional<Snapshot> box;
  Grabs grabs(screen);
  term::console().setPeriodicAction(
      [&] {
        // Calls the F9 action directly with an empty context, since the key itself would do
        // nothing here.
        term::console().hotKey(key::F9)({});
        // Overwritten at each tick, so the last copy taken is the one examined.
        box = grabs.shots.back();
      },
      1);
  // Global Settings is the sixth topic, two above the last; any key leaves
  // the box.
  screen.press({key::End, key::Up, key::Up, key::Enter}).waitTicks(2);
  // Queued behind the two ticks, so the box stands long enough for the periodic action to copy it;
  // then 'x' leaves the box and Esc the list.
  screen.press({'x', key::Esc});
  EXPECT_TRUE(screen.run([] { sysInfo(); }));
  // The action refers to locals of this test, so it is removed before an ASSERT can leave the
  // function.
  term::console().clearPeriodicAction();
  ASSERT_TRUE(box.has_value());
  EXPECT_NE(box->rows[1].find("GLOBAL SETTINGS"), std::string::npos) << box->rows[1];
  EXPECT_NE(box->rows[29].find("Press any key to return"), std::string::npos);
  // Asked of the backend, which is what the user would see, after the technical screen has gone.
  EXPECT_EQ(screen.backend().cursorShape(), term::CursorShape::Normal);
  // Cuts from the one-byte rows, so the row and column given are true screen positions in spite of
  // the frame characters.
  auto cells = [&](int row, int col, int length) {
    return box->bytes[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(col),
                                                            static_cast<std::size_t>(length));
  };
  EXPECT_EQ(cells(4, 2, 1), "\xD5");  // the frame's corner "╒"
  // The opposite corner "╛": the frame runs from row 4, column 2 to row 24, column 75, and the
  // texts start two columns inside it.
  EXPECT_EQ(cells(24, 75, 1), "\xBE");
  EXPECT_EQ(cells(5, 4, 28), "Date format     : MM-DD-YYYY");
  // The label and colon take 18 cells and the cut value 20; the two blanks after them prove that
  // nothing of the rest was written.
  EXPECT_EQ(cells(9, 4, 40), "Colour          : GR+/B,N/BG,N/N,N/N,G  ");  // cut to 20
  EXPECT_EQ(cells(15, 4, 27), "Print device    : SCREEN   ");
  // Showing the settings must not change them.
  EXPECT_EQ(xbase::dateSettings().style, xbase::DateStyle::MonthDayYearDash);
  xbase::dateSettings() = {};
}

}  // namespace
}  // namespace tlr::kit
