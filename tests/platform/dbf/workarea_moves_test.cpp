// Movement, seeks, filters and relations of work areas, and indexes kept
// current through appends, replaces, deletes and packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/dbf/index_key.h"
#include "platform/dbf/ntx.h"
#include "tests/platform/dbf/workarea_fixture.h"

namespace tlr::dbf {
namespace {

using namespace testing;

class Moves : public WorkspaceFixture {
 protected:
  // Players with codes -2, 5, 12, -7, 3 and names; record 3 deleted.
  WorkArea& players() {
    WorkArea& a = create("CUM.DBF", cumulateFields(), "CUMULATE");
    struct P {
      int code;
      const char* surname;
    };
    const P rows[] = {
        {-2, "Leg Byes"}, {5, "Smith"}, {12, "Smithers"}, {-7, "Penalty"}, {3, "Ali"}};
    for (const P& p : rows) {
      a.appendBlank();
      a.set("code", num(p.code));
      a.set("surname", txt(p.surname));
      a.set("played", num(p.code * 10));
    }
    a.goTo(3);
    a.deleteRecord();
    a.createIndex(def("CODE.NTX", "code"));
    a.createIndex(def("NAME.NTX", "UPPER( surname )", "code > 0"));
    a.setOrder(1);
    return a;
  }
};

TEST_F(Moves, TopBottomSkipAndTheEmptyRowHonourDeletedRecordsInEveryOrder) {
  WorkArea& a = players();
  EXPECT_EQ(walk(a), (std::vector<std::uint32_t>{4, 1, 5, 2}));  // numbers: negatives first
  EXPECT_EQ(walkBack(a), (std::vector<std::uint32_t>{4, 1, 5, 2}));
  a.setOrder(0);
  EXPECT_EQ(walk(a), (std::vector<std::uint32_t>{1, 2, 4, 5}));
  EXPECT_EQ(walkBack(a), (std::vector<std::uint32_t>{1, 2, 4, 5}));
  a.setOrder(2);
  EXPECT_EQ(walk(a), (std::vector<std::uint32_t>{5, 2}));

  a.setOrder(1);
  a.goBottom();
  a.skip(1);
  EXPECT_TRUE(a.eof());
  EXPECT_FALSE(a.bof());
  EXPECT_EQ(a.recordNumber(), 6u);  // the empty row after the last record
  EXPECT_EQ(a.get("surname").asText(), std::string(20, ' '));
  EXPECT_EQ(a.get("code").asNumber(), 0);
  a.skip(-1);
  EXPECT_FALSE(a.eof());
  EXPECT_EQ(a.recordNumber(), 2u);
  a.goTop();
  a.skip(-1);
  EXPECT_TRUE(a.bof());
  EXPECT_EQ(a.recordNumber(), 4u);  // stays on the first record
  a.skip(2);
  EXPECT_EQ(a.recordNumber(), 5u);
  a.skip(-5);
  EXPECT_TRUE(a.bof());
  EXPECT_EQ(a.recordNumber(), 4u);
  a.goTo(3);  // a deleted record can be reached by number
  EXPECT_EQ(a.recordNumber(), 3u);
  EXPECT_TRUE(a.isDeleted());
  a.skip(-1);  // and is left in the order of its key (code 12, the last)
  EXPECT_EQ(a.recordNumber(), 2u);
  a.goTo(3);
  a.skip(1);
  EXPECT_TRUE(a.eof());
  a.goTo(99);
  EXPECT_TRUE(a.eof());
}

TEST_F(Moves, ASkipAfterTheRowsKeyChangedStepsOnFromItsNewPlace) {
  WorkArea& a = players();  // codes -7 (4), -2 (1), 3 (5), 5 (2)
  a.goTop();
  a.skip();
  ASSERT_EQ(a.recordNumber(), 1u);
  a.set("code", num(4));  // now after 3 and before 5
  a.skip();
  EXPECT_EQ(a.recordNumber(), 2u);

  a.goTop();
  ASSERT_EQ(a.recordNumber(), 4u);
  a.set("code", num(100));  // now the last
  a.skip(-1);
  EXPECT_FALSE(a.bof());
  EXPECT_EQ(a.recordNumber(), 2u);
}

// A walk that goes to other records and back steps on from where it was,
// as if it had never left; from the row's new place when its key changed
// meanwhile, and in the order it is back in.
TEST_F(Moves, ASkipAfterGoingAwayAndBackStepsOnFromTheRowsPlace) {
  WorkArea& a = players();  // codes -7 (4), -2 (1), 3 (5), 5 (2); 12 (3) deleted
  const auto awayAndBack = [&](std::uint32_t away) {
    const std::uint32_t back = a.recordNumber();
    a.goTo(away);
    a.goTo(back);
  };
  a.goTop();
  a.skip();
  ASSERT_EQ(a.recordNumber(), 1u);
  awayAndBack(2);
  a.skip();
  EXPECT_EQ(a.recordNumber(), 5u);
  awayAndBack(3);  // a deleted record
  a.skip(-1);
  EXPECT_EQ(a.recordNumber(), 1u);

  // The row's key changed while away: it is now the last.
  a.goTo(4);
  a.goTo(1);
  a.set("code", num(50));
  awayAndBack(2);
  a.skip();
  EXPECT_TRUE(a.eof());
  a.goTo(5);
  a.skip(-1);
  EXPECT_EQ(a.recordNumber(), 4u);

  // Left in another order: "LEG BYES" follows "ALI" by name, but code 50
  // is the last by code.
  a.setOrder(2);
  a.goTop();
  a.skip();
  ASSERT_EQ(a.recordNumber(), 1u);
  a.setOrder(1);
  awayAndBack(2);
  a.skip();
  EXPECT_TRUE(a.eof());
}

TEST_F(Moves, AnEmptyTableIsAtBothEnds) {
  WorkArea& a = create("E.DBF", cumulateFields(), "E");
  a.createIndex(def("E.NTX", "code"));
  a.goTop();
  EXPECT_TRUE(a.eof());
  EXPECT_TRUE(a.bof());
  EXPECT_FALSE(a.seek(num(1), true));
  EXPECT_TRUE(a.eof());
  a.skip(-1);
  EXPECT_TRUE(a.bof());
}

TEST_F(Moves, SeeksExactPartialAndSoft) {
  WorkArea& a = players();
  struct Case {
    int order;
    Value key;
    bool soft;
    bool found;
    std::uint32_t record;  // 0: the empty row (EOF)
  };
  std::vector<Case> cases = {
      {1, num(5), false, true, 2},           {1, num(-7), false, true, 4},
      {1, num(-2), false, true, 1},          {1, num(4), false, false, 0},
      {1, num(4), true, false, 2},           {1, num(-5), true, false, 1},
      {1, num(13), true, false, 0},          {1, num(12), false, false, 0},  // deleted
      {2, txt("SMITH"), false, true, 2},     {2, txt("SMI"), false, true, 2},
      {2, txt("SMITHERS"), false, false, 0}, {2, txt("B"), true, false, 2},
      {2, txt("A"), false, true, 5},         {2, txt("Z"), true, false, 0},
      {2, txt(""), false, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + " " + c.key.asText() + " " +
                 std::to_string(c.key.asNumber()));
    a.setOrder(c.order);
    EXPECT_EQ(a.seek(c.key, c.soft), c.found);
    EXPECT_EQ(a.found(), c.found);
    EXPECT_EQ(a.eof(), c.record == 0);
    if (c.record != 0) {
      EXPECT_EQ(a.recordNumber(), c.record);
    }
  }
  // A seek with a number from a field uses the key's width, whatever the field's.
  a.setOrder(1);
  EXPECT_TRUE(a.seek(Value::number(3, 2, 0)));
  EXPECT_EQ(a.recordNumber(), 5u);
  a.skip(1);
  EXPECT_FALSE(a.found());
}

// The records of a key range straight from the order, for a walk that
// reads them itself: both ends included, each key compared as far as the
// bound reaches; deleted records and the filter not looked at; the area
// left where it was.
TEST_F(Moves, RecordsOfAKeyRangeComeInIndexOrderWithoutMovingTheArea) {
  WorkArea& a = players();
  IndexDef backwards = def("DOWN.NTX", "code");
  backwards.descending = true;
  a.createIndex(backwards);
  a.setFilter("code > 4");
  struct Case {
    int order;
    Value from;
    Value to;
    std::vector<std::uint32_t> records;
  };
  const std::vector<Case> cases = {
      {1, num(-7), num(12), {4, 1, 5, 2, 3}},
      {1, num(-2), num(5), {1, 5, 2}},
      {1, num(4), num(11), {2}},
      {1, num(13), num(20), {}},
      {1, num(6), num(4), {}},
      {2, txt("SMITH"), txt("SMITH"), {2, 3}},
      {2, txt("B"), txt("S"), {2, 3}},
      {2, txt("A"), txt("R"), {5}},
      {3, num(5), num(-2), {2, 5, 1}},
      {0, num(-7), num(12), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + " " + c.from.asText() + " " +
                 std::to_string(c.from.asNumber()));
    a.setOrder(c.order);
    a.goTo(2);
    EXPECT_EQ(a.recordsInKeyRange(c.from, c.to), c.records);
    EXPECT_EQ(a.recordNumber(), 2u);
  }
}

// A record's bytes when the area shows it are those going to it and asking
// whether it passes give: none for a deleted record, one the filter leaves
// or a number past the last; without a filter the area stays where it was.
TEST_F(Moves, AShownRecordIsWhatGoingToItAndTestingItGives) {
  WorkArea& a = players();
  for (const char* filter : {"", "code > 4", "surname = 'Smith'"}) {
    a.setFilter(filter);
    for (std::uint32_t r = 0; r <= 7; ++r) {
      SCOPED_TRACE(std::string(filter) + " record " + std::to_string(r));
      a.goTo(r);
      const std::string expected =
          a.passesFilter() ? std::string(a.table().rawRecord()) : std::string();
      for (const std::uint32_t standing : {2u, r}) {
        a.goTo(standing);
        EXPECT_EQ(std::string(a.shownRecord(r)), expected);
        if (*filter == '\0') {
          EXPECT_EQ(a.recordNumber(), standing == 0 || standing > 5 ? 6u : standing);
        }
      }
    }
  }
}

TEST_F(Moves, FiltersApplyToEveryMovementAndCountAndReadBack) {
  WorkArea& a = players();
  a.setFilter("played > 0 .AND. code <> 12");
  EXPECT_EQ(a.filterText(), "played > 0 .AND. code <> 12");
  EXPECT_EQ(walk(a), (std::vector<std::uint32_t>{5, 2}));
  EXPECT_EQ(walkBack(a), (std::vector<std::uint32_t>{5, 2}));
  EXPECT_EQ(a.countVisible(), 2u);
  EXPECT_FALSE(a.seek(num(-2)));        // filtered out: not found
  EXPECT_FALSE(a.seek(num(-2), true));  // soft: on the next record that passes
  EXPECT_FALSE(a.eof());
  EXPECT_EQ(a.recordNumber(), 5u);
  a.setOrder(0);
  EXPECT_EQ(walk(a), (std::vector<std::uint32_t>{2, 5}));
  a.goTo(1);
  EXPECT_FALSE(a.passesFilter());
  a.setFilter("");
  EXPECT_EQ(a.filterText(), "");
  EXPECT_EQ(a.countVisible(), 4u);
  EXPECT_EQ(a.recordCount(), 5u);
}

TEST_F(Moves, RelationsRepositionTheChildOnEveryMove) {
  WorkArea& cum = players();
  WorkArea& fx = create("FIX.DBF", fixturesFields(), "FIXTURES");
  for (int i = 0; i < 3; ++i) {
    fx.appendBlank();
    fx.set("matchdate", day(2024, 5, 10 + i));
    fx.set("teamtype", num(1));
    fx.set("starttime", num(13.3));
    fx.set("opps", num(i + 1));
  }
  fx.createIndex(def("FIX1.NTX", "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )"));
  WorkArea& ind = create("IND.DBF", indivFields(), "INDIV");
  struct R {
    int code;
    int matchDay;
  };
  for (R r : {R{5, 11}, R{3, 12}, R{-7, 10}, R{99, 11}}) {
    ind.appendBlank();
    ind.set("code", num(r.code));
    ind.set("matchdate", day(2024, 5, r.matchDay));
    ind.set("teamtype", num(1));
    ind.set("starttime", num(13.3));
  }
  ind.setRelation(cum, "code");
  ind.setRelation(fx, "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )");
  ind.setOrder(0);
  ind.goTop();
  EXPECT_EQ(cum.recordNumber(), 2u);
  EXPECT_EQ(fx.get("opps").asNumber(), 2);
  ind.skip(1);
  EXPECT_EQ(cum.get("surname").asText().substr(0, 3), "Ali");
  EXPECT_EQ(fx.get("opps").asNumber(), 3);
  ind.skip(1);
  EXPECT_EQ(cum.get("code").asNumber(), -7);
  ind.skip(1);  // no player 99: the child is on its empty row
  EXPECT_TRUE(cum.eof());
  EXPECT_FALSE(fx.eof());
  // A filter over the child's fields sees the child of each candidate row.
  ind.setFilter("fixtures->opps = 1");
  EXPECT_EQ(walk(ind), (std::vector<std::uint32_t>{3}));
  ind.setFilter("");
  // With no order in the child, a numeric key is a record number.
  ind.clearRelations();
  cum.setOrder(0);
  ind.setRelation(cum, "code");
  ind.goTo(2);
  EXPECT_EQ(cum.recordNumber(), 3u);
  // Closing the child drops the relation.
  ws.close("CUMULATE");
  EXPECT_EQ(ws.find("cumulate"), nullptr);
  ind.goTop();
  EXPECT_FALSE(ind.eof());
}

// The technical screen lists each order's key and each relation as they
// were given, so they must read back exactly, and follow the changes.
TEST_F(Moves, OrdersAndRelationsReadBackTheirTexts) {
  WorkArea& cum = players();
  EXPECT_EQ(cum.orderKey(1), "code");
  EXPECT_EQ(cum.orderKey(2), "UPPER( surname )");
  for (int outside : {0, 3, -1}) EXPECT_EQ(cum.orderKey(outside), "") << outside;
  EXPECT_TRUE(cum.relations().empty());

  WorkArea& fx = create("FIX.DBF", fixturesFields(), "Fixtures");
  fx.createIndex(def("FIX1.NTX", "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )"));
  WorkArea& ind = create("IND.DBF", indivFields(), "INDIV");
  ind.setRelation(cum, "code");
  ind.setRelation(fx, "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )");
  const auto relations = ind.relations();
  ASSERT_EQ(relations.size(), 2u);
  EXPECT_EQ(relations[0].childAlias, "CUMULATE");
  EXPECT_EQ(relations[0].keyText, "code");
  EXPECT_EQ(relations[1].childAlias, "FIXTURES");  // aliases are kept in capitals
  EXPECT_EQ(relations[1].keyText, "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )");

  // Replacing an index keeps its order number and gives the new key.
  cum.createIndex(def("CODE.NTX", "STR( played )"));
  EXPECT_EQ(cum.orderKey(1), "STR( played )");
  ws.close("CUMULATE");
  ASSERT_EQ(ind.relations().size(), 1u);
  EXPECT_EQ(ind.relations()[0].childAlias, "FIXTURES");
  ind.clearRelations();
  EXPECT_TRUE(ind.relations().empty());
  fx.closeIndexes();
  EXPECT_EQ(fx.orderKey(1), "");
}

TEST_F(Moves, WorkspaceAliasesSelectAndClose) {
  WorkArea& a = players();
  EXPECT_EQ(ws.find("cumulate"), &a);
  EXPECT_EQ(ws.selected(), &a);
  WorkArea& b = create("OPP.DBF", opponentFields(), "");
  EXPECT_EQ(b.alias(), "OPP");
  EXPECT_EQ(ws.selected(), &b);
  ws.select("CUMULATE");
  EXPECT_EQ(ws.currentArea(), &a);
  EXPECT_EQ(ws.areaByAlias("Opp"), &b);
  auto again = ws.use(dir / "OPP.DBF", "opp", Sharing::Exclusive);
  EXPECT_EQ(again.area, nullptr);
  EXPECT_FALSE(again.message.empty());
  EXPECT_EQ(ws.areas().size(), 2u);
  ws.commitAll();
  ws.closeAll();
  EXPECT_TRUE(ws.areas().empty());
  EXPECT_EQ(ws.selected(), nullptr);
}

TEST_F(Moves, AreasAreFoundByAliasInAnyCaseWhateverItsLengthAndAfterOthersClose) {
  const std::vector<std::string> aliases{
      "A", "OPP", "FIFTEENLETTERSX", "SIXTEENLETTERSXY", "AN_ALIAS_OF_TWENTY_", "\x8E\x99Z"};
  Table::create(dir / "T.DBF", opponentFields());
  std::vector<WorkArea*> opened;
  for (const std::string& alias : aliases) {
    opened.push_back(ws.use(dir / "T.DBF", alias, Sharing::Shared).area);
    ASSERT_NE(opened.back(), nullptr) << alias;
  }
  const auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  for (std::size_t closed = 0; closed <= aliases.size(); ++closed) {
    for (std::size_t i = 0; i < aliases.size(); ++i) {
      WorkArea* expected = i < closed && i % 2 == 0 ? nullptr : opened[i];
      EXPECT_EQ(ws.find(aliases[i]), expected) << aliases[i];
      EXPECT_EQ(ws.find(lower(aliases[i])), expected) << aliases[i];
      EXPECT_EQ(ws.find(aliases[i] + "X"), nullptr) << aliases[i];
      EXPECT_EQ(ws.find(aliases[i].substr(1)), nullptr) << aliases[i];
    }
    // Every other area closes in turn; the code-page letters keep their case.
    if (closed < aliases.size() && closed % 2 == 0) ws.close(lower(aliases[closed]));
  }
  EXPECT_EQ(ws.find("\x8E\x99z"), opened.back());
  EXPECT_EQ(ws.find(""), nullptr);
  EXPECT_EQ(ws.find("cumulate"), &players());
}

// A key text naming a field in a file's header is never compiled: an index
// whose header differs from the definition, or whose pages are damaged, is
// built again from the table.
TEST_F(Moves, MismatchedOrDamagedIndexFilesAreRebuilt) {
  WorkArea& a = players();
  ws.closeAll();
  auto reopen = [&] {
    auto out = ws.use(dir / "CUM.DBF", "CUMULATE", Sharing::Exclusive);
    EXPECT_EQ(out.status, OpenStatus::Opened);
    return out.area;
  };
  (void)a;
  WorkArea* b = reopen();
  // NAME.NTX holds "UPPER( surname )"; opened as the code index it is rebuilt.
  b->openIndex(def("name.ntx", "code"));
  EXPECT_EQ(walk(*b), (std::vector<std::uint32_t>{4, 1, 5, 2}));
  EXPECT_EQ(NtxFile::open(dir / "NAME.NTX")->header().keyText, "code");
  ws.closeAll();
  // Garbage in the root page.
  {
    std::fstream io(dir / "NAME.NTX", std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(1024);
    io.write("\xff\xff\xff\xff", 4);
  }
  b = reopen();
  b->openIndex(def("NAME.NTX", "code"));
  EXPECT_EQ(walk(*b), (std::vector<std::uint32_t>{4, 1, 5, 2}));
  ws.closeAll();
  // Read-only, the damage cannot be repaired: a clear error naming the file.
  {
    std::fstream io(dir / "NAME.NTX", std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(1024);
    io.write("\xff\xff\xff\xff", 4);
  }
  auto ro = ws.use(dir / "CUM.DBF", "CUMULATE", Sharing::Shared, Access::ReadOnly);
  ASSERT_EQ(ro.status, OpenStatus::Opened);
  try {
    ro.area->openIndex(def("NAME.NTX", "code"));
    FAIL() << "no error";
  } catch (const DbfError& e) {
    EXPECT_NE(std::string(e.what()).find("NAME.NTX"), std::string::npos) << e.what();
  }
}

TEST_F(Moves, ProgressIsReportedForEveryRecordRead) {
  WorkArea& a = players();
  std::vector<std::uint32_t> done;
  std::uint32_t total = 0;
  a.createIndex(def("P.NTX", "surname"), [&](std::uint32_t d, std::uint32_t t) {
    done.push_back(d);
    total = t;
  });
  EXPECT_EQ(done, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(total, 5u);
  // Creating an index over an open one replaces it in its place.
  int orders = a.orderCount();
  a.createIndex(def("p.ntx", "UPPER( surname )"));
  EXPECT_EQ(a.orderCount(), orders);
  EXPECT_EQ(a.order(), orders);
  done.clear();
  a.reindex([&](std::uint32_t d, std::uint32_t) { done.push_back(d); });
  EXPECT_EQ(done.size(), 5u * static_cast<std::size_t>(orders));
}

// Random appends, replaces, deletes, recalls, packs, seeks and skips against
// a model held in memory, in a numeric order and a text order.
TEST_F(Moves, RandomisedChangesKeepEveryOrderLikeASortedModel) {
  WorkArea& a = create("R.DBF", cumulateFields(), "R");
  a.createIndex(def("RCODE.NTX", "code"));
  a.createIndex(def("RNAME.NTX", "UPPER( surname ) + STR( played )", "code > -50"));
  struct Row {
    int code;
    std::string surname;
    int played;
    bool deleted;
  };
  std::vector<Row> model;  // index = record number - 1
  std::mt19937 rng(42);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto randomName = [&] {
    std::string s;
    for (int i = pick(1, 3); i > 0; --i)
      s.push_back(static_cast<char>((pick(0, 1) ? 'a' : 'A') + pick(0, 3)));
    return s;
  };
  auto codeOrder = [&] {
    std::vector<std::pair<int, std::uint32_t>> v;
    for (std::uint32_t i = 0; i < model.size(); ++i)
      if (!model[i].deleted) v.push_back({model[i].code, i + 1});
    std::sort(v.begin(), v.end());
    std::vector<std::uint32_t> out;
    for (auto& p : v) out.push_back(p.second);
    return out;
  };
  auto nameOrder = [&] {
    std::vector<std::tuple<std::string, int, std::uint32_t>> v;
    for (std::uint32_t i = 0; i < model.size(); ++i)
      if (!model[i].deleted && model[i].code > -50)
        v.push_back({upperCase(padded(model[i].surname, 20)), model[i].played, i + 1});
    std::sort(v.begin(), v.end());
    std::vector<std::uint32_t> out;
    for (auto& t : v) out.push_back(std::get<2>(t));
    return out;
  };
  auto write = [&](std::uint32_t rec) {
    a.goTo(rec);
    const Row& r = model[rec - 1];
    a.set("code", num(r.code));
    a.set("surname", txt(r.surname));
    a.set("played", num(r.played));
  };
  for (int step = 0; step < 3000; ++step) {
    int op = pick(0, 99);
    if (op < 35 || model.empty()) {
      model.push_back({pick(-99, 999), randomName(), pick(0, 300), false});
      a.appendBlank();
      write(static_cast<std::uint32_t>(model.size()));
    } else if (op < 60) {
      std::uint32_t rec = static_cast<std::uint32_t>(pick(1, static_cast<int>(model.size())));
      Row& r = model[rec - 1];
      if (pick(0, 1)) r.code = pick(-99, 999);
      if (pick(0, 1)) r.surname = randomName();
      r.played = pick(0, 300);
      write(rec);
    } else if (op < 70) {
      std::uint32_t rec = static_cast<std::uint32_t>(pick(1, static_cast<int>(model.size())));
      a.goTo(rec);
      bool del = pick(0, 3) != 0;
      if (del)
        a.deleteRecord();
      else
        a.recall();
      model[rec - 1].deleted = del;
    } else if (op < 72) {
      a.pack();
      std::erase_if(model, [](const Row& r) { return r.deleted; });
    } else if (op < 90) {
      // Seek a code, exact or soft, in code order.
      a.setOrder(1);
      int code = pick(-99, 999);
      bool soft = pick(0, 1);
      std::vector<std::uint32_t> order = codeOrder();
      auto it = std::find_if(order.begin(), order.end(),
                             [&](std::uint32_t r) { return model[r - 1].code >= code; });
      bool want = it != order.end() && model[*it - 1].code == code;
      ASSERT_EQ(a.seek(num(code), soft), want) << "step " << step << " code " << code;
      if (want || (soft && it != order.end())) {
        ASSERT_EQ(a.recordNumber(), *it) << "step " << step;
        // Skipping on from the found record follows the model's order.
        auto pos = it - order.begin();
        int steps = pick(-3, 3);
        a.skip(steps);
        auto expect =
            std::clamp<std::ptrdiff_t>(pos + steps, 0, static_cast<std::ptrdiff_t>(order.size()));
        if (expect == static_cast<std::ptrdiff_t>(order.size()))
          ASSERT_TRUE(a.eof());
        else
          ASSERT_EQ(a.recordNumber(), order[static_cast<std::size_t>(expect)]) << "step " << step;
      } else {
        ASSERT_TRUE(a.eof());
      }
    } else {
      a.setOrder(pick(1, 2));
    }
    if (step % 300 == 299) {
      a.setOrder(1);
      ASSERT_EQ(walk(a), codeOrder()) << "step " << step;
      a.setOrder(2);
      ASSERT_EQ(walk(a), nameOrder()) << "step " << step;
      ASSERT_EQ(walkBack(a), nameOrder()) << "step " << step;
    }
  }
  // The files on disk hold the same orders.
  ws.closeAll();
  auto out = ws.use(dir / "R.DBF", "R", Sharing::Exclusive);
  ASSERT_EQ(out.status, OpenStatus::Opened);
  out.area->openIndex(def("RCODE.NTX", "code"));
  out.area->openIndex(def("RNAME.NTX", "UPPER( surname ) + STR( played )", "code > -50"));
  EXPECT_EQ(walk(*out.area), codeOrder());
  out.area->setOrder(2);
  EXPECT_EQ(walk(*out.area), nameOrder());
}

// Files written by the engine read the same through Perl's XBase::Index:
// the same keys, in the same order, with the same record numbers.
TEST_F(Moves, PerlReadsTheEnginesIndexesAlike) {
  WorkArea& a = create("PX.DBF", cumulateFields(), "PX");
  std::mt19937 rng(5);
  for (int i = 0; i < 1500; ++i) {
    a.appendBlank();
    a.set("code", num(std::uniform_int_distribution<int>(-7, 900)(rng)));
    a.set("surname", txt(std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i % 97)));
    a.set("played", num(i % 50));
  }
  a.createIndex(def("PCODE.NTX", "code"));
  a.createIndex(def("PNAME.NTX", "DESCEND( STR( played ) ) + UPPER( surname )", "code > 0"));
  // Changes after the build go through the B-tree's insert and delete.
  for (int i = 0; i < 400; ++i) {
    a.goTo(static_cast<std::uint32_t>(std::uniform_int_distribution<int>(1, 1500)(rng)));
    a.set("code", num(std::uniform_int_distribution<int>(-7, 900)(rng)));
    a.set("played", num(i % 13));
  }
  a.commit();
  auto engine = [&](const char* file) { return NtxFile::open(dir / file)->entries(); };

  auto codes = engine("PCODE.NTX");
  auto perlCodes = readWithPerl(dir, dir / "PCODE.NTX", "N");
  ASSERT_EQ(perlCodes.size(), codes.size());
  ASSERT_EQ(codes.size(), 1500u);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    ASSERT_EQ(perlCodes[i].recordNumber, codes[i].recordNumber) << i;
    a.goTo(codes[i].recordNumber);
    ASSERT_EQ(std::stod(perlCodes[i].key), a.get("code").asNumber()) << i;
  }
  auto names = engine("PNAME.NTX");
  auto perlNames = readWithPerl(dir, dir / "PNAME.NTX", "C");
  ASSERT_EQ(perlNames.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(perlNames[i].key, names[i].key) << i;
    ASSERT_EQ(perlNames[i].recordNumber, names[i].recordNumber) << i;
  }
}

// Two versions of a record leave a key alone only when they agree in every
// field its key and condition read, and these read nothing but fields of
// the record itself.
TEST_F(Moves, AKeyIsTheSameForTwoVersionsOfARecordOnlyWhenItsFieldsAre) {
  WorkArea& a = players();
  a.goTo(2);
  const std::string before(a.table().rawRecord());
  const auto after = [&](std::string_view field, const Value& value) {
    const Value was = a.get(field);
    a.set(field, value);
    std::string bytes(a.table().rawRecord());
    a.set(field, was);
    return bytes;
  };
  const IndexKey name("UPPER( surname )", "code > 0", a.table(), "NAME.NTX");
  const IndexKey byRecord("STR( RECNO(), 6 ) + surname", "", a.table(), "R.NTX");
  const IndexKey related("surname", "cumulate->played > 0", a.table(), "A.NTX");
  struct Case {
    const char* field;
    Value value;
    bool nameSame;
  };
  const std::vector<Case> cases{{"PLAYED", num(77), true},
                                {"FIRSTNAME", txt("Zed"), true},
                                {"SURNAME", txt("Smyth"), false},
                                {"SURNAME", txt("smith"), false},  // the same key, other bytes
                                {"CODE", num(-5), false}};
  for (const Case& c : cases) {
    const std::string changed = after(c.field, c.value);
    EXPECT_EQ(name.sameFor(before, changed), c.nameSame) << c.field;
    EXPECT_FALSE(byRecord.sameFor(before, changed)) << c.field;
    EXPECT_FALSE(related.sameFor(before, changed)) << c.field;
  }
  EXPECT_TRUE(name.sameFor(before, before));
  // A record rewritten with a new key moves in its order; one rewritten in
  // other fields only stays where it is.
  a.setOrder(2);
  a.goTo(2);
  a.set("played", num(999));
  a.set("surname", txt("Aaron"));
  a.goTo(5);
  a.set("played", num(1));
  a.goTop();
  EXPECT_EQ(a.recordNumber(), 2u);
  a.skip();
  EXPECT_EQ(a.recordNumber(), 5u);
  EXPECT_EQ(a.get("PLAYED").asNumber(), 1);
}

TEST(KeyBytes, NumbersUseTheKeyWidthAndOrderNegativesFirst) {
  struct Case {
    double value;
    int size, decimals;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {7, 4, 0, "0007"},     {-7, 4, 0, ",,,%"},    {-12, 4, 0, ",,+*"},    {0, 4, 0, "0000"},
      {14.3, 5, 2, "14.30"}, {-1.5, 5, 1, ",,+.'"}, {123456, 4, 0, "9999"}, {-0.001, 5, 2, "00.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numericKeyBytes(c.value, c.size, c.decimals), c.bytes) << c.value;
  std::vector<double> values = {-99, -12.5, -12, -7, -1, 0, 0.5, 1, 7, 12, 99};
  for (std::size_t i = 1; i < values.size(); ++i)
    EXPECT_LT(numericKeyBytes(values[i - 1], 5, 1), numericKeyBytes(values[i], 5, 1)) << values[i];
}

}  // namespace
}  // namespace tlr::dbf
