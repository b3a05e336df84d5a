// The partnership chart: labels read from the record texts (never outside
// them), bars scaled to the largest stand above 0, the record stands of a
// season made by the extraction, the stands of an innings of a saved match
// loaded for the card view (a 50-row card back at 50 rows), partners'
// names, and nothing drawn outside the chart's box.

#include "screens/partnership_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/work_tables.h"
#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "store/create_files.h"
#include "store/named_calls.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;
using xbase::Value;

// n blocks "█".
std::string blocks(int n) {
  std::string shown;
  for (int i = 0; i < n; ++i) shown += "\xE2\x96\x88";
  return shown;
}

TEST(RecordStandLabel, NamesTheHoldersWithoutReadingOutsideTheText) {
  struct Case {
    std::string_view detail;
    std::string_view label;
  };
  const Case cases[] = {
      {"Alan Adams - 30 and Brian Baker - 20\r\nVs Little Snoring on 06-May-2023.",
       "Alan Adams/Brian Baker"},
      {"Colin Clarke - 20 (n/o) and David Davies - 13 (n/o)  (Unbroken)\r\nVs X on 1.",
       "Colin Clarke/David Davies  (Unbroken)"},
      // Tied stands: each pair, joined; only the unbroken one says so.
      {"Ann Lee - 5 and Bob Mo - 5\r\nVs X.\r\nAND\r\nCy Pugh - 5 and Di Ray - 5  (Unbroken)\r\nVs "
       "Highland on 2.",
       "Ann Lee/Bob Mo AND Cy Pugh/Di Ray  (Unbroken)"},
      {"<None>", "/"},  // no record for the wicket
      {"", "/"},
      {"Alan Adams - 30 and Brian", "Alan Adams/"},  // cut short
      {"Alan Adams and Brian Baker", "/"},           // no " -" before the "and "
      {"Alan Adams - 30", "Alan Adams/"},
      {"AND", "/ AND /"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screens::recordStandLabel(c.detail), c.label) << c.detail;
  }
}

TEST(StandBar, WholeBlocksAHalfBlockAboveAHalfAndTheStand) {
  EXPECT_EQ(screens::longestStand({{40, "a"}, {20, "b"}}), 40);
  EXPECT_EQ(screens::standBar(40, 40), std::string(64, '\xDB') + "  40");
  EXPECT_EQ(screens::standBar(13, 40), std::string(20, '\xDB') + "\xDD 13");  // 20.8 cells
  EXPECT_EQ(screens::standBar(12, 40), std::string(19, '\xDB') + "  12");     // 19.2 cells
  // A stand below 0 has no bar and does not set the scale; its figure shows.
  EXPECT_EQ(screens::longestStand({{-3, "a"}, {10, "b"}}), 10);
  EXPECT_EQ(screens::standBar(-3, 10), "  -3");
  EXPECT_EQ(screens::longestStand({{-3, "a"}, {0, "b"}}), 0);
  EXPECT_EQ(screens::standBar(0, 0), "  0");
  EXPECT_EQ(screens::longestStand({}), 0);
}

// Whatever the longest stand, it fills the bar exactly: no stand's share of
// 64 cells may come out a hair short of the whole.
TEST(StandBar, TheLongestStandIsAlwaysTheWholeBar) {
  for (int longest = 1; longest <= 500; ++longest) {
    SCOPED_TRACE(longest);
    ASSERT_EQ(screens::standBar(longest, longest),
              std::string(64, '\xDB') + "  " + std::to_string(longest));
  }
  EXPECT_EQ(screens::standBar(49, 49).substr(0, 65), std::string(64, '\xDB') + " ");
}

class PartnershipChart : public RankedBrowseTest {
 protected:
  void SetUp() override {
    data.startClub(4);
    kit::resetScreen();
  }
  // A club batter at a position with the fall of that wicket.
  static FieldList fallAt(int code, int position, double stand, std::string_view kind, int codeA,
                          int codeB) {
    return StatsData::batter(code, position, "Bowled", 10,
                             StatsData::fall(stand, kind, codeA, "10", codeB, "5"));
  }
  static StoredMatch clubInnings(Date date, std::vector<FieldList> club) {
    StoredMatch m = StoreData::match(date);
    m.details.insert(m.details.end(), {{"BATFIRST", yes()},
                                       {"RESULT", text("Won by 10 runs")},
                                       {"TOTAL1ST", num(150)},
                                       {"TOTAL2ND", num(140)},
                                       {"OVERS1ST", num(40)},
                                       {"OVERS2ND", num(40)}});
    m.club = std::move(club);
    return m;
  }
};

TEST_F(PartnershipChart, RecordStandsOfTheSeasonAreScaledToTheLongest) {
  data.saveMatch(clubInnings(Date::fromYmd(2023, 5, 6),
                             {fallAt(1, 1, 40, "N", 1, 2), fallAt(2, 2, 20, "N", 2, 3),
                              fallAt(3, 3, 30, "N", 1, 3), fallAt(4, 4, 13, "U", 3, 4)}));
  data.saveMatch(clubInnings(Date::fromYmd(2023, 5, 13), {fallAt(2, 3, 30, "N", 2, 4)}));
  ASSERT_TRUE(extract("T", "(.T.)").success);
  // A stand below 0 in the fifth wicket's record (damaged data).
  dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
  teamRecs.goTop();
  teamRecs.set("PART5", Value::number(-3));
  teamRecs.set("PART5DET", Value::text("Alan Adams - 1 and Brian Baker - 2\r\nVs X"));
  // Three tied sixth-wicket stands make a label longer than the box.
  teamRecs.set("PART6", Value::number(1));
  teamRecs.set("PART6DET", Value::text("Bartholomew Longbottom - 1 and Maximilian Oversby - 0\r\n"
                                       "AND\r\n"
                                       "Bartholomew Longbottom - 0 and Maximilian Oversby - 1\r\n"
                                       "AND\r\n"
                                       "Bartholomew Longbottom - 1 and Maximilian Oversby - 0"));
  teamRecs.commit();
  const std::uint32_t season = teamRecs.recordNumber();

  dbf::WorkArea& cumulate = StatsData::table("CUMULATE");
  workspace().select(&cumulate);
  term::console().say(26, 0, "UNDER THE CHART");
  watchWaits();
  idle().press(key::Esc);
  ASSERT_TRUE(screen.run([] { screens::showGraphicPartner("STATS", 30); })) << screen.dump();
  ASSERT_EQ(waits.size(), 1u);
  const std::vector<std::string>& chart = waits[0];
  EXPECT_EQ(kit::trimmed(chart[1]), "WICKET PARTNERSHIPS");
  EXPECT_EQ(kit::trimmed(chart[29]), "<Esc> = RETURN");
  EXPECT_EQ(cut(chart[2], 0, 1), "╒");
  EXPECT_EQ(cut(chart[23], 79, 1), "╛");

  struct Wicket {
    int row;
    std::string label;
    std::string bar;
  };
  const Wicket wickets[] = {
      {3, "1st   Alan Adams/Brian Baker", blocks(64) + "  40"},
      {5, "2nd   Brian Baker/Colin Clarke", blocks(32) + "  20"},
      {7, "3rd   Alan Adams/Colin Clarke AND Brian Baker/David Davies", blocks(48) + "  30"},
      {9, "4th   Colin Clarke/David Davies  (Unbroken)", blocks(20) + "▌ 13"},
      {11, "5th   Alan Adams/Brian Baker", "  -3"},
  };
  for (const Wicket& w : wickets) {
    EXPECT_EQ(kit::trimmed(cut(chart[static_cast<std::size_t>(w.row)], 2, 77)), w.label) << w.row;
    EXPECT_EQ(kit::trimmed(cut(chart[static_cast<std::size_t>(w.row + 1)], 8, 71)),
              kit::trimmed(w.bar))
        << w.row;
  }
  EXPECT_EQ(cut(chart[4], 72, 4), "  40");
  // A label too long for the box ends inside it.
  EXPECT_EQ(cut(chart[13], 2, 77),
            "6th   Bartholomew Longbottom/Maximilian Oversby AND Bartholomew Longbottom/Ma");
  EXPECT_EQ(cut(chart[13], 79, 1), "│");
  // No record for the seventh to the tenth wicket: the ordinal only.
  EXPECT_EQ(kit::trimmed(cut(chart[15], 1, 78)), "7th");
  EXPECT_EQ(kit::trimmed(cut(chart[21], 1, 78)), "10th");
  EXPECT_EQ(kit::trimmed(cut(chart[22], 1, 78)), "");

  // Back: the screen, the selected table, the season row, 30 rows.
  EXPECT_NE(screen.row(26).find("UNDER THE CHART"), std::string::npos) << screen.dump();
  EXPECT_EQ(workspace().selected(), &cumulate);
  EXPECT_EQ(teamRecs.recordNumber(), season);
  EXPECT_EQ(term::console().rows(), 30);
}

// A saved match loaded for the card view, its club sheet CLUB1 selected.
class InningsChart : public PartnershipChart {
 protected:
  void loadMatch(std::vector<FieldList> club, std::vector<FieldList> opposition = {}) {
    StoredMatch m = clubInnings(Date::fromYmd(2024, 6, 1), std::move(club));
    m.opposition = std::move(opposition);
    const std::uint32_t fixture = data.saveMatch(m);
    dbf::WorkArea& fixtures = StatsData::table("FIXTURES");
    fixtures.goTo(fixture);
    workspace().select(&fixtures);
    ASSERT_TRUE(screen.run([this] { aliases = store::createFiles("VIEW"); }));
    ASSERT_FALSE(aliases.empty());
  }
  ~InningsChart() override {
    closeDbf(aliases);
    entry::deleteTempFiles("VIEW");
  }
  std::vector<std::string> aliases;
};

TEST_F(InningsChart, StandsOfTheInningsOnA30RowScreenThenBackTo50) {
  // The third stand's second partner is not on the sheet; the fourth
  // batter's row has no partner and ends the chart.
  loadMatch({fallAt(1, 1, 40, "N", 1, 2), fallAt(2, 2, 20, "N", 2, 77), fallAt(3, 3, 7, "U", 3, 4),
             StatsData::batter(4, 4, "Not Out", 3)});
  ASSERT_TRUE(term::console().setRows(50));
  dbf::WorkArea& club = StatsData::table(entry::kClub1);
  club.setOrder(entry::kOrderCard);
  club.goBottom();
  workspace().select(&club);
  watchWaits();
  idle().press(key::Esc);
  // As the card view calls it: by name, with the rows it runs at.
  ASSERT_TRUE(screen.run([] {
    store::callNamed("SHOWGRAPHICPARTNER", {Value::text("VIEW"), Value::number(50)});
  })) << screen.dump();
  ASSERT_EQ(waits.size(), 1u);
  const std::vector<std::string>& chart = waits[0];
  EXPECT_EQ(chart.size(), 30u);
  EXPECT_EQ(kit::trimmed(chart[1]), "THIS INNINGS WICKET PARTNERSHIPS");
  EXPECT_EQ(kit::trimmed(cut(chart[3], 2, 77)), "1st   Alan Adams & Brian Baker");
  EXPECT_EQ(cut(chart[4], 8, 68), blocks(64) + "  40");
  EXPECT_EQ(kit::trimmed(cut(chart[5], 2, 77)), "2nd   Brian Baker & NOT FOUND");
  EXPECT_EQ(kit::trimmed(cut(chart[7], 2, 77)), "3rd   Colin Clarke & David Davies  (Unbroken)");
  EXPECT_EQ(kit::trimmed(cut(chart[9], 1, 78)), "");

  EXPECT_EQ(term::console().rows(), 50);
  EXPECT_EQ(workspace().selected(), &club);
  EXPECT_FALSE(club.eof());
  const std::uint32_t shownAt = club.recordNumber();
  club.goTop();
  EXPECT_EQ(shownAt, club.recordNumber());  // the sheet back on its first row
}

// A stand a retirement split, at a wicket ("R") or unbroken at the end
// ("B"), holds runs of two pairs: it shows "ERR" in place of its bar, as on
// the card, and the other stands are scaled without it.
TEST_F(InningsChart, AStandARetirementSplitShowsErrInPlaceOfItsBar) {
  loadMatch({fallAt(1, 1, 6, "R", 2, 3), fallAt(2, 2, 20, "N", 3, 4), fallAt(3, 3, 34, "B", 3, 4),
             StatsData::batter(4, 4, "Not Out", 3)});
  dbf::WorkArea& club = StatsData::table(entry::kClub1);
  workspace().select(&club);
  watchWaits();
  idle().press(key::Esc);
  ASSERT_TRUE(screen.run([] { screens::showGraphicPartner("VIEW", 30); })) << screen.dump();
  ASSERT_EQ(waits.size(), 1u);
  const std::vector<std::string>& chart = waits[0];
  EXPECT_EQ(kit::trimmed(cut(chart[3], 2, 77)), "1st   Brian Baker & Colin Clarke");
  EXPECT_EQ(kit::trimmed(cut(chart[4], 8, 71)), "ERR");
  EXPECT_EQ(cut(chart[6], 8, 68), blocks(64) + "  20");
  EXPECT_EQ(kit::trimmed(cut(chart[7], 2, 77)), "3rd   Colin Clarke & David Davies");
  EXPECT_EQ(kit::trimmed(cut(chart[8], 8, 71)), "ERR");
}

TEST_F(InningsChart, TheBowlingSideInItsBowlingOrderStandsForTheBattingSide) {
  loadMatch({fallAt(1, 1, 40, "N", 1, 2), StatsData::batter(2, 2, "Not Out", 3)});
  dbf::WorkArea& opps = StatsData::table(entry::kOpps1);
  opps.setOrder(entry::kOrderBowlers);
  workspace().select(&opps);
  watchWaits();
  idle().press(key::Esc);
  ASSERT_TRUE(screen.run([] { screens::showGraphicPartner("VIEW", 30); })) << screen.dump();
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(kit::trimmed(cut(waits[0][3], 2, 77)), "1st   Alan Adams & Brian Baker");
  EXPECT_EQ(opps.order(), entry::kOrderBowlers);
  EXPECT_EQ(workspace().selected(), &opps);
}

TEST_F(InningsChart, MoreThanElevenBattersDrawNothingOutsideTheBox) {
  data.startClub(10);  // 14 players in all
  std::vector<FieldList> club;
  for (int position = 1; position <= 13; ++position) {
    club.push_back(fallAt(position, position, position, "N", position, position + 1));
  }
  loadMatch(std::move(club));
  dbf::WorkArea& sheet = StatsData::table(entry::kClub1);
  workspace().select(&sheet);
  kit::resetScreen();
  const std::string belowBefore = screen.row(24) + screen.row(25) + screen.row(26);
  watchWaits();
  idle().press(key::Esc);
  ASSERT_TRUE(screen.run([] { screens::showGraphicPartner("VIEW", 30); })) << screen.dump();
  ASSERT_EQ(waits.size(), 1u);
  const std::vector<std::string>& chart = waits[0];
  EXPECT_EQ(kit::trimmed(cut(chart[21], 2, 6)), "10th");
  // Ten of the thirteen stands; the longest of them fills the bar.
  EXPECT_EQ(cut(chart[22], 8, 68), blocks(64) + "  10");
  EXPECT_EQ(cut(chart[23], 0, 2), "╘═");
  EXPECT_EQ(cut(chart[24], 0, 80) + cut(chart[25], 0, 80) + cut(chart[26], 0, 80), belowBefore);
}

TEST_F(InningsChart, PartnerNamesComeFromTheRegisterOrTheOpponentsSheet) {
  loadMatch({fallAt(1, 1, 40, "N", 1, 2), StatsData::batter(2, 2, "Not Out", 3)},
            {{{"CODE", num(7)},
              {"NAME", text("J. Bloggs")},
              {"BATORDER", num(1)},
              {"HOWOUT", text("Bowled")}}});
  const xbase::Operation* find = kit::operations().find("FINDPARTSHIPNAME");
  ASSERT_NE(find, nullptr);
  dbf::WorkArea& club = StatsData::table(entry::kClub1);
  workspace().select(&club);
  club.goBottom();
  const std::uint32_t at = club.recordNumber();
  EXPECT_EQ((*find)({Value::text("   2 25")}).asText(), "Brian Baker");
  EXPECT_EQ((*find)({Value::text("  99 3")}).asText(), "NOT FOUND");
  EXPECT_EQ(club.recordNumber(), at);

  workspace().select(entry::kOpps1);
  EXPECT_EQ(screens::findPartshipName("   7 (n/o)"), "J. Bloggs");
}

}  // namespace
}  // namespace tlr::test
