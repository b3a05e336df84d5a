// The record browser over the player register: maintenance and picker,
// driven headless over a register of thirty players.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/operations.h"
#include "output/print_entry.h"
#include "platform/dbf/ntx.h"
#include "platform/dbf/table.h"
#include "platform/xbase/expr.h"
#include "registers/browser_operations.h"
#include "tests/registers/browser_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using xbase::Value;

// Runs the player browse from a scripted keyboard and checks what it showed, what it returned and
// what it left in the tables. A test prepares records, queues its keys and only then calls browse,
// which consumes them until one ends it. Screens captured on the way collect in `paused`, message
// boxes in `boxes` and help topics in `helpTopics`, and they are read once browse is back. The
// register and the control table are reached through the fixture, whose constructor gives Smith a
// playing history that the delete and ordering tests rely on.
class PlayerBrowser : public test::BrowserTest {
 protected:
  // Smith gets a debut, a last match and 12 matches played, so F9 has a reason to refuse him and
  // the matches-played order has a leader. The code order and the top record are set last, because
  // looking Smith up moves the record pointer.
  PlayerBrowser() {
    addThirtyPlayers();
    goToPlayer("SMITH");
    players().set("DEBUT", Value::date(xbase::Date::fromYmd(2026, 1, 5)));
    players().set("LASTPLAYED", Value::date(xbase::Date::fromYmd(2026, 3, 1)));
    players().set("PLAYED", Value::number(12, 4));
    players().commit();
    players().setOrder(1);
    players().goTop();
  }
};

// OPPONENT is selected first so that the alias check at the end can tell a restored table from one
// that merely stayed on PLAYERS.
TEST_F(PlayerBrowser, OpensInAllPlayersOrderWithItsFrameAndCounts) {
  workspace().select("OPPONENT");
  // look() captures the screen as it stands before the key that follows, so the shot shows the
  // browse still open and Esc then closes it.
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_EQ(helpTopics, std::vector<std::string>{"CLUB PLAYER MAINTENANCE"});
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("<Ins> = ADD  ▐  <Enter> = EDIT  ▐  <Esc> = EXIT"), std::string::npos);
  EXPECT_NE(shot.find("↑↓ PgUp PgDn Home End=MOVE ▐ F2=STATS ▐ F4=SEEK ▐ F5=INDEX ▐ F7=PRINT ▐ "
                      "F9=DEL"),
            std::string::npos);
  EXPECT_NE(shot.find("╡ PLAYERS FOUND: 30 ╞"), std::string::npos);
  EXPECT_NE(shot.find("╡ All Players ╞"), std::string::npos);
  EXPECT_NE(shot.find(" PLAYER'S NAME"), std::string::npos);
  EXPECT_NE(shot.find("LAST PLAYED"), std::string::npos);
  // Surname order: Adams, Allen, Baker, Brown ... from the top.
  const std::size_t adams = shot.find(" Adams, Tom");
  const std::size_t allen = shot.find(" Allen, Ann");
  const std::size_t baker = shot.find(" Baker, Bob");
  // Stops here with the screen printed when the first row is missing, since the position
  // comparisons below mean nothing without it.
  ASSERT_NE(adams, std::string::npos) << shot;
  EXPECT_LT(adams, allen);
  EXPECT_LT(allen, baker);
  // On exit: code order, no filter, the caller's table and screen back.
  EXPECT_EQ(players().order(), 1);
  EXPECT_EQ(players().filterText(), "");
  EXPECT_EQ(workspace().selected()->alias(), "OPPONENT");
  // `screen` is the live display after the browse, unlike `shot`, so the frame's title must be
  // gone from it.
  EXPECT_FALSE(screen.contains("PLAYERS FOUND"));
}

TEST_F(PlayerBrowser, F4FindsATypedSurname) {
  // Three lower-case letters are enough: the search ignores case and accepts the beginning of a
  // surname, so "smi" stops at Smith.
  screen.press(key::F4).type("smi").press(key::Enter);
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_EQ(surname(), "Smith");
}

TEST_F(PlayerBrowser, F4ForAnUnknownSurnameWarnsAndGoesToTheNearestName) {
  // F8 captures the warning box into `boxes` and Enter dismisses it. "SMY" sorts after "SMITH", so
  // the nearest name is the next one up, Taylor.
  screen.press(key::F4).type("SMY").press({key::Enter, key::F8, key::Enter});
  screen.press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_TRUE(boxes.saw("WARNING:  Surname match not found."));
  EXPECT_EQ(surname(), "Taylor");
}

// F4 moves the browse and leaves its layout alone: the name column keeps
// the width it opened with whether the surname was found or not.
struct SeekCase {
  const char* typed;
  // Decides both the keys and the expectation: a warning needs an extra F8 and Enter before the
  // browse listens again.
  bool warned;
};

class SeekLayout : public PlayerBrowser, public ::testing::WithParamInterface<SeekCase> {
 protected:
  // The name cell of the row holding `text`: between the box's left border
  // and the column separator.
  static std::string nameCell(const std::string& shot, std::string_view text) {
    // Works on bytes, so the size of the border string is added rather than 1: "│" takes three
    // bytes in UTF-8. The blanks around the name stay in the result, which makes two equal cells
    // equal in width as well as in text.
    const std::size_t at = shot.find(text);
    // A missing row gives a readable text in the failure message instead of letting npos run into
    // the arithmetic below.
    if (at == std::string::npos) return "not shown";
    const std::size_t start = shot.rfind("│", at) + std::string("│").size();
    return shot.substr(start, shot.find("│", at) - start);
  }
};

// The added surname sorts first and is too long for the column. Both searches end on it:
// "AARONSONF" is a beginning of the name, and "AARONSONE" sorts just before it, so the nearest
// name is the same player. The two cases therefore differ only in whether the warning came up.
TEST_P(SeekLayout, F4KeepsTheNameColumnTheBrowseOpenedWith) {
  ASSERT_TRUE(registers::addNewPlayer("IMPORT", "Forenames Aaronsonfitzwilliams"));
  // Adding the player moves the register, so the code order and the top record are set again as
  // the fixture had them.
  players().setOrder(1);
  players().goTop();
  // Captures the opening layout before F4 is handled; this becomes taken[0], and the look() before
  // Esc becomes taken[1].
  look();
  screen.press(key::F4).type(GetParam().typed).press(key::Enter);
  // Without a warning these keys must not be queued, because the browse itself would receive the
  // Enter and open the edit form.
  if (GetParam().warned) screen.press({key::F8, key::Enter});
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_EQ(boxes.saw("WARNING:  Surname match not found."), GetParam().warned);
  EXPECT_EQ(surname(), "Aaronsonfitzwilliams");
  // An ASSERT, because the next two lines index both captures.
  ASSERT_EQ(paused.taken.size(), 2u);
  const std::string& before = paused.taken[0];
  const std::string& after = paused.taken[1];
  // Pins the opening cell literally: 20 letters of surname, a comma and a blank, then 5 letters of
  // forename make 27 characters between the two outer blanks. Comparing only before with after
  // would also pass if both were wrong in the same way.
  EXPECT_EQ(nameCell(before, "Aaronson"), " Aaronsonfitzwilliams, Foren ");
  EXPECT_EQ(nameCell(after, "Aaronson"), nameCell(before, "Aaronson")) << after;
  // A short name and the heading are compared too, so a column that widened for the found row
  // alone would still be caught.
  EXPECT_EQ(nameCell(after, "Adams"), nameCell(before, "Adams")) << after;
  EXPECT_EQ(nameCell(after, "PLAYER'S NAME"), nameCell(before, "PLAYER'S NAME")) << after;
}

INSTANTIATE_TEST_SUITE_P(FoundOrNot, SeekLayout,
                         ::testing::Values(SeekCase{"AARONSONF", false},
                                           SeekCase{"AARONSONE", true}),
                         [](const ::testing::TestParamInfo<SeekCase>& info) {
                           // The returned text becomes part of the test's name, so it may hold
                           // only letters, digits and underscores.
                           return info.param.warned ? std::string("NotFound")
                                                    : std::string("Found");
                         });

TEST_F(PlayerBrowser, F5ChangesTheOrderAndKeepsTheRecord) {
  // Moves off the first row beforehand, so that staying on Nash after the reordering cannot be
  // mistaken for a browse that simply went back to the top.
  screen.press(key::F4).type("Nash").press(key::Enter);
  // "All <by matches played>" is the third option.
  screen.press({key::F5, key::Down, key::Down, key::Enter});
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_EQ(surname(), "Nash");
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("╡ All <by matches played> ╞"), std::string::npos) << shot;
  EXPECT_NE(shot.find("PLAYED"), std::string::npos);
  // "PLAYED" is also part of "LAST PLAYED", so the check above proves the matches column only
  // together with the absence of the longer heading.
  EXPECT_EQ(shot.find("LAST PLAYED"), std::string::npos);
  // Smith played most and heads the list, out of sight above Nash; those
  // who never played follow by name.
  EXPECT_EQ(shot.find(" Smith, John"), std::string::npos);
  // Neither Reed nor Taylor was given any matches, so the tie between them falls back to the name
  // order.
  EXPECT_LT(shot.find(" Reed, Wes"), shot.find(" Taylor, Al"));
}

TEST_F(PlayerBrowser, InsAddsAPlayerThroughTheForm) {
  // Enter moves from the surname to the forename and Ctrl-W saves the form. The browse goes on
  // afterwards, which is why an Esc is still needed.
  screen.press(key::Ins).type("Ashby").press(key::Enter).type("Zoe").press(key::CtrlW);
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_EQ(surname(), "Ashby");
  // The fixture's players use thirty codes, so the new one gets 31, and the browse is left
  // standing on the new record.
  EXPECT_EQ(players().get("CODE").asNumber(), 31);
  EXPECT_NE(paused.last().find("╡ PLAYERS FOUND: 31 ╞"), std::string::npos);
  EXPECT_NE(paused.last().find(" Ashby, Zoe"), std::string::npos);
}

TEST_F(PlayerBrowser, ListsEachPlayerOnceWhenTheNameOrderWasLeftDisagreeing) {
  // The register's files as other tools leave them, the tables closed: the
  // name order (TLR072.NTX) filing a player under another's name too, as
  // an edit written without it does; a player added to the register
  // (TLR070.DBF) by a tool that leaves every index alone.
  const auto fileAllenUnderAdamsToo = [] {
    // Only the header and the entries are kept from the old file. Reusing the header gives the
    // rebuilt index the same key layout as the one it replaces.
    const auto opened = dbf::NtxFile::open("TLR072.NTX");
    const dbf::NtxHeader header = opened->header();
    std::vector<dbf::NtxEntry> entries = opened->entries();
    const auto named = [&](std::string_view surname) {
      // The surname has to be in the index, in capitals as the keys are stored, since the iterator
      // is dereferenced without a test for end(). The entry is returned by value, so growing
      // `entries` afterwards cannot leave a dangling reference.
      return *std::find_if(entries.begin(), entries.end(),
                           [&](const dbf::NtxEntry& e) { return e.key.starts_with(surname); });
    };
    // Adams's key with Allen's record number makes 31 entries for 30 records. A browse that
    // followed them blindly would list Allen twice and count 31.
    entries.push_back({named("ADAMS").key, named("ALLEN").recordNumber});
    dbf::NtxBuilder crafted(header);
    for (const dbf::NtxEntry& e : entries) crafted.add(e.key, e.recordNumber);
    crafted.write("TLR072.NTX");
  };
  const auto addAaronBehindTheIndexes = [] {
    auto opened = dbf::Table::open("TLR070.DBF", dbf::Sharing::Exclusive);
    // ASSERT leaves only this lambda on a failure, not the whole test, and needs it to return
    // void.
    ASSERT_TRUE(opened.table) << opened.message;
    dbf::Table& table = *opened.table;
    table.appendBlank();
    table.set("CODE", Value::number(31, 4));
    // Aaron sorts ahead of Adams, so the row must appear on the first screen once the order has
    // been rebuilt. The indexes still hold 30 entries against 31 records.
    table.set("SURNAME", Value::text("Aaron"));
    table.set("FIRSTNAME", Value::text("Zak"));
    table.set("INITIALS", Value::text("Z."));
    table.set("CURRENT", Value::logical(true));
    table.commit();
  };
  struct Case {
    const char* what;
    // std::function lets two lambdas of different types share one field.
    std::function<void()> spoil;
    const char* found;
    // Names near the top of the list, because the check counts them on a single captured screen.
    std::vector<const char*> listedOnce;
  };
  const std::vector<Case> cases = {
      {"a player filed twice in the name order",
       fileAllenUnderAdamsToo,
       "╡ PLAYERS FOUND: 30 ╞",
       {" Adams, Tom", " Allen, Ann"}},
      {"a player added without the indexes",
       addAaronBehindTheIndexes,
       "╡ PLAYERS FOUND: 31 ╞",
       {" Aaron, Zak", " Adams, Tom", " Allen, Ann"}},
  };
  const auto times = [](const std::string& shot, std::string_view text) {
    int n = 0;
    // Moving on by one byte after a hit finds the next occurrence; the loop ends when find returns
    // npos.
    for (auto at = shot.find(text); at != std::string::npos; at = shot.find(text, at + 1)) ++n;
    return n;
  };
  // Each case spoils the folder as the fixture made it.
  namespace fs = std::filesystem;
  // The tables are closed before their files are copied, so the copy in MADE is a complete set on
  // disk and not one still in use.
  workspace().closeAll();
  const fs::path made = "MADE";
  fs::create_directory(made);
  // The folder being copied also contains MADE itself; taking regular files only leaves it out.
  for (const fs::directory_entry& file : fs::directory_iterator("."))
    if (file.is_regular_file()) fs::copy_file(file.path(), made / file.path().filename());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before this one ended with the tables open again through initFiles. They must be
    // closed before their files are overwritten.
    workspace().closeAll();
    // Puts the untouched files back over the spoiled ones, so the second case does not inherit the
    // first one's extra index entry and its count of 31 comes from Aaron alone.
    for (const fs::directory_entry& file : fs::directory_iterator(made))
      fs::copy_file(file.path(), file.path().filename(), fs::copy_options::overwrite_existing);
    c.spoil();
    // Opening the files has to come after the spoiling: the disagreement must already be on disk
    // when the tables are opened.
    ASSERT_TRUE(initFiles("FUNC"));
    look().press(key::Esc);
    EXPECT_EQ(browse("PLAYERS"), 0);
    const std::string& shot = paused.last();
    EXPECT_NE(shot.find(c.found), std::string::npos) << shot;
    for (const char* name : c.listedOnce) EXPECT_EQ(times(shot, name), 1) << name << "\n" << shot;
  }
}

TEST_F(PlayerBrowser, EnterEditsTheHighlightedPlayer) {
  // One Down goes from Adams to Allen. The surname is typed over in the form and Ctrl-W saves it.
  screen.press({key::Down, key::Enter}).type("Allan").press(key::CtrlW);
  screen.press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  goToPlayer("ALLAN");
  // The forename is still Ann, so the existing record was changed and no second one added. The
  // seek below then shows that the old key has left the index with the edit.
  EXPECT_EQ(players().get("FIRSTNAME").asText().substr(0, 3), "Ann");
  EXPECT_FALSE(players().seek(Value::text("ALLEN")));
}

TEST_F(PlayerBrowser, F9RefusesAPlayerWhoHasPlayed) {
  screen.press(key::F4).type("SMITH").press(key::Enter);
  // F9 raises the refusal, F8 captures it, Enter dismisses it and Esc leaves the browse. The date
  // in the message is the debut set in the constructor.
  screen.press({key::F9, key::F8, key::Enter, key::Esc});
  EXPECT_EQ(browse("PLAYERS"), 0);
  ASSERT_EQ(boxes.taken.size(), 1u);
  EXPECT_NE(boxes.last().find("DELETE NOT PERMITTED:"), std::string::npos);
  EXPECT_NE(boxes.last().find("\"John Smith\" first played on 05-Jan-2026."), std::string::npos)
      << boxes.last();
  EXPECT_EQ(control().get("DELCOUNT").asNumber(), 0);
  goToPlayer("SMITH");
  EXPECT_FALSE(players().isDeleted());
}

TEST_F(PlayerBrowser, F9DeletesAPlayerWhoHasNotPlayedAndCountsIt) {
  // Starting from 4 shows that the count is raised by one; from 0, a count simply set to 1 would
  // look the same.
  control().set("DELCOUNT", Value::number(4, 2));
  screen.press(key::F4).type("NASH").press(key::Enter);
  screen.press({key::F9, key::F8, 'Y'});
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_TRUE(boxes.saw("Are you sure you want to delete this record?"));
  EXPECT_EQ(control().get("DELCOUNT").asNumber(), 5);
  EXPECT_NE(paused.last().find("╡ PLAYERS FOUND: 29 ╞"), std::string::npos);
  EXPECT_EQ(paused.last().find(" Nash, Sam"), std::string::npos);
  // Order 2 is by surname. The player must be gone from the index lookup as well as from the list.
  players().setOrder(2);
  EXPECT_FALSE(players().seek(Value::text("NASH")));
}

TEST_F(PlayerBrowser, F9WritesTheDeletionCountToDiskWithTheDeletion) {
  control().set("DELCOUNT", Value::number(4, 2));
  // Puts 4 on disk first, so a 5 read back later can only have been written by the deletion.
  control().commit();
  // F1 after the deletion, while the browse still runs: the control table as
  // another tool reads it from disk.
  std::string onDisk;
  kit::setHelpOperation([&](std::string_view, const term::WaitContext&) {
    // A separate process reads the file, so a value held only in this program's memory does not
    // count as written.
    onDisk = testing::python(
        "import dbf\n"
        "t = dbf.Table('TLR010.DBF'); t.open(dbf.READ_ONLY)\n"
        "print(t[0].delcount)\n");
  });
  screen.press(key::F4).type("NASH").press(key::Enter);
  // F1 comes before Esc: anything the browse might write while closing has not happened when the
  // file is read.
  screen.press({key::F9, 'Y', key::F1, key::Esc});
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_EQ(onDisk, "5\n");
}

TEST_F(PlayerBrowser, F9AnsweredNoKeepsThePlayer) {
  // 'N' answers the question straight away. The count, the record pointer and the deletion mark
  // must all be as they were.
  screen.press(key::F4).type("NASH").press({key::Enter, key::F9, 'N', key::Esc});
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_EQ(control().get("DELCOUNT").asNumber(), 0);
  EXPECT_EQ(surname(), "Nash");
  EXPECT_FALSE(players().isDeleted());
}

TEST_F(PlayerBrowser, PickerReturnsTheChosenCodeAndZeroOnEsc) {
  // Two Downs from Adams pass Allen and reach Baker. The returned code is compared with the record
  // the browse left current, so the two must agree.
  screen.press({key::Down, key::Down, key::Enter});
  const int code = browse("PLAYERS", {.pick = true});
  EXPECT_EQ(surname(), "Baker");
  EXPECT_EQ(code, static_cast<int>(players().get("CODE").asNumber()));
  EXPECT_GT(code, 0);

  screen.press({key::Down, key::Esc});
  EXPECT_EQ(browse("PLAYERS", {.pick = true}), 0);

  screen.press(key::F10);
  EXPECT_EQ(browse("PLAYERS", {.pick = true}), 0);
  // F10 and Esc both return 0. The last key tells a caller which it was, F10 being turned into
  // Ctrl-W.
  EXPECT_EQ(term::console().lastKey(), key::CtrlW);
}

TEST_F(PlayerBrowser, PickerShowsRecentPlayersAtTheRightEdge) {
  goToPlayer("ADAMS");
  // With Adams no longer current, the picker's opening list falls from 30 to 29.
  players().set("CURRENT", Value::logical(false));
  players().commit();
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS", {.pick = true}), 0);
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("╡ Recent Players ╞"), std::string::npos) << shot;
  EXPECT_NE(shot.find("╡ PLAYERS FOUND: 29 ╞"), std::string::npos);
  EXPECT_EQ(shot.find(" Adams, Tom"), std::string::npos);
  EXPECT_NE(shot.find("F10 = FINISHED ▐ Ins = ADD"), std::string::npos);
  // The window's right border stands at the last column less 4, so a team
  // sheet under entry stays in view on the left.
  const std::size_t top = shot.find("╡ PLAYERS FOUND: 29 ╞");
  // On the first line of the screen rfind gives npos, and adding 1 wraps it to 0, the correct
  // start. Elsewhere it steps over the line break.
  const std::size_t lineStart = shot.rfind('\n', top) + 1;
  const std::string line = shot.substr(lineStart, shot.find('\n', top) - lineStart);
  EXPECT_TRUE(line.ends_with("╕    ")) << line;
}

TEST_F(PlayerBrowser, ViewOnlyHidesTheKeysThatChangeData) {
  control().set("VIEWONLY", Value::logical(true));
  control().commit();
  // Ins, Enter and F9 do nothing: no form or question waits for the Esc.
  screen.press({key::Ins, key::Enter, key::F9});
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("↑↓ PgUp/Dn Home End=MOVE ▐ F2=STATS ▐ F4=SEEK ▐ F5=INDEX ▐ F7=PRINT ▐ "
                      "<Esc>=EXIT"),
            std::string::npos)
      << shot;
  EXPECT_EQ(shot.find("<Ins> = ADD"), std::string::npos);
  EXPECT_EQ(players().countVisible(), 38u);
  EXPECT_EQ(control().get("DELCOUNT").asNumber(), 0);
}

TEST_F(PlayerBrowser, ViewOnlyIsReadAtTheMomentOfUse) {
  // Switched off between two browses of the same run: the second one edits.
  control().set("VIEWONLY", Value::logical(true));
  // The top player has no debut, so F9 would ask for confirmation if editing were allowed. With
  // view-only on it must pass unnoticed, leaving Esc to close the browse.
  screen.press({key::F9, key::Esc});
  EXPECT_EQ(browse("PLAYERS"), 0);
  control().set("VIEWONLY", Value::logical(false));
  // The same key now raises the question. F8 captures it and 'N' leaves the player in place.
  screen.press({key::F9, key::F8, 'N', key::Esc});
  EXPECT_EQ(browse("PLAYERS"), 0);
  EXPECT_TRUE(boxes.saw("Are you sure you want to delete this record?"));
}

TEST_F(PlayerBrowser, TheMenuActionReturnsNothing) {
  registerBrowserOperations();
  const xbase::CompiledExpression action =
      xbase::compileAction("{||VariBrowse(\"PLAYERS\") }", kit::operations());
  screen.press(key::Esc);
  // Starts as a number so that the nil at the end must come from the action and not from an
  // untouched variable.
  Value result = Value::number(1);
  EXPECT_TRUE(screen.run([&] { result = action->evaluate(workspace()); }));
  EXPECT_TRUE(result.isNil());
}

TEST_F(PlayerBrowser, F7HandsTheRegisterToTheReportEntry) {
  registerBrowserOperations();
  // The report entry stands in for itself: what it is handed is the test.
  std::vector<std::string> jobs;
  // Takes over the name PRINT for this test. The lambda holds a reference to the local `jobs`, so
  // the real entry has to be registered again before the test returns.
  kit::operations().add("PRINT", [&jobs](const std::vector<Value>& args) {
    jobs.push_back(args.empty() ? std::string() : args[0].asText());
    return Value();
  });
  screen.press({key::F7, key::Esc});
  EXPECT_EQ(browse("PLAYERS"), 0);
  output::registerPrintEntry();  // the real entry again, for the tests after this one
  EXPECT_EQ(jobs, std::vector<std::string>{"PLAYERS"});
  EXPECT_FALSE(boxes.saw("CODING ERROR:  No operation named"));
}

TEST_F(PlayerBrowser, SearchTextIsASeekKeyNotAFilter) {
  // Quotes and operators typed into the search go nowhere near an expression.
  screen.press(key::F4).type("A' .OR. .T.").press({key::Enter, key::F8, key::Enter});
  screen.press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  // The warning shows that the whole text, quote and operators included, was looked up as a
  // surname and matched none.
  EXPECT_TRUE(boxes.saw("WARNING:  Surname match not found."));
  EXPECT_EQ(players().filterText(), "");
}

TEST_F(PlayerBrowser, AgeOptionsWithoutAnyDateOfBirthRevert) {
  // "**Date of Birth" is the tenth option; nine Downs from the first.
  screen.press(key::F5);
  for (int i = 0; i < 9; ++i) screen.press(key::Down);
  // The first F8 captures the list of options and Enter chooses the tenth; the second F8 captures
  // the message and Enter dismisses it. That accounts for exactly two boxes.
  screen.press({key::F8, key::Enter, key::F8, key::Enter});
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  ASSERT_EQ(boxes.taken.size(), 2u);
  EXPECT_NE(boxes.taken[0].find("**Date of Birth"), std::string::npos);
  EXPECT_NE(boxes.taken[0].find("**Age when Last Played"), std::string::npos);
  EXPECT_NE(boxes.taken[1].find("No \"Date-of-Birth\" details have been entered for any Players!"),
            std::string::npos);
  EXPECT_NE(paused.last().find("╡ All Players ╞"), std::string::npos);
}

TEST_F(PlayerBrowser, RecentOnlySearchSwitchesToAllPlayers) {
  goToPlayer("SMITH");
  // Smith is still in the register but outside the list the picker opens with, so the search has
  // to look beyond its own filter to find him.
  players().set("CURRENT", Value::logical(false));
  players().commit();
  screen.press(key::F4).type("SMITH").press({key::Enter, key::F8, key::Enter});
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS", {.pick = true}), 0);
  EXPECT_TRUE(boxes.saw("\"Current Only\"")) << boxes.last();
  EXPECT_EQ(surname(), "Smith");
  EXPECT_NE(paused.last().find("╡ All Players ╞"), std::string::npos);
}

TEST_F(PlayerBrowser, TeamSheetPickSwapsTheCurrentFlags) {
  // A club team sheet whose row held Adams; Baker is picked for it.
  dbf::Table::create("CLUB1.DBF", {{"CODE", 'N', 4, 0}});
  ASSERT_NE(workspace().use("CLUB1.DBF", "CLUB1", dbf::Sharing::Exclusive).area, nullptr);
  goToPlayer("ADAMS");
  const double adams = players().get("CODE").asNumber();
  players().set("CURRENT", Value::logical(false));
  players().commit();
  dbf::WorkArea& sheet = *workspace().find("CLUB1");
  // The sheet is not passed to browse. The open CLUB1 area, with its row holding Adams's code, is
  // what links the pick to the player being replaced.
  sheet.appendBlank();
  sheet.set("CODE", Value::number(adams, 4));
  workspace().select("CLUB1");
  // Recent Players now starts at Allen; Baker is two rows down.
  screen.press({key::Down, key::Down, key::Enter});
  const int code = browse("PLAYERS", {.pick = true});
  EXPECT_EQ(surname(), "Brown");
  // The flags change places: Brown leaves the recent list because he is now on the sheet, and
  // Adams, whom he replaces, returns to it.
  EXPECT_FALSE(players().get("CURRENT").asLogical());
  EXPECT_EQ(code, static_cast<int>(players().get("CODE").asNumber()));
  goToPlayer("ADAMS");
  EXPECT_TRUE(players().get("CURRENT").asLogical());
  EXPECT_EQ(workspace().selected()->alias(), "CLUB1");
  workspace().close("CLUB1");
}

TEST_F(PlayerBrowser, MergePickStartsAtTheSurnameAndNotesImports) {
  goToPlayer("OWEN");
  players().set("NAMEIMPORT", Value::logical(true));
  players().commit();
  look().press(key::Enter);
  // The value 2 selects the "SECOND PLAYER" heading, and the surname places the highlight, so the
  // single Enter picks Nash without any movement.
  const int code = browse("MERGE", {.mergePick = 2, .mergeSurname = "Nash"});
  EXPECT_EQ(surname(), "Nash");
  EXPECT_EQ(code, static_cast<int>(players().get("CODE").asNumber()));
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("SELECT SECOND PLAYER TO MERGE"), std::string::npos);
  // One imported name anywhere in the register, here Owen's, is enough for the legend, although
  // the highlight is on Nash.
  EXPECT_NE(shot.find(" Play Cricket IMPORTS = Red "), std::string::npos);
  EXPECT_NE(shot.find("╡ PLAYERS FOUND: 30 ╞"), std::string::npos);
  EXPECT_EQ(helpTopics[0], "MERGE PLAYER SELECT");
}

TEST_F(PlayerBrowser, PostListShowsTheAddressPanel) {
  goToPlayer("NASH");
  players().set("POSTLIST", Value::logical(true));
  players().set("ADDRESS1", Value::text("12 Long Lane"));
  players().set("COUNTY", Value::text("Beds"));
  players().set("POSTCODE", Value::text("MK43 9AB"));
  goToPlayer("OWEN");
  players().set("POSTLIST", Value::logical(true));
  players().commit();
  // "Post List" is the sixth option.
  screen.press({key::F5, key::Down, key::Down, key::Down, key::Down, key::Down, key::Enter});
  look().press(key::Esc);
  EXPECT_EQ(browse("PLAYERS"), 0);
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("╡ Post List ╞"), std::string::npos) << shot;
  EXPECT_NE(shot.find("HOME PHONE"), std::string::npos);
  EXPECT_NE(shot.find("12 Long Lane"), std::string::npos);
  // County and postcode share a line with one blank between them, so the padding of the stored
  // county field is trimmed. Only Nash has an address, which places the highlight on him and not
  // on Owen.
  EXPECT_NE(shot.find("Beds MK43 9AB"), std::string::npos);
  EXPECT_NE(shot.find("╡ PLAYERS FOUND: 2 ╞"), std::string::npos);
}

TEST(PlayerDisplayOptions, MarkTheAgeOptionsWithoutDatesOfBirth) {
  const auto with = playerDisplayOptions(true);
  // Indexes up to 11 are read below, so the size is asserted first.
  ASSERT_EQ(with.size(), 12u);
  EXPECT_EQ(with[0], "All Players");
  EXPECT_EQ(with[5], "Post List");
  EXPECT_EQ(with[11], "Age when Last Played");
  const auto without = playerDisplayOptions(false);
  EXPECT_EQ(without[9], "**Date of Birth");
  EXPECT_EQ(without[10], "**Age on Debut");
  // Index 8 is the last option before the age group and must stay unmarked. The positions are the
  // same in both lists; only the "**" is added.
  EXPECT_EQ(without[8], "Current Duck-Free Run");
}

}  // namespace
}  // namespace tlr::registers
