// A club player's fielding and bowling dismissals recounted from the
// opponents' batting card of the pair.

#include "store/wicket_details.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/store/store_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class WicketDetails : public AccumulationTest {
 protected:
  void SetUp() override {
    data.startClub(3);
    StoredMatch m = StoreData::match(Date::fromYmd(2023, 8, 5));
    // Figures left from an earlier count must not survive the recount.
    for (int code = 1; code <= 3; ++code) {
      m.club.push_back({{"CODE", num(code)},
                        {"BATORDER", num(code)},
                        {"CATCHES", num(5)},
                        {"CAUGHT", num(5)},
                        {"HITWKT", num(5)}});
    }
    const auto out = [](int position, const char* howOut, const char* bowler, const char* fielder) {
      return FieldList{{"CODE", num(position)},
                       {"BATORDER", num(position)},
                       {"HOWOUT", text(howOut)},
                       {"BOWLER", text(bowler)},
                       {"FIELDER", text(fielder)}};
    };
    m.opposition = {
        out(1, "Caught", "1", "1"), out(2, "Stumped", "1", "2"),  out(3, "Run Out", "", "2"),
        out(4, "L.B.W.", "1", ""),  out(5, "Caught", "3", "12"),  out(6, "Hit Wicket", "3", ""),
        out(7, "Bowled", "3", "3"), out(8, "Caught", "-5", "-5"), out(9, "Not Out", "", "")};
    data.stage(m);
  }

  // Recounts the club row at a batting position; its eight counters.
  static std::string recount(int position) {
    dbf::WorkArea& sheet = StoreData::table(entry::kClub1);
    sheet.setOrder(entry::kOrderCard);
    sheet.seek(xbase::Value::number(position, 2));
    workspace().select(entry::kClub1);
    store::getWicketDetails('1');
    std::string shown;
    for (const char* field :
         {"CATCHES", "STUMPINGS", "FLDRUNOUTS", "CAUGHT", "BOWLED", "LBW", "STUMPED", "HITWKT"}) {
      shown += std::string(field) + "=" + shownValue(sheet.get(field)) + " ";
    }
    return shown;
  }
};

TEST_F(WicketDetails, ACaughtAndBowledCountsForTheBowlerAndTheFielder) {
  EXPECT_EQ(recount(1),
            "CATCHES=1 STUMPINGS=0 FLDRUNOUTS=0 CAUGHT=1 BOWLED=0 LBW=1 STUMPED=1 HITWKT=0 ");
  EXPECT_TRUE(data.storeUi.boxes.empty());
  EXPECT_EQ(workspace().selected()->alias(), "CLUB1");
}

TEST_F(WicketDetails, AKeeperGetsHisStumpingsAndRunOuts) {
  EXPECT_EQ(recount(2),
            "CATCHES=0 STUMPINGS=1 FLDRUNOUTS=1 CAUGHT=0 BOWLED=0 LBW=0 STUMPED=0 HITWKT=0 ");
}

// Code 3 is not code 12; a fielder named on a bowled dismissal is a coding
// fault, reported, and counts nothing.
TEST_F(WicketDetails, OnlyTheExactCodeCountsAndAFielderOfABowledIsReported) {
  EXPECT_EQ(recount(3),
            "CATCHES=0 STUMPINGS=0 FLDRUNOUTS=0 CAUGHT=1 BOWLED=1 LBW=0 STUMPED=0 HITWKT=1 ");
  ASSERT_EQ(data.storeUi.boxes.size(), 1u);
  EXPECT_EQ(data.storeUi.boxes[0].message, "CODING ERROR: How out not recognised for Fielder");
}

}  // namespace
}  // namespace tlr::test
