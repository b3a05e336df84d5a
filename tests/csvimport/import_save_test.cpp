// An imported match from the export file to the stored tables: the import's
// own steps, the names screens answered, the match details and innings the
// driver's screens would set, and the save; the stored rows read back with
// python3-dbf.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csvimport/import_players.h"
#include "csvimport/register_match.h"
#include "platform/term/keys.h"
#include "store/save_match.h"
#include "tests/csvimport/scorecard_fixture.h"

namespace tlr::csvimport {
namespace {

namespace key = term::key;
using test::EntryData;
using xbase::Value;

class ImportAndSave : public test::ScorecardImportTest {
 protected:
  ImportAndSave() { EntryData::addPlayers(6); }

  // The rows of a stored table that are not deleted, "a|b|c" a line.
  static std::string stored(const char* file, std::initializer_list<std::string_view> fields) {
    return EntryData::readTable(file, fields, EntryData::Records::Live);
  }
};

TEST_F(ImportAndSave, ThreeOversASideStoredAsTheDeliveriesGiveThem) {
  load(test::threeOverMatch());
  // CLUB1: Alan Adams captain (first in the list), David Davies keeper
  // (fourth). OPPS1: Kevin Grant kept wicket; Neil Ives captain.
  screen.press({key::F10, 'Y', key::Enter, key::Down, key::Down, key::Down, key::Enter});
  screen.press({key::F10, 'Y', key::Enter});
  EXPECT_FALSE(importPlayers());

  // What the innings summaries and the result rules of the driver store.
  EntryData::setMatch({{"TOTAL1ST", Value::number(27, 3)},
                       {"WKTS1ST", Value::number(2, 2)},
                       {"OVERS1ST", Value::number(3, 5, 1)},
                       {"TOTAL2ND", Value::number(15, 3)},
                       {"WKTS2ND", Value::number(2, 2)},
                       {"OVERS2ND", Value::number(3, 5, 1)},
                       {"RESULT", Value::text("Won by 12 runs")}});
  // The completeness question (no partners, which the grid writes) is
  // answered "Record as Complete".
  screen.press(key::Enter);
  bool saved = false;
  EXPECT_TRUE(screen.run([&] { saved = store::saveMatchData("IMPORT"); })) << watch.all();
  ASSERT_TRUE(saved);

  EXPECT_EQ(stored("TLR030.DBF",
                   {"CLUBPLAYER", "INNINGS", "BATORDER", "CODE", "CAPTAIN", "WKEEPER", "HOWOUT",
                    "FIELDER", "BOWLER", "SCORE", "BALLSFACED", "DOTBALLSFA", "FOURS", "SIXES"}),
            "T|1|1|1|*||Run Out|M.FOSTER||7|3|1|0|1\n"
            "T|1|2|7|||Caught|K.GRANT|P.BELL|6|5|3|1|0\n"
            "T|1|3|3|||Not Out|||6|7|4|1|0\n"
            "T|1|4|4||+|Not Out|||4|4|1|0|0\n"
            "T|1|5|5|||Did Not Bat|||0|0|0|0|0\n"
            "T|1|6|6|||Did Not Bat|||0|0|0|0|0\n"
            "T|1|95|-7||||||0|0|0|0|0\n"
            "T|1|96|-1||||||2|0|0|0|0\n"
            "T|1|97|-2||||||0|0|0|0|0\n"
            "T|1|98|-3||||||1|0|0|0|0\n"
            "T|1|99|-4||||||1|0|0|0|0\n"
            "F|2|1|1|*||Not Out|||4|8|5|0|0\n"
            "F|2|2|2|||L.B.W.||5|0|2|2|0|0\n"
            "F|2|3|3|||Caught|1|6|5|4|2|1|0\n"
            "F|2|4|4|||Not Out|||6|4|0|0|0\n"
            "F|2|5|5||+|Did Not Bat|||0|0|0|0|0\n"
            "F|2|6|6|||Did Not Bat|||0|0|0|0|0\n"
            "F|2|7|7|||Did Not Bat|||0|0|0|0|0\n"
            "F|2|95|-7||||||0|0|0|0|0\n"
            "F|2|96|-1||||||0|0|0|0|0\n"
            "F|2|97|-2||||||0|0|0|0|0\n"
            "F|2|98|-3||||||0|0|0|0|0\n"
            "F|2|99|-4||||||0|0|0|0|0\n");

  // Each innings' runs, the extras rows included, are its last TeamRuns.
  const std::string scores = stored("TLR030.DBF", {"CLUBPLAYER", "SCORE"});
  int clubRuns = 0;
  int oppositionRuns = 0;
  for (std::size_t at = 0; at < scores.size();) {
    const std::size_t end = scores.find('\n', at);
    const std::string line = scores.substr(at, end - at);
    const int runs = line.size() > 2 ? std::stoi("0" + line.substr(2)) : 0;
    (line[0] == 'T' ? clubRuns : oppositionRuns) += runs;
    at = end + 1;
  }
  EXPECT_EQ(clubRuns, 27);
  EXPECT_EQ(oppositionRuns, 15);

  // The bowling: each side's bowlers with the other side's innings.
  const std::string bowling = stored("TLR030.DBF", {"BOWLORDER", "CODE", "OVERS", "MAIDENS", "RUNS",
                                                    "WIDES", "NOBALLS", "DOTBALLSBO"});
  EXPECT_NE(bowling.find("1|5|2|0|8|0|0|6\n"), std::string::npos) << bowling;
  EXPECT_NE(bowling.find("2|6|1|0|7|0|0|3\n"), std::string::npos) << bowling;
  EXPECT_NE(bowling.find("1|6|2|0|14|1|1|6\n"), std::string::npos) << bowling;
  EXPECT_NE(bowling.find("2|7|1|0|11|0|0|3\n"), std::string::npos) << bowling;

  // The fall of wickets, the unbroken stand marked "U".
  const std::string fow =
      stored("TLR030.DBF", {"CLUBPLAYER", "BATORDER", "BATOUT", "STAND", "TIME", "FOWTYPE"});
  for (const char* row :
       {"T|1|2|11|13.36|N\n", "T|2|1|7|13.41|N\n", "T|3|0|9|13.48|U\n", "T|4|0|0|0|\n",
        "F|1|2|1|14.2|N\n", "F|2|3|5|14.25|N\n", "F|3|0|9|14.4|U\n", "F|4|0|0|0|\n"}) {
    EXPECT_NE(fow.find(row), std::string::npos) << row << fow;
  }

  // The fixture: the header from the file, the result.
  EXPECT_EQ(stored("TLR090.DBF",
                   {"MATCHDATE", "STARTTIME", "TEAMTYPE", "OPPSNAME", "MATCHTYPE", "VENUE",
                    "UMPIRE1", "HORA", "TOSSWON", "BATFIRST", "TOTAL1ST", "TOTAL2ND", "RESULT"}),
            "20230610|13.3|1|Newby CC|League|The Park|A Umpire|H|1|T|27|15|Won by 12 runs\n");

  // The player the register lacked: added, marked as imported, listed.
  const std::string registered =
      stored("TLR070.DBF", {"CODE", "FIRSTNAME", "SURNAME", "NAMEIMPORT", "PLAYED"});
  EXPECT_NE(registered.find("\n7|Zak|Zephyr|T|1\n"), std::string::npos) << registered;
  EXPECT_EQ(importAddedPlayers(), std::vector<std::string>{"Zak Zephyr"});
}

}  // namespace
}  // namespace tlr::csvimport
