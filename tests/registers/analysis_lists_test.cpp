// The analysis result lists of the record browser over the tables of a
// real extraction: the player lists of the cumulative and seasonal
// averages, the keys every list shares, and the lists not built yet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/screen_frame.h"
#include "registers/browser_operations.h"
#include "registers/vari_browse.h"
#include "stats/delete_ave_files.h"
#include "tests/registers/saved_club_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using test::StatsData;
using test::StoredMatch;
using xbase::Date;

class AnalysisLists : public test::SavedClubTest {
 protected:
  // Adams, Baker, Clarke and Davies play in 2023; all but Clarke in 2024.
  void SetUp() override {
    data.startClub(4);
    store(Date::fromYmd(2023, 6, 3), {1, 2, 3, 4});
    store(Date::fromYmd(2024, 6, 1), {1, 2, 4});
  }
  void store(Date date, const std::vector<int>& codes) {
    StoredMatch m = StatsData::match(date);
    int position = 0;
    for (int code : codes) m.club.push_back(StatsData::batter(code, ++position, "Bowled", 10));
    data.saveMatch(m);
  }

  // The list over the extraction of `job`, from a screen that shows its
  // criteria, driven by the keys (pressed once the extraction, which reads
  // the keyboard for Esc, is done; F1 keeps the screen).
  void list(std::string_view mode, std::string_view job, std::vector<int> keys) {
    stats::deleteAveFiles();  // each list over its own extraction
    params = extract(job);
    ASSERT_TRUE(params.success);
    for (int k : keys) screen.press(k);
    ASSERT_TRUE(screen.run([&] {
      kit::resetScreen();
      term::console().say(10, 20, "THE CRITERIA SCREEN");
      variBrowse(mode, {.criteria = &params});
    })) << screen.dump();
  }

  static std::string aveSurname() {
    return test::trimmedText(StatsData::table("AVE").get("SURNAME"));
  }
  // What the AVE table shows at a call: its order, filter and the players'
  // codes and season labels it walks.
  static std::string aveShown() {
    dbf::WorkArea& ave = StatsData::table("AVE");
    const std::uint32_t record = ave.recordNumber();
    std::string shown = std::to_string(ave.order()) + " [" + ave.filterText() + "]";
    for (ave.goTop(); !ave.eof(); ave.skip()) {
      shown +=
          " " + test::shownValue(ave.get("CODE")) + "/" + test::trimmedText(ave.get("POSTCODE"));
    }
    ave.goTo(record);
    return shown;
  }

  AnalysisParams params;
};

TEST_F(AnalysisLists, CumulativeListsThePlayersByName) {
  list("CUMULATIVE", "CI", {key::F1, key::Esc});
  EXPECT_EQ(helpTopics, std::vector<std::string>{"PLAYER PICK LIST"});
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("SELECT PLAYER TO VIEW INDIVIDUAL CUMULATIVE STATISTICS"), std::string::npos)
      << shot;
  EXPECT_NE(shot.find("↑↓ PgUp PgDn Home End = MOVE ▐ <F7> = PRINT ▐ <Enter> = SELECT ▐ <Esc> = "
                      "EXIT"),
            std::string::npos);
  EXPECT_NE(shot.find(" PLAYERS' NAMES       "), std::string::npos);
  const std::size_t adams = shot.find(" Adams, Alan");
  const std::size_t baker = shot.find(" Baker, Brian");
  const std::size_t clarke = shot.find(" Clarke, Colin");
  const std::size_t davies = shot.find(" Davies, David");
  ASSERT_NE(adams, std::string::npos) << shot;
  EXPECT_LT(adams, baker);
  EXPECT_LT(baker, clarke);
  EXPECT_LT(clarke, davies);
  // The reserved rows of the averages are no players.
  EXPECT_EQ(shot.find("Sub"), std::string::npos);
  EXPECT_EQ(shot.find("Byes"), std::string::npos);
  // Back in code order, the criteria screen as it was.
  EXPECT_EQ(StatsData::table("AVE").order(), 1);
  EXPECT_TRUE(screen.contains("THE CRITERIA SCREEN"));
  EXPECT_FALSE(screen.contains("SELECT PLAYER TO VIEW"));
}

TEST_F(AnalysisLists, F4GoesToTheNameOrTheNextOneWithAWarning) {
  const struct {
    const char* typed;
    const char* stopsOn;
    bool warned;
  } cases[] = {
      {"BAK", "Baker", false},
      {"CAT", "Clarke", true},  // the next name
      {"ZED", "Davies", true},  // none follows: the last
      {"", "Adams", false},     // nothing typed finds the first
  };
  for (const auto& c : cases) {
    boxes.taken.clear();
    std::vector<int> keys{key::F4};
    for (const char* typed = c.typed; *typed != '\0'; ++typed) keys.push_back(*typed);
    keys.push_back(key::Enter);
    if (c.warned) keys.insert(keys.end(), {key::F8, key::Enter});
    keys.push_back(key::Esc);
    list("CUMULATIVE", "CI", keys);
    EXPECT_EQ(aveSurname(), c.stopsOn) << c.typed;
    EXPECT_EQ(boxes.saw("WARNING:  Surname match not found."), c.warned) << c.typed;
    EXPECT_EQ(boxes.saw("Will go to nearest matching name."), c.warned) << c.typed;
  }
}

TEST_F(AnalysisLists, EnterOpensThePlayersCardWithTheCriteriaAndTheirScreen) {
  std::vector<test::NamedCall>& cards = record("DISPLAYPLAYER", [this] {
    // The card's criteria page shows the screen handed on.
    kit::screenRest(*requestScreen());
    return aveSurname() + "|" + screen.text(10, 20, 19);
  });
  list("CUMULATIVE", "CI", {key::Down, key::Down, key::Enter, key::F1, key::Esc});
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].args, std::vector<std::string>{"AVE"});
  EXPECT_EQ(cards[0].params, &params);
  EXPECT_EQ(cards[0].note, "Clarke|THE CRITERIA SCREEN");
  // The list again, in name order, on the same player.
  EXPECT_NE(paused.last().find("SELECT PLAYER TO VIEW INDIVIDUAL CUMULATIVE STATISTICS"),
            std::string::npos);
  EXPECT_EQ(aveSurname(), "Clarke");
}

TEST_F(AnalysisLists, F7PrintsTheCumulativeJobWithTheCriteria) {
  std::vector<test::NamedCall>& prints = record("PRINT");
  list("CUMULATIVE", "CI", {key::F7, key::Esc});
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args, std::vector<std::string>{"INDIV"});
  EXPECT_EQ(prints[0].params, &params);
}

TEST_F(AnalysisLists, SeasonalEnterShowsOnlyThePlayersSeasons) {
  std::vector<test::NamedCall>& seasons = record("SEASONALBROWSE", aveShown);
  list("SEASONAL", "SI", {key::Down, key::Enter, key::F1, key::Esc});
  ASSERT_EQ(seasons.size(), 1u);
  EXPECT_TRUE(seasons[0].args.empty());
  EXPECT_EQ(seasons[0].params, &params);
  EXPECT_NE(seasons[0].criteriaScreen, nullptr);
  EXPECT_EQ(seasons[0].note, "1 [code = 2] 2/2023 2/2024");
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("SELECT PLAYER TO VIEW INDIVIDUAL SEASONAL STATISTICS"), std::string::npos);
  // Every player again, once each, on the same one.
  EXPECT_NE(shot.find(" Clarke, Colin"), std::string::npos);
  EXPECT_EQ(shot.find(" Baker, Brian"), shot.rfind(" Baker, Brian"));
  EXPECT_EQ(aveSurname(), "Baker");
  EXPECT_EQ(StatsData::table("AVE").filterText(), "");
}

TEST_F(AnalysisLists, SeasonalEnterOpensThePlayersSeasonsWithTheListsArray) {
  std::vector<test::NamedCall>& seasons = record("SEASONALBROWSE", aveShown);
  list("SEASONAL", "SI", {key::Enter, key::Esc});
  ASSERT_EQ(seasons.size(), 1u);
  EXPECT_EQ(seasons[0].params, &params);
  EXPECT_EQ(StatsData::table("AVE").filterText(), "");
}

TEST_F(AnalysisLists, SeasonalF7PrintsThePlayersSeasonsWithHisCode) {
  std::vector<test::NamedCall>& prints = record("PRINT", aveShown);
  list("SEASONAL", "SI", {key::End, key::F7, key::Esc});
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args, std::vector<std::string>{"INDIV SEASON"});
  EXPECT_EQ(prints[0].params, &params);
  EXPECT_EQ(prints[0].note, "1 [code = 4] 4/2023 4/2024");
  EXPECT_EQ(test::shownValue(params.selection.slot(11)), "4");
  EXPECT_EQ(aveSurname(), "Davies");
}

TEST_F(AnalysisLists, KeysWithoutAnActionDoNothing) {
  std::vector<test::NamedCall>& prints = record("PRINT");
  std::vector<test::NamedCall>& cards = record("DISPLAYPLAYER");
  for (std::string_view mode : {"CUMULATIVE", "SEASONAL"}) {
    list(mode, mode == "CUMULATIVE" ? "CI" : "SI",
         {key::Down, key::F9, key::Ins, key::F10, key::F2, key::F5, key::Right, key::Left, key::F1,
          key::Esc});
    EXPECT_TRUE(prints.empty()) << mode;
    EXPECT_TRUE(cards.empty()) << mode;
    EXPECT_TRUE(boxes.taken.empty()) << mode;
    EXPECT_EQ(aveSurname(), "Baker") << mode;
    EXPECT_NE(paused.last().find(" Adams, Alan"), std::string::npos) << mode;
  }
  EXPECT_EQ(StatsData::table("CONTROL").get("DELCOUNT").asNumber(), 0);
}

TEST_F(AnalysisLists, AModeTheBrowserDoesNotKnowSaysSo) {
  screen.press({key::F8, key::Enter});
  ASSERT_TRUE(screen.run([&] { variBrowse("NO SUCH LIST", {.criteria = &params}); }))
      << screen.dump();
  EXPECT_TRUE(boxes.saw("CODING ERROR:  No operation named"));
}

}  // namespace
}  // namespace tlr::registers
