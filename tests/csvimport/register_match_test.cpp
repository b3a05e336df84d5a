// Matching the export's spelling of a club player to the register, the
// nearest-match question, the players added, and the card names of
// opponents.

#include "csvimport/register_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csvimport/card_names.h"
#include "platform/term/keys.h"
#include "tests/csvimport/scorecard_fixture.h"

namespace tlr::csvimport {
namespace {

namespace key = term::key;
using test::EntryData;
using test::shownValue;
using xbase::Value;

class RegisterMatch : public test::ScorecardImportTest {
 protected:
  RegisterMatch() { clearImportAddedPlayers(); }

  // FINDCUMREC on the scripted screen: the full name of the register row it
  // stood on when it found one, else "-".
  std::string found(std::string_view name) {
    std::string result = "-";
    EXPECT_TRUE(screen.run([&] {
      if (findCumRec(name)) result = fullName();
    })) << watch.all();
    return result;
  }

  static std::string fullName() {
    dbf::WorkArea& players = EntryData::table("CUMULATE");
    std::string first = shownValue(players.get("FIRSTNAME"));
    return (first.empty() ? "" : first + " ") + shownValue(players.get("SURNAME"));
  }
};

TEST_F(RegisterMatch, NamesFoundAndNot) {
  EntryData::addPlayer("Jones", "Bob", "B.");
  EntryData::addPlayer("de-Vries", "Jan", "J.");
  EntryData::addPlayer("Smith", "John", "J.P.");
  EntryData::addPlayer("Smithson", "Jack", "J.");
  EntryData::addPlayer("Archer", "", "");
  EntryData::addPlayer("Grant", "Kevin", "K.");
  const struct {
    const char* exported;
    const char* expected;
  } cases[] = {
      {"John Smith", "John Smith"},         // first name and surname in capitals, exactly
      {"  JOHN SMITH ", "John Smith"},      // trimmed, any capitals
      {"Robert (Bob) Jones", "Bob Jones"},  // the bracketed name is his first name
      {"Jan de Vries", "Jan de-Vries"},     // a double surname, hyphenated in the register
      {"John Paul Smith", "John Smith"},    // first name and the last word
      {"Archer", "Archer"},                 // one word: a surname without a first name
      {"Grant", "-"},                       // ... which Kevin Grant is not
      {"Jack Smith", "-"},                  // the surname alone is not enough
      {"John Smithso", "-"},                // nor a name that only begins a longer one
      {"Jack Smithsonian", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(found(c.exported), c.expected) << c.exported;
  EXPECT_TRUE(watch.snapshots.empty()) << "no question was asked";
}

TEST_F(RegisterMatch, AShorterNameNeverFindsALongerOneAndIsAdded) {
  EntryData::addPlayer("Smithson", "John", "J.");
  EXPECT_EQ(found("John Smith"), "-");
  EXPECT_TRUE(screen.run([] { EXPECT_TRUE(findOrAddClubPlayer("John Smith")); }));
  EXPECT_EQ(fullName(), "John Smith");
  EXPECT_EQ(importAddedPlayers(), std::vector<std::string>{"John Smith"});
}

TEST_F(RegisterMatch, AnInitialIsOfferedTheNearestNameWithThatSurname) {
  EntryData::addPlayer("Smith", "John", "J.");
  const int code = EntryData::addPlayer("Smyth", "Jim", "J.");
  dbf::WorkArea& players = EntryData::table("CUMULATE");
  const int order = players.order();

  screen.press({tlr::testing::kPeekKey, key::Enter});  // "Use Nearest Match"
  EXPECT_EQ(found("J Smith"), "John Smith");
  EXPECT_EQ(players.order(), order);
  const std::string shot = watch.snapshots.at(0);
  EXPECT_TRUE(tlr::testing::BoxWatcher::boxShownIn(
      shot,
      "ATTENTION:  Exact match for \"J Smith\" not found!;Nearest match found is \"John "
      "Smith\"."))
      << shot;
  EXPECT_NE(shot.find("Use Nearest Match"), std::string::npos);
  EXPECT_NE(shot.find("Create New"), std::string::npos);
  EXPECT_NE(shot.find("Note:  If you choose \"Create New\" and it later transpires to"),
            std::string::npos)
      << shot;
  EXPECT_NE(shot.find("be a duplicate, use the \"Merge Player\" function to resolve."),
            std::string::npos);

  // "Create New" adds him under the export's name and lists him.
  screen.press({key::Right, key::Enter});
  EXPECT_TRUE(screen.run([] { EXPECT_TRUE(findOrAddClubPlayer("J Smith")); })) << watch.all();
  EXPECT_EQ(shownValue(players.get("FIRSTNAME")), "J");
  EXPECT_EQ(shownValue(players.get("SURNAME")), "Smith");
  EXPECT_EQ(static_cast<int>(players.get("CODE").asNumber()), code + 1);
  EXPECT_EQ(importAddedPlayers(), std::vector<std::string>{"J Smith"});
  EXPECT_EQ(players.order(), order);
}

TEST_F(RegisterMatch, AnInitialWithNoSuchSurnameNearbyIsNotAsked) {
  EntryData::addPlayer("Smithers", "John", "J.");
  EXPECT_EQ(found("J Smith"), "-");
  EXPECT_TRUE(watch.snapshots.empty());
}

TEST(ImportNames, WordsAndBracketedNames) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(importComponentName("John Smith"), (Words{"John", "Smith"}));
  EXPECT_EQ(importComponentName("Jan  de Vries"), (Words{"Jan", "de", "Vries"}));
  EXPECT_EQ(importComponentName("Smith"), (Words{"", "Smith"}));
  EXPECT_EQ(importBracketedName("Robert (Bob) Jones"), "Bob Jones");
  EXPECT_EQ(importBracketedName("Robert (Bob)  Jones "), "Bob Jones");
}

class CardNames : public test::ScorecardImportTest {};

TEST_F(CardNames, InitialAndTheRestOrTheWholeNameOfADuplicate) {
  data.createWorkTables(1);
  EntryData::setRow("OPPS1", 1,
                    {{"IMPORTNAME", Value::text("John Smith")}, {"DUPNAME", Value::logical(true)}});
  EntryData::setRow("OPPS1", 2, {{"IMPORTNAME", Value::text("Jack Smith")}});
  const struct {
    const char* name;
    const char* alias;
    const char* card;
  } cases[] = {
      {"John Smith", "", "J.SMITH"},
      {"John Paul Smith", "", "J.PAUL SMITH"},
      {"  Smith ", "", "SMITH"},
      {"", "", "UNSURE"},
      {"John Smith", "CLUB1", "JOHN SMITH"},  // marked on the names screen as a duplicate
      {"Jack Smith", "CLUB1", "J.SMITH"},
      {"John Smith", "OPPS1", "J.SMITH"},  // an opposition sheet looks on CLUB1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(importCardName(c.name, c.alias), c.card) << c.name << " " << c.alias;
  }
  EXPECT_TRUE(checkForDupName("John Smith", "CLUB2"));
  EXPECT_FALSE(checkForDupName("John Smith"));
}

}  // namespace
}  // namespace tlr::csvimport
