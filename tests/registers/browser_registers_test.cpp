// The record browser over the opponents and the team types: the two-year
// filter of the opponents, the details panel, refused deletes, the add form
// of an empty register and the pickers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dbf/ntx.h"
#include "tests/registers/browser_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using xbase::Date;
using xbase::Value;

// Checks the browse over opponents and team types by queueing keys, running it and then comparing
// the captured screens, boxes and return codes. The opponent tests turn on how many records pass
// the two-year filter, so their fixture builds a chosen number of recent ones plus five old ones.
// The team-type tests also replace an index file on disk; there the tables must be closed first
// and opened again through initFiles before the browse runs. Both fixtures start from empty
// registers and share the control table's view-only flag and deletion count.
class OpponentBrowser : public test::BrowserTest {
 protected:
  // `recent` opponents played within two years of the newest match and five
  // more that were not, named so that the old ones sort last.
  void addOpponents(int recent) {
    // The filter counts back from this date and not from today, so the tests do not age: 1 June
    // 2025 lies within two years of 1 March 2026, while 1 June 2020 does not.
    control().set("NEWESTFIX", Value::date(Date::fromYmd(2026, 3, 1)));
    control().commit();
    int code = 0;
    for (int i = 0; i < recent; ++i) {
      // One counter numbers both groups, so 20 recent opponents get codes 1 to 20 and the old ones
      // 21 to 25. Adding 100 to the index keeps the names at three digits, which makes their
      // alphabetical order the numerical one.
      data.append("OPPONENT", {{"CODE", Value::number(++code, 3)},
                               {"TEAMNAME", Value::text("Recent " + std::to_string(100 + i))},
                               {"FIRSTPLAY", Value::date(Date::fromYmd(2026, 1, 5))},
                               {"LASTPLAY", Value::date(Date::fromYmd(2025, 6, 1))},
                               {"WON", Value::number(3, 3)},
                               {"LOST", Value::number(1, 3)}});
    }
    for (int i = 0; i < 5; ++i) {
      // No FIRSTPLAY is set here, only a last match far outside the two years.
      data.append("OPPONENT", {{"CODE", Value::number(++code, 3)},
                               {"TEAMNAME", Value::text("Zold " + std::to_string(i))},
                               {"LASTPLAY", Value::date(Date::fromYmd(2020, 6, 1))}});
    }
  }
  dbf::WorkArea& opponents() { return data.area("OPPONENT"); }
};

// Twenty is the smallest number of matches for which the filter stays on; the next test takes the
// other side of that limit with nineteen.
TEST_F(OpponentBrowser, PickerListsOnlyRecentOpponentsWhenTwentyPassTheFilter) {
  addOpponents(20);
  // The first capture is taken before F5 is handled and the second after it, so taken[0] shows the
  // filtered list and taken[1] the full one.
  look().press({key::F5});
  look().press(key::Esc);
  EXPECT_EQ(browse("OPPONENTS", {.pick = true}), 0);
  ASSERT_EQ(paused.taken.size(), 2u);
  EXPECT_NE(paused.taken[0].find("╡ Played in Last 2 Years Only ╞"), std::string::npos)
      << paused.taken[0];
  EXPECT_NE(paused.taken[0].find("╡ OPPONENTS FOUND: 20 ╞"), std::string::npos);
  EXPECT_NE(paused.taken[0].find("SELECT OPPONENTS"), std::string::npos);
  EXPECT_EQ(paused.taken[0].find("Zold"), std::string::npos);
  // F5 lifts the filter.
  EXPECT_NE(paused.taken[1].find("╡ All Opponents ╞"), std::string::npos);
  EXPECT_NE(paused.taken[1].find("╡ OPPONENTS FOUND: 25 ╞"), std::string::npos);
  EXPECT_EQ(helpTopics[0], "OPPONENT SELECT");
  // On exit: code order and no filter.
  EXPECT_EQ(opponents().order(), 2);
  EXPECT_EQ(opponents().filterText(), "");
}

TEST_F(OpponentBrowser, PickerListsAllOpponentsWhenOnlyNineteenPass) {
  addOpponents(19);
  look().press(key::Esc);
  EXPECT_EQ(browse("OPPONENTS", {.pick = true}), 0);
  EXPECT_NE(paused.last().find("╡ All Opponents ╞"), std::string::npos);
  // 19 recent and 5 old opponents: all 24 are listed from the start, with no key pressed to lift a
  // filter.
  EXPECT_NE(paused.last().find("╡ OPPONENTS FOUND: 24 ╞"), std::string::npos);
}

TEST_F(OpponentBrowser, PickerReturnsTheCode) {
  addOpponents(20);
  // The list starts at "Recent 100" with code 1, so two Downs reach "Recent 102" with code 3.
  screen.press({key::Down, key::Down, key::Enter});
  EXPECT_EQ(browse("OPPONENTS", {.pick = true}), 3);
  EXPECT_EQ(opponents().get("TEAMNAME").asText().substr(0, 10), "Recent 102");
}

TEST_F(OpponentBrowser, SearchForAnOpponentNotPlayedRecentlyLiftsTheFilter) {
  addOpponents(20);
  // Lower case is accepted here as well. F8 captures the notice and Enter dismisses it, after
  // which the full list stands on the opponent that was searched for.
  screen.press(key::F4).type("zold 3").press({key::Enter, key::F8, key::Enter});
  look().press(key::Esc);
  EXPECT_EQ(browse("OPPONENTS", {.pick = true}), 0);
  EXPECT_TRUE(boxes.saw("Opponents name found but not played recently."));
  EXPECT_NE(paused.last().find("╡ All Opponents ╞"), std::string::npos);
  EXPECT_EQ(opponents().get("TEAMNAME").asText().substr(0, 6), "Zold 3");
}

TEST_F(OpponentBrowser, MaintenanceShowsTheDetailsPanelAndRefusesAPlayedOpponent) {
  addOpponents(1);
  // The screen is captured before F9, so the panel in `shot` is not covered by the refusal box.
  look().press({key::F9, key::F8, key::Enter});
  screen.press(key::Esc);
  EXPECT_EQ(browse("OPPONENTS"), 0);
  const std::string& shot = paused.last();
  // 1 recent and 5 old opponents. Maintenance lists them all, though only one would pass the
  // picker's filter.
  EXPECT_NE(shot.find("╡ OPPONENTS FOUND: 6 ╞"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Oldest Fixture:"), std::string::npos);
  EXPECT_NE(shot.find("05-Jan-2026"), std::string::npos);
  EXPECT_NE(shot.find("        Played:"), std::string::npos);
  EXPECT_NE(shot.find(" 75%"), std::string::npos);  // 3 won of 4
  EXPECT_NE(shot.find("<F7>=PRINT ▐ <F9>=DEL"), std::string::npos);
  EXPECT_TRUE(boxes.saw("\"Recent 100\" were first played on 05-Jan-2026."));
  EXPECT_EQ(control().get("DELCOUNT").asNumber(), 0);
}

TEST_F(OpponentBrowser, MovingBelowTheLastOpponentOpensTheAddForm) {
  addOpponents(0);
  // End goes to the last of the five old opponents and Down steps past it, which opens the form.
  // F8 captures the form before Esc leaves it.
  screen.press({key::End, key::Down, key::F8, key::Esc});
  EXPECT_EQ(browse("OPPONENTS"), 0);
  EXPECT_TRUE(boxes.saw("ADD NEW OPPONENT'S DETAILS"));
}

TEST_F(OpponentBrowser, ViewOnlyStaysOnTheEmptyRow) {
  addOpponents(0);
  control().set("VIEWONLY", Value::logical(true));
  // The same movement as in the test above, but with view-only on no form opens, and the Esc
  // queued after the capture goes to the browse itself.
  screen.press({key::End, key::Down});
  look().press(key::Esc);
  EXPECT_EQ(browse("OPPONENTS"), 0);
  EXPECT_TRUE(boxes.taken.empty());
  EXPECT_NE(paused.last().find("<F7>= PRINT ▐ <Esc>= EXIT"), std::string::npos);
}

class TeamTypeBrowser : public test::BrowserTest {
 protected:
  // Team types coded 1, 2, ... in the order given.
  void appendTeamTypes(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      data.append("TEAMTYPE", {{"CODE", Value::number(static_cast<double>(i + 1), 3)},
                               {"TEAMNAME", Value::text(names[i])}});
    }
  }

  // Writes the name order (TLR062.NTX) with the entries given, as a tool or
  // an earlier version may have left it; the tables are closed.
  void craftNameIndex(const std::vector<std::pair<std::string, std::uint32_t>>& entries) {
    // The header is read while the original index still exists, since write() below replaces that
    // file. Closing the tables in between keeps the workspace from holding the index that is being
    // replaced.
    const dbf::NtxHeader header = dbf::NtxFile::open("TLR062.NTX")->header();
    workspace().closeAll();
    dbf::NtxBuilder crafted(header);
    // Taken by value because the key is changed: index keys have a fixed length, so a short name
    // such as "1st XI" is filled up with blanks to the header's key size.
    for (auto [key, record] : entries) {
      key.resize(static_cast<std::size_t>(header.keySize), ' ');
      crafted.add(key, record);
    }
    crafted.write("TLR062.NTX");
  }
};

TEST_F(TeamTypeBrowser, AnEmptyRegisterOpensTheAddFormAtOnce) {
  // The form left with Esc also leaves the browser.
  screen.press({key::F8, key::Esc});
  EXPECT_EQ(browse("TEAMTYPE"), 0);
  EXPECT_TRUE(boxes.saw("ADD NEW TEAM-TYPE DETAILS"));
}

TEST_F(TeamTypeBrowser, PlayedTeamTypeIsRefusedAndNoSearchIsOffered) {
  data.append("TEAMTYPE", {{"CODE", Value::number(1, 3)},
                           {"TEAMNAME", Value::text("1st XI")},
                           {"FIRSTPLAY", Value::date(Date::fromYmd(2026, 1, 5))}});
  data.append("TEAMTYPE", {{"CODE", Value::number(2, 3)}, {"TEAMNAME", Value::text("2nd XI")}});
  // The highlight starts on "1st XI", which has a first use and is refused. F8 records the box and
  // Enter clears it.
  screen.press({key::F9, key::F8, key::Enter});
  screen.press({key::F4, key::F8, key::Enter});
  // "2nd XI" was never used, so F9 asks and 'Y' deletes it. No F8 is pressed at the question,
  // which is why only two boxes are counted below.
  look().press({key::Down, key::F9, 'Y'});
  look().press(key::Esc);
  EXPECT_EQ(browse("TEAMTYPE"), 0);
  ASSERT_EQ(boxes.taken.size(), 2u);
  EXPECT_NE(boxes.taken[0].find("\"1st XI\" was first used on 05-Jan-2026."), std::string::npos);
  EXPECT_NE(boxes.taken[1].find("SORRY:  No Search facility available."), std::string::npos);
  EXPECT_NE(paused.taken[0].find("╡ TEAM-TYPES FOUND: 2 ╞"), std::string::npos);
  EXPECT_NE(paused.taken[1].find("╡ TEAM-TYPES FOUND: 1 ╞"), std::string::npos);
  // One and not two: the refused F9 leaves the count alone.
  EXPECT_EQ(control().get("DELCOUNT").asNumber(), 1);
  EXPECT_EQ(helpTopics[0], "TEAM TYPE MAINTENANCE");
}

TEST_F(TeamTypeBrowser, AnIndexNamingRecordsPastTheEndIsRebuiltAndEveryTeamTypeListed) {
  const std::vector<std::string> names = {"1st XI", "2nd XI", "Midweek XI", "Sunday XI"};
  appendTeamTypes(names);
  // The name order left by a longer table: every entry four records on.
  std::vector<std::pair<std::string, std::uint32_t>> entries;
  for (std::size_t i = 0; i < names.size(); ++i)
    entries.emplace_back(names[i], static_cast<std::uint32_t>(i + 5));
  craftNameIndex(entries);
  ASSERT_TRUE(initFiles("FUNC"));
  look().press(key::Esc);
  EXPECT_EQ(browse("TEAMTYPE"), 0);
  // If the entries past the end were merely skipped, the register would look empty and the browse
  // would open the add form.
  EXPECT_FALSE(paused.saw("ADD NEW TEAM-TYPE DETAILS"));
  EXPECT_NE(paused.last().find("╡ TEAM-TYPES FOUND: 4 ╞"), std::string::npos) << paused.last();
  for (const std::string& name : names)
    EXPECT_NE(paused.last().find(name), std::string::npos) << name;
}

TEST_F(TeamTypeBrowser, AnIndexWithMoreOrFewerEntriesThanTeamTypesIsRebuiltAndEachListedOnce) {
  // Not const, because a fifth name is added later and `listed` reads the vector by reference, so
  // its second call checks that one too.
  std::vector<std::string> names = {"1st XI", "2nd XI", "Midweek XI", "Sunday XI"};
  appendTeamTypes(names);
  // The second team type filed under an old name as well, as a removal of
  // its old key that never happened leaves it.
  craftNameIndex(
      {{"1st XI", 1}, {"2nd XI", 2}, {"Midweek XI", 3}, {"Sunday XI", 4}, {"Old 2nd XI", 2}});
  const auto listed = [&](const char* found) {
    ASSERT_TRUE(initFiles("FUNC"));
    look().press(key::Esc);
    EXPECT_EQ(browse("TEAMTYPE"), 0);
    EXPECT_NE(paused.last().find(found), std::string::npos) << paused.last();
    for (const std::string& name : names)
      EXPECT_NE(paused.last().find(name), std::string::npos) << name;
    // Leaves the files closed, because the table is opened exclusively by hand before the second
    // call.
    workspace().closeAll();
  };
  listed("╡ TEAM-TYPES FOUND: 4 ╞");
  // A fifth team type added by a tool that leaves the indexes alone.
  auto table = dbf::Table::open("TLR060.DBF", dbf::Sharing::Exclusive);
  ASSERT_TRUE(table.table) << table.message;
  table.table->appendBlank();
  table.table->set("CODE", Value::number(5, 3));
  table.table->set("TEAMNAME", Value::text("Under-15s"));
  table.table->commit();
  // Gives up the exclusive hold before `listed` opens the same file again through initFiles.
  table.table.reset();
  names.push_back("Under-15s");
  listed("╡ TEAM-TYPES FOUND: 5 ╞");
}

TEST_F(TeamTypeBrowser, PickerReturnsTheChosenTeamType) {
  // Added against the alphabet on purpose: "1st XI" has code 2 but sorts first, so Enter on the
  // opening row returns 2 only if the list is in name order.
  data.append("TEAMTYPE", {{"CODE", Value::number(1, 3)}, {"TEAMNAME", Value::text("Sunday XI")}});
  data.append("TEAMTYPE", {{"CODE", Value::number(2, 3)}, {"TEAMNAME", Value::text("1st XI")}});
  look().press(key::Enter);
  EXPECT_EQ(browse("TEAMTYPE", {.pick = true}), 2);
  EXPECT_NE(paused.last().find("SELECT TEAM-TYPE FOR THIS FIXTURE"), std::string::npos);
  EXPECT_EQ(data.area("TEAMTYPE").order(), 1);
}

}  // namespace
}  // namespace tlr::registers
