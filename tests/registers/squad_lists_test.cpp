// The retention, selection and form lists of the record browser over the
// tables of their real analyses on a small saved club.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/player_form.h"
#include "analysis/squad_analyses.h"
#include "analysis/team_type_choice.h"
#include "kit/browse_helpers.h"
#include "kit/startup.h"
#include "registers/vari_browse.h"
#include "stats/delete_ave_files.h"
#include "tests/registers/saved_club_fixture.h"

namespace tlr::registers {
namespace {

namespace key = term::key;
using test::StatsData;
using test::StoredMatch;
using xbase::Date;
using xbase::Value;

// The row filter handed as text to all three analyses below. It lets through club players with a
// code above zero, so rows failing either half stay out of the tables the lists browse.
constexpr std::string_view kSquadFilter = "clubplayer .AND. code > 0";

// Shared ground for the three list fixtures. Each derived SetUp stores a few matches, runs the
// real analysis over them and leaves its outcome in params; a test then opens the browser on that
// outcome through list(). The order matters, because the browser shows what the analysis has built
// and is given the same params object.
class SquadLists : public test::SavedClubTest {
 protected:
  // A derived destructor runs before those of its bases, so this call is made while the inherited
  // data and screen still exist.
  ~SquadLists() override { stats::deleteAveFiles(); }

  // A match of the club players given, for the team type; the club batted
  // first. Club rows may carry bowling.
  void store(Date date, std::vector<test::FieldList> club, int teamType = 1) {
    StoredMatch m = StatsData::match(date);
    m.teamType = teamType;
    // The figures agree with each other: the side batting first makes 150 and the other 130, which
    // is the 20 runs of the result. Change a total and the result text has to follow.
    m.details = {{"HORA", test::text("H")},    {"BATFIRST", test::yes()},
                 {"TOTAL1ST", test::num(150)}, {"WKTS1ST", test::num(6)},
                 {"TOTAL2ND", test::num(130)}, {"WKTS2ND", test::num(10)},
                 {"OVERS2ND", test::num(40)},  {"RESULT", test::text("Won by 20 runs")}};
    m.club = std::move(club);
    data.saveCounted(m);
  }
  // Shorthand for matches where only the appearance counts. Each code becomes a batter bowled for
  // 10, placed in the order given, so {1, 3} puts player 1 at position 1 and player 3 at position
  // 2. Callers spell out std::vector<int> to pick this overload over the one taking full rows.
  void store(Date date, std::vector<int> codes, int teamType = 1) {
    std::vector<test::FieldList> club;
    int position = 0;
    for (int code : codes) club.push_back(StatsData::batter(code, ++position, "Bowled", 10));
    store(date, club, teamType);
  }

  // The list on the screen, driven by the keys.
  void list(std::string_view mode, std::vector<int> keys) {
    // The keys are queued before the browser starts and are consumed while it waits, so a sequence
    // has to end by leaving the list, as each one here does with Esc. The ASSERT below returns
    // from this helper only; the calling test carries on after a failure.
    for (int k : keys) screen.press(k);
    ASSERT_TRUE(screen.run([&] { variBrowse(mode, {.criteria = &params}); })) << screen.dump();
  }

  // The first line of a screen that holds the text ("" when none).
  static std::string lineWith(const std::string& shot, std::string_view text) {
    const std::size_t at = shot.find(text);
    if (at == std::string::npos) return "";
    // On the first line there is no newline to find, and npos + 1 wraps round to 0, which is just
    // the start wanted. In the same way a last line without a newline gets an oversized length,
    // which substr cuts at the end of the text.
    const std::size_t start = shot.rfind('\n', at) + 1;
    return shot.substr(start, shot.find('\n', at) - start);
  }

  // Filled by the analysis in SetUp and passed to the browser by address, so the tests can compare
  // pointers to see that an operation was handed this very object.
  AnalysisParams params;
};

// ---- Retention ----

class RetentionList : public SquadLists {
 protected:
  // 2022: Adams, Baker; 2023: Adams, Clarke; 2024: all three. The baseline
  // is 2022, so the analysed seasons are 2023 and 2024 only.
  void SetUp() override {
    data.startClub(3);
    store(Date::fromYmd(2022, 6, 4), std::vector<int>{1, 2});
    store(Date::fromYmd(2023, 6, 3), std::vector<int>{1, 3});
    store(Date::fromYmd(2024, 6, 1), std::vector<int>{1, 2, 3});
    // The period given to the analysis starts in 2022 so that the baseline season is read too;
    // without it 2023 would have nothing to be compared with.
    ASSERT_TRUE(screen.run([this] {
      analysis::playerRetention("PR", kSquadFilter, params, false, Date::fromYmd(2022, 1, 1),
                                Date::fromYmd(2024, 12, 31));
    })) << screen.dump();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no list is opened on an
    // analysis that did not finish.
    ASSERT_TRUE(params.success);
  }
};

TEST_F(RetentionList, ShowsTheSeasonsReachedAndTheNamesBehindEachCount) {
  list("PLAYRET", {key::F1,                                         // the list
                   key::Enter, key::F8,    key::Enter,              // "SENIOR SELECTIONS"
                   key::Down,  key::Enter, key::F8,    key::Enter,  // "JUNIOR SELECTIONS"
                   key::Down,  key::Enter, key::F8,    key::Esc,    // "SENIOR PLAYERS" of 2023
                   key::Left,  key::Right, key::Right,              // on to 2024, not past it
                   key::Enter, key::F8,    key::Esc,                // and of 2024
                   key::Down,  key::Down,  key::Down,  key::Down,  key::Down,
                   key::Down,  key::Enter, key::F8,    key::Enter,  // nobody lost in 2024
                   key::F9,    key::Ins,   key::F10,                // nothing
                   key::F4,    key::F8,    key::Enter, key::Esc});
  EXPECT_EQ(helpTopics, std::vector<std::string>{"PLAYER RETENTION"});
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("PLAYER RETENTION ANALYSIS"), std::string::npos) << shot;
  EXPECT_NE(shot.find("→← ↑↓ PgUp PgDn Home End =MOVE ▌<F7> =PRINT ▌<Enter> =SHOW NAMES ▌<Esc> "
                      "=EXIT"),
            std::string::npos);
  const std::string headings = lineWith(shot, "Data");
  EXPECT_LT(headings.find("Data"), headings.find("2023")) << headings;
  EXPECT_LT(headings.find("2023"), headings.find("2024")) << headings;
  EXPECT_EQ(shot.find("n/a"), std::string::npos) << shot;
  // Adams and Clarke played in 2023, hence a count of 2.
  EXPECT_NE(lineWith(shot, "SENIOR PLAYERS").find("2"), std::string::npos) << shot;

  // One box for each F8 in the sequence above, in that order: the two selection notices, the names
  // of 2023, the names of 2024, the empty cell and the answer to F4. The indexes below rely on it.
  ASSERT_EQ(boxes.taken.size(), 6u) << boxes.last();
  EXPECT_NE(boxes.taken[0].find("Cannot display names of all selected \"SENIORS\""),
            std::string::npos);
  EXPECT_NE(boxes.taken[1].find("Cannot display names of all selected \"JUNIORS\""),
            std::string::npos);
  EXPECT_NE(boxes.taken[2].find("╡ NAMES   (PLD) ╞"), std::string::npos) << boxes.taken[2];
  // Clarke played once in 2023, hence (1). Baker played in 2022 and 2024 but not in 2023, so he is
  // missing from this box and turns up in the next one.
  EXPECT_NE(boxes.taken[2].find("Colin Clarke (1)"), std::string::npos) << boxes.taken[2];
  EXPECT_EQ(boxes.taken[2].find("Brian Baker"), std::string::npos);
  EXPECT_NE(boxes.taken[3].find("Brian Baker (1)"), std::string::npos) << boxes.taken[3];
  // Two Downs led from the first row to the third, and six more lead to the ninth. Its 2024 cell
  // is empty because both players of 2023, Adams and Clarke, played again in 2024.
  EXPECT_NE(boxes.taken[4].find("WARNING: No names to display!!"), std::string::npos)
      << boxes.taken[4];
  EXPECT_NE(boxes.taken[5].find("SORRY:  No Search facility available."), std::string::npos);
  EXPECT_EQ(StatsData::table("CONTROL").get("DELCOUNT").asNumber(), 0);
}

TEST_F(RetentionList, F7PrintsItsJobWithTheCriteria) {
  // The recorder has to be in place before the list opens, since F7 is answered while the list
  // runs.
  std::vector<test::NamedCall>& prints = record("PRINT");
  list("PLAYRET", {key::F7, key::Esc});
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args, std::vector<std::string>{"PLAYRET"});
  EXPECT_EQ(prints[0].params, &params);
}

// ---- Selection ----

class SelectionList : public SquadLists {
 protected:
  // Three team types chosen in name order; Clarke is a junior of 13 who
  // played for all three, Adams for the first two, Baker and Davies once.
  void SetUp() override {
    data.startClub(4);
    for (const char* name : {"Sunday XI", "Under 15s"}) data.addTeamType({.name = name});
    // With this birth date Clarke turns 13 at the start of 2024, which puts him below the list's
    // limit of 16 and gives him the U13 label the test looks for.
    StatsData::setPlayer(3, {{"DOB", test::day(2011, 1, 1)}});
    // Appearances come to Clarke 3, Adams 2, Baker 1 and Davies 1. The sort tests depend on Clarke
    // and Adams having different totals.
    store(Date::fromYmd(2024, 5, 4), std::vector<int>{1, 2, 3}, 1);
    store(Date::fromYmd(2024, 5, 5), std::vector<int>{1, 3}, 2);
    store(Date::fromYmd(2024, 5, 6), std::vector<int>{3, 4}, 3);
    // Queued ahead of selectTeamTypes(), which reads them. The choice is made before the analysis
    // because both work on the same params.
    screen.press({key::Enter, key::Enter, key::Enter, key::Esc, key::Enter});
    ASSERT_TRUE(screen.run([this] { analysis::selectTeamTypes(params); })) << screen.dump();
    ASSERT_TRUE(screen.run([this] {
      analysis::playerSelection("PS", kSquadFilter, params, false, Date::fromYmd(2024, 1, 1),
                                Date::fromYmd(2024, 12, 31));
    })) << screen.dump();
    ASSERT_TRUE(params.success);
  }
};

TEST_F(SelectionList, ShowsATeamTypeColumnEachWithItsKeyAndJuniorsInRed) {
  list("PLAYSEL",
       {key::Down, key::F1, key::F2, key::F8, key::Enter, key::F9, key::Ins, key::F10, key::Esc});
  EXPECT_EQ(helpTopics, std::vector<std::string>{"PLAYER SELECTION"});
  const std::string& shot = paused.last();
  EXPECT_NE(shot.find("PLAYER APPEARANCE by TEAMTYPE for the 2024 SEASON"), std::string::npos)
      << shot;
  EXPECT_NE(
      shot.find("↑↓ PgUp PgDn Home End=MOVE ▌<F2>=COLUMN KEY ▌<F5>=SORT ▌<F7>=PRINT ▌<Esc>=EXIT"),
      std::string::npos);
  const std::string headings = lineWith(shot, "TOTAL");
  EXPECT_NE(headings.find(" PLAYERS NAMES"), std::string::npos) << headings;
  EXPECT_LT(headings.find("TOTAL"), headings.find("\"A\"")) << headings;
  EXPECT_LT(headings.find("\"A\""), headings.find("\"B\"")) << headings;
  EXPECT_LT(headings.find("\"B\""), headings.find("\"C\"")) << headings;
  // Three team types were chosen, so the lettering stops at "C".
  EXPECT_EQ(headings.find("\"D\""), std::string::npos) << headings;
  EXPECT_NE(shot.find("╡ Junior players are defined as Under 16s and shown in red ╞"),
            std::string::npos)
      << shot;

  // Most appearances first: Clarke (3), Adams (2), then Baker and Davies.
  const std::size_t clarke = shot.find(" Clarke, Colin");
  ASSERT_NE(clarke, std::string::npos) << shot;
  EXPECT_LT(clarke, shot.find(" Adams, Alan"));
  EXPECT_LT(shot.find(" Adams, Alan"), shot.find(" Baker, Brian"));
  // The name padded to 25, then a junior's age group or 3 blanks.
  EXPECT_NE(lineWith(shot, " Clarke, Colin").find(" Clarke, Colin" + std::string(11, ' ') + "U13 "),
            std::string::npos)
      << lineWith(shot, " Clarke, Colin");
  // " Adams, Alan" is 12 characters, so 13 blanks fill the name to 25 and 3 more stand where a
  // junior's age group would be: 16 in all, then the blank before the next column. " Clarke,
  // Colin" is 14 characters and needs 11 before its label.
  EXPECT_NE(lineWith(shot, " Adams, Alan").find(" Adams, Alan" + std::string(16, ' ') + " "),
            std::string::npos)
      << lineWith(shot, " Adams, Alan");

  // The key: one line a team type, without the criteria's " &".
  ASSERT_EQ(boxes.taken.size(), 1u);
  const std::string& key = boxes.last();
  EXPECT_NE(key.find("COLUMN KEY"), std::string::npos) << key;
  for (const char* line :
       {"Column \"A\" = Saturday League", "Column \"B\" = Sunday XI", "Column \"C\" = Under 15s"}) {
    EXPECT_NE(key.find(line), std::string::npos) << line << "\n" << key;
  }
  EXPECT_EQ(key.find(" &"), std::string::npos) << key;
  // The same key stays behind in the params as one text, its lines joined by ";" with none after
  // the last.
  EXPECT_EQ(params.selection.slot(11).asText(),
            "Column \"A\" = Saturday League;Column \"B\" = Sunday XI;Column \"C\" = Under 15s");
}

TEST_F(SelectionList, AJuniorsRowIsRedAndTheCurrentRowCarriesTheBar) {
  // The colours of Clarke's and Adams's rows while the list waits, Adams
  // (the second row) being the current one.
  std::vector<term::Attr> clarke;
  std::vector<term::Attr> adams;
  // This takes the place of the fixture's own F1 operation, so paused stays empty in this test.
  // The colours have to be read here, while the list is still waiting. The lambda holds references
  // to the two locals above; the fixture's destructor removes it.
  kit::setHelpOperation([&](std::string_view, const term::WaitContext&) {
    for (int r = 0; r < term::console().rows(); ++r) {
      const std::string row = screen.row(r);
      if (row.find(" Clarke, Colin") != std::string::npos) clarke = screen.rowAttrs(r);
      if (row.find(" Adams, Alan") != std::string::npos) adams = screen.rowAttrs(r);
    }
  });
  list("PLAYSEL", {key::Down, key::F1, key::Esc});
  const term::ColourString colours{kit::kBrowseColour};
  // Counts the cells of a row in one colour. The least expected below is 28 + 5 + 3 * 3 = 42
  // cells; a fourth team type would add 3.
  const auto count = [](const std::vector<term::Attr>& attrs, term::Attr attr) {
    return std::count(attrs.begin(), attrs.end(), attr);
  };
  // Every cell of Clarke's: name 28, total 5, three team types of 3.
  EXPECT_GE(count(clarke, colours.pair(7)), 28 + 5 + 3 * 3);
  // The bar across the window, no cell in the browse's highlight.
  EXPECT_GE(count(adams, term::kPlainAttr), 28 + 5 + 3 * 3);
  EXPECT_EQ(count(adams, colours.pair(2)), 0);
  // Adams is no junior, so nothing of the juniors' colour may show in his row either.
  EXPECT_EQ(count(adams, colours.pair(7)), 0);
}

TEST_F(SelectionList, F5SortsByNameOrJuniorsApart) {
  // The choice starts on the order shown: "Player Name", then from there
  // "Senior/Junior Split".
  list("PLAYSEL", {key::F5, key::Down, key::Enter, key::F1, key::F5, key::Down, key::Enter, key::F1,
                   key::Esc});
  ASSERT_EQ(paused.taken.size(), 2u);
  const std::string& byName = paused.taken[0];
  EXPECT_LT(byName.find(" Adams, Alan"), byName.find(" Baker, Brian"));
  EXPECT_LT(byName.find(" Baker, Brian"), byName.find(" Clarke, Colin"));
  EXPECT_LT(byName.find(" Clarke, Colin"), byName.find(" Davies, David"));
  const std::string& juniorsApart = paused.taken[1];
  // By name alone Clarke would come before Davies. The split puts the senior Davies ahead of the
  // junior Clarke, so this pair tells the two orders apart.
  EXPECT_LT(juniorsApart.find(" Davies, David"), juniorsApart.find(" Clarke, Colin"));
  EXPECT_EQ(StatsData::table("AVE").order(), 1);
}

// ---- Form ----

class FormList : public SquadLists {
 protected:
  // Adams and Clarke bowl in the period, Baker only bats.
  void SetUp() override {
    data.startClub(3);
    // One match inside the period. The bowling figures are chosen for their averages: Adams's 20
    // runs for 2 wickets make 10.0 and Clarke's 30 for 1 make 30.0. Baker has no bowling, which is
    // what the bowling view must leave him out for.
    store(Date::fromYmd(2024, 7, 20),
          std::vector<test::FieldList>{
              StatsData::batter(1, 1, "Caught", 30, StatsData::bowling(4, 20, 2)),
              StatsData::batter(2, 2, "Bowled", 12),
              StatsData::batter(3, 3, "Not Out", 5, StatsData::bowling(6, 30, 1))});
    ASSERT_TRUE(screen.run([this] {
      analysis::playerForm("FORM", kSquadFilter, params, false, Date::fromYmd(2024, 7, 3),
                           Date::fromYmd(2024, 7, 31));
    })) << screen.dump();
    ASSERT_TRUE(params.success);
    // The analysis got its period as dates, while the list's heading shows it as text, so the same
    // two days are set here by hand.
    params.selection.periodFrom = "03/07/2024";
    params.selection.periodTo = "31/07/2024";
  }
};

TEST_F(FormList, RightShowsOnlyTheBowlersAndLeftEveryoneAgain) {
  // The note is taken at the moment of the call, so it tells which AVE record was current when
  // Enter was pressed. Read after the list has closed, the record could be another one.
  std::vector<test::NamedCall>& forms = record(
      "SHOWRECENTFORM", [] { return test::trimmedText(StatsData::table("AVE").get("SURNAME")); });
  // A second recorder does not disturb the first reference: the fixture keeps its call lists in a
  // deque, and adding at its end leaves references to the elements valid.
  std::vector<test::NamedCall>& prints = record("PRINT");
  list("FORM",
       {key::F1, key::Right, key::F1, key::Enter, key::Left, key::F1, key::F7, key::F9, key::Esc});
  // F1 is pressed three times here, so the topic is checked on the first entry rather than on the
  // whole list.
  EXPECT_EQ(helpTopics.front(), "PLAYER FORM");
  ASSERT_EQ(paused.taken.size(), 3u);
  for (const std::string& shot : paused.taken) {
    EXPECT_NE(shot.find("PLAYER RECENT FORM - Between 03/07/2024 and 31/07/2024"),
              std::string::npos)
        << shot;
  }
  const std::string& batting = paused.taken[0];
  EXPECT_NE(batting.find("╡ BATTING FORM ╞"), std::string::npos) << batting;
  EXPECT_NE(batting.find("↑↓ PgUp PgDn Home End=MOVE ▌→=BOWLING ▌<ENTER>=DETAIL ▌<F7>=PRINT ▌"
                         "<Esc>=EXIT"),
            std::string::npos);
  for (const char* name : {" Adams, Alan", " Baker, Brian", " Clarke, Colin"}) {
    EXPECT_NE(batting.find(name), std::string::npos) << name;
  }
  const std::string& bowling = paused.taken[1];
  EXPECT_NE(bowling.find("╡ BOWLING FORM ╞"), std::string::npos) << bowling;
  EXPECT_NE(bowling.find("↑↓ PgUp PgDn Home End=MOVE ▌←=BATTING ▌<ENTER>=DETAIL ▌<F7>=PRINT ▌"
                         "<Esc>=EXIT"),
            std::string::npos);
  EXPECT_NE(bowling.find(" Adams, Alan"), std::string::npos) << bowling;
  EXPECT_NE(bowling.find(" Clarke, Colin"), std::string::npos);
  EXPECT_EQ(bowling.find(" Baker, Brian"), std::string::npos);
  // The bowling view pans to the last column, the name staying in view.
  EXPECT_NE(lineWith(bowling, " AVE").find("ECON"), std::string::npos) << bowling;
  const std::string& again = paused.taken[2];
  EXPECT_NE(again.find("╡ BATTING FORM ╞"), std::string::npos);
  EXPECT_NE(again.find(" Baker, Brian"), std::string::npos);

  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].params, &params);
  EXPECT_EQ(forms[0].note, "Adams");
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args, std::vector<std::string>{"FORM"});
  EXPECT_EQ(StatsData::table("AVE").filterText(), "");
  EXPECT_TRUE(boxes.taken.empty());
}

TEST_F(FormList, TheBowlingAverageIsBlankWithoutWickets) {
  StatsData::table("AVE").setOrder(1);
  dbf::WorkArea& ave = StatsData::table("AVE");
  // The wicket is taken away after the analysis and committed before the list opens, so the
  // browser meets a bowler with runs against him and nothing to divide them by.
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    if (ave.get("CODE").asNumber() == 3) ave.set("WKTS", Value::number(0, 2));
  }
  ave.commit();
  list("FORM", {key::Right, key::F1, key::Esc});
  const std::string clarke = lineWith(paused.last(), " Clarke, Colin");
  const std::string adams = lineWith(paused.last(), " Adams, Alan");
  EXPECT_NE(adams.find("10.0"), std::string::npos) << adams;  // 20 runs for 2
  // 30.0 is what Clarke's 30 runs gave while he still had his one wicket.
  EXPECT_EQ(clarke.find("30.0"), std::string::npos) << clarke;
}

}  // namespace
}  // namespace tlr::registers
