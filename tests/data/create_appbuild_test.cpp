/*
 * Builds a new set of tables with appBuild in a temporary folder, then reads the files back
 * through Python's dbf module, so that the layout is judged by a reader other than the program's
 * own. The later tests cover the path where a callback fills the tables instead of the built-in
 * seeding, the message for an unknown table number, and the counter kept in the control table.
 */
#include <gtest/gtest.h>

#include "data/create.h"
#include "data/tables.h"
#include "open_test_support.h"
#include "platform/xbase/date.h"

namespace tlr {
namespace {

TEST(AppBuild, CreatesTheSixTablesUnderLegacyNamesAndNoHelp) {
  // The folder object makes its directory the current one, so it has to exist before appBuild
  // writes its relative file names.
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  appBuild();
  // Six tables make seven files here, because CUMULATE keeps its memo text in a separate .DBT.
  for (const char* name : {"CONTROL.DBF", "INDIV.DBF", "TEAMTYPE.DBF", "CUMULATE.DBF",
                           "CUMULATE.DBT", "OPPONENT.DBF", "FIXTURES.DBF"}) {
    EXPECT_TRUE(folder.has(name)) << name;
  }
  EXPECT_FALSE(folder.has("HELP.DBF"));
  // appBuild must leave no work area open; the tests below read the files from another process
  // straight after it.
  EXPECT_TRUE(workspace().areas().empty());
  EXPECT_TRUE(ui.boxes.empty());
}

// python3-dbf reads the control table: its layout and the seed record.
TEST(AppBuild, ControlTableAsAnotherToolReadsIt) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  appBuild();
  // field_names counts from zero, so index 3 is the fourth field. The text fields are stripped
  // because a DBF pads them with blanks to their full width.
  const std::string out = testing::python(
      "import dbf\n"
      "t = dbf.Table('CONTROL.DBF'); t.open()\n"
      "print(len(t.field_names), t.field_names[3], len(t))\n"
      "r = t[0]\n"
      "print(repr(r.clubname.rstrip()), repr(r.version.rstrip()), r.printer, r.juniorage,\n"
      "      r.playedcrit, r.batcrit, r.batcritby, r.bowlcrit, r.bowlcritby, r.keepercrit,\n"
      "      r.dateformat, r.delcount, r.matches, r.viewonly, r.firstused.strftime('%Y%m%d'),\n"
      "      r.lastused)\n");
  // Fields not seeded stay blank, as an appended blank record leaves them;
  // the tool reads a blank number or logical as None (xBase reads 0 and false).
  const std::string today = xbase::Date::today().dtos();
  // The first line reads as 24 fields, the fourth named version, and one record. FIRSTUSED is the
  // one date seeded, with the day of the build; LASTUSED stays blank and prints as None.
  EXPECT_EQ(out,
            "24 version 1\n"
            "'[Your club name will appear here]' '4.30' 1 16 1 2 I 6 O 1 None None None None " +
                today + " None\n");
}

// The eight reserved register rows, codes -7 to 0 in record order.
TEST(AppBuild, PlayersTableHoldsTheReservedRowsInCodeOrder) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  appBuild();
  const std::string out = testing::python(
      "import dbf\n"
      "t = dbf.Table('CUMULATE.DBF'); t.open()\n"
      "print(len(t.field_names), len(t))\n"
      "for r in t:\n"
      "    print(r.code, r.surname.rstrip(), r.bowlave, repr(r.noduckpe), repr(r.bestduckpe))\n"
      "print(t[7].address1.rstrip(), '|', t[7].address2.rstrip(), '|', t[7].town.rstrip())\n");
  // The two duck-period fields are 26 characters wide and are compared with their padding. An
  // empty date takes 10 characters, two blanks, a slash, two blanks, a slash and four blanks, so
  // 16 more blanks fill the field.
  const std::string blank26 = std::string(26, ' ');
  const std::string emptyDate = "'  /  /    " + std::string(16, ' ') + "'";
  // 86 fields and 8 records come first, then one line per record. Code -6 prints None because its
  // bowling average is left blank, while code -5 holds a real 0.0. The last line comes from t[7],
  // the eighth record, which has code 0.
  EXPECT_EQ(out,
            "86 8\n"
            "-7 Penalty Runs 999.0 '" +
                blank26 + "' '" + blank26 +
                "'\n"
                "-6 Unsure None " +
                emptyDate + " " + emptyDate +
                "\n"
                "-5 Sub 0.0 " +
                emptyDate + " " + emptyDate +
                "\n"
                "-4 No Balls 999.0 '" +
                blank26 + "' '" + blank26 +
                "'\n"
                "-3 Wides 999.0 '" +
                blank26 + "' '" + blank26 +
                "'\n"
                "-2 Leg Byes 999.0 '" +
                blank26 + "' '" + blank26 +
                "'\n"
                "-1 Byes 999.0 '" +
                blank26 + "' '" + blank26 +
                "'\n"
                "0 BLANK RECORD 999.0 '" +
                blank26 + "' '" + blank26 +
                "'\n"
                "Not a real person but | still has averages for | both bat and fielding !!\n");
}

TEST(AppBuild, OtherTablesStartEmptyWithTheirLayouts) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  appBuild();
  const std::string out = testing::python(
      "import dbf\n"
      "for n in ['INDIV', 'TEAMTYPE', 'OPPONENT', 'FIXTURES']:\n"
      "    t = dbf.Table(n + '.DBF'); t.open(); print(n, len(t.field_names), len(t))\n");
  // The numbers after each name are its field count and its record count.
  EXPECT_EQ(out, "INDIV 52 0\nTEAMTYPE 17 0\nOPPONENT 21 0\nFIXTURES 46 0\n");
}

TEST(AppBuild, ReplacesExistingTablesOfThoseNames) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  // A one-field, empty table stands in for an old file, so "24 1" can only come from a table that
  // was created anew and seeded.
  dbf::Table::create("CONTROL.DBF", {{"OLD", 'C', 5, 0}});
  appBuild();
  const std::string out = testing::python(
      "import dbf\nt = dbf.Table('CONTROL.DBF'); t.open(); print(len(t.field_names), len(t))\n");
  EXPECT_EQ(out, "24 1\n");
}

TEST(AppBuild, UpgradeFillsTablesInsteadOfSeeding) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  std::vector<int> filled;
  // The callback runs once for each table, while that table is selected and still has no records,
  // so it can append straight to the selected area.
  appBuild([&](int number) {
    filled.push_back(number);
    EXPECT_EQ(workspace().selected()->alias(), tableAlias(number));
    EXPECT_EQ(workspace().selected()->recordCount(), 0u);
  });
  // The numbers arrive in ascending order, and 3 is not among them.
  EXPECT_EQ(filled, (std::vector<int>{1, 2, 4, 5, 6, 7}));
  const std::string out =
      testing::python("import dbf\nt = dbf.Table('CUMULATE.DBF'); t.open(); print(len(t))\n");
  // With a callback given, the eight reserved rows are not written, so a callback that adds
  // nothing leaves the table empty.
  EXPECT_EQ(out, "0\n");
}

TEST(PrepopNewDbf, UnknownNumberIsACodingError) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  prepopNewDbf(9, "X");
  // ASSERT rather than EXPECT, since boxes[0] on the next line needs an element to read.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message, "CODING ERROR!");
}

TEST(CountDeletingOperation, StopsAtNinetyNine) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  appBuild();
  // appBuild closes its tables, so CONTROL has to be opened again before its counter can be set.
  ASSERT_TRUE(netOpenFiles(true, "CONTROL", "CONTROL"));
  dbf::WorkArea& control = *workspace().find("CONTROL");
  // Starting at 97 reaches the limit quickly: the calls give 98, then 99, and the last two leave
  // it at 99.
  control.set("DELCOUNT", xbase::Value::number(97, 2));
  countDeletingOperation();
  EXPECT_EQ(control.get("DELCOUNT").asNumber(), 98);
  countDeletingOperation();
  countDeletingOperation();
  countDeletingOperation();
  EXPECT_EQ(control.get("DELCOUNT").asNumber(), 99);
}

}  // namespace
}  // namespace tlr
