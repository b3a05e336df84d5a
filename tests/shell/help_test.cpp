// Topic help: the topic rules, the seek in the help table, the help screen
// and its legend, the answer when there is no help, and the user guide.
#include "shell/help.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "help_test_support.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "platform/dbf/table.h"
#include "platform/ui/form_reader.h"
#include "tests/support/deadline.h"

namespace tlr {
namespace {

using testing::InstalledFolder;
using testing::ScreenGrab;
namespace key = term::key;

// Drives the topic help on a headless console with scripted keys. Keys are queued first, then the
// call runs under screen_.run(), and F8 makes a ScreenGrab store the screen as it stands at that
// wait, so the checks read stored shots after the help has closed. The pure topic rules need no
// console and go straight to helpTopicFor(). Help adds a replaceable help table to the installed
// data folder, and UserGuide adds a script in place of the document opener, which runs apart from
// the test and leaves a file as its trace.
TEST(HelpTopic, WhatIsLookedUpForEachKindOfRequest) {
  struct Case {
    HelpRequest request;
    std::string topic;
  };
  const std::vector<Case> cases = {
      {{"MATCH VIEW", std::nullopt, std::nullopt}, "MATCH VIEW"},
      // Topics set by screens are looked up as given.
      {{"Match View", std::nullopt, std::nullopt}, "Match View"},
      // The menu's pull-downs.
      {{"NUMENUCHOICE", 243, ""}, "MAIN MENU"},
      {{"numenuchoi", 1, ""}, "MAIN MENU"},
      // A form field being edited is the topic, in capitals.
      {{"SETCLUBNAME", 110, "clubname"}, "CLUBNAME"},
      {{"READ", 5, "SET JUNIOR AGE"}, "SET JUNIOR AGE"},
      // Outside a form the waiting operation is the topic.
      {{"GCHOICE", 251, ""}, "GCHOICE"},
      // F1 from within the help screen.
      {{"HELP", 0, ""}, "HELP"},
  };
  // The failure text names the request's topic, since the line number is the same for the whole
  // table.
  for (const Case& c : cases) EXPECT_EQ(helpTopicFor(c.request), c.topic) << c.request.topic;
}

TEST(HelpTopic, WithoutATopicTheRunningOperationAsksInCapitals) {
  // The empty request gives no name at all, so the frame opened here is the only source for the
  // topic and must stand before the lookup.
  TLR_OP("SetSplitYear");
  EXPECT_EQ(helpTopicFor({}), "SETSPLITYEAR");
}

class Help : public InstalledFolder {
 protected:
  // Puts a help table of the given topics in place of the delivered one.
  void useHelpTable(const std::vector<std::pair<std::string, std::string>>& topics) {
    // The delivered table holds the alias HELP, which the fixture table needs to be found by. The
    // new table goes to a file of its own, HELPFIX.DBF, so the delivered file is not overwritten.
    closeDbf({"HELP"});
    dbf::Table::create("HELPFIX.DBF", {{"TOPIC", 'C', 30, 0}, {"DETAILS", 'M', 10, 0}});
    // A failed assertion leaves only this helper, not the test that called it; a test that must
    // stop there wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(netOpenFiles(true, "HELPFIX", "HELP", true));
    dbf::WorkArea& table = *workspace().find("HELP");
    for (const auto& [topic, text] : topics) {
      table.appendBlank();
      table.set("TOPIC", xbase::Value::text(topic));
      table.set("DETAILS", xbase::Value::memo(text));
    }
    // Built once the rows are in, so that it covers them all; the key expression is the bare
    // topic, so the letters keep their case in the index.
    table.createIndex({.file = "HELPFIX.NTX", .key = "topic", .condition = {}});
    table.commit();
  }

  // Runs the help for the request; F8 grabs the screen while it waits.
  ::testing::AssertionResult showHelp(const HelpRequest& request) {
    // The keys that close the help must already be queued when this is called, as nothing is typed
    // while it runs.
    return screen_.run([&] { help(request); });
  }
};

std::string paragraphs(int count) {
  std::string text;
  // The line break goes before every paragraph but the first, so the text has exactly `count`
  // lines and no empty one at its end: 2 gives "Paragraph 1", a break, "Paragraph 2". The
  // window-fit test depends on that.
  for (int i = 1; i <= count; ++i)
    text += (i > 1 ? "\r\n" : "") + ("Paragraph " + std::to_string(i));
  return text;
}

TEST_F(Help, F1InABoxShowsTheBoxTopicFromTheDeliveredTable) {
  ScreenGrab grab(screen_);
  // No answer of the box is -1, so a 0 later on can only have come from the box itself.
  int chosen = -1;
  // F1 opens the help over the box, F8 grabs it, the first Esc closes the help and the second
  // answers the box.
  screen_.press({key::F1, key::F8, key::Esc, key::Esc});
  ASSERT_TRUE(screen_.run([&] {
    chosen = kit::alertBox("Question?", {"Yes", "No"}, "w+/r,w+/b", 'C', 'C', "BACKUP");
  })) << screen_.dump();
  EXPECT_EQ(chosen, 0);  // the Esc that closed the help did not answer the box
  ASSERT_EQ(grab.count(), 1);
  const std::string& shot = grab.shot(0);
  EXPECT_NE(shot.find(" HELP SCREEN "), std::string::npos) << shot;
  EXPECT_NE(shot.find("Subject: BACKUP"), std::string::npos) << shot;
  EXPECT_NE(shot.find("other club members"), std::string::npos) << shot;
}

TEST_F(Help, F1InAPickListShowsTheSelectionScreenTopic) {
  ScreenGrab grab(screen_);
  screen_.press({key::F1, key::F8, key::Esc, key::Esc});
  ASSERT_TRUE(screen_.run([&] {
    std::vector<std::string> items = {"One", "Two"};
    kit::dispArray(true, items);
  })) << screen_.dump();
  // No topic is passed to the list, so the subject is one it supplies itself. The count is tested
  // before the shot is read because shot() throws when nothing was grabbed.
  ASSERT_TRUE(grab.saw("Subject: SELECTION SCREEN")) << (grab.count() ? grab.shot(0) : "");
}

TEST_F(Help, TheHelpScreenLayoutAndItsShortLegend) {
  ASSERT_NO_FATAL_FAILURE(useHelpTable({{"SHORT", "Just one line of help."}}));
  ScreenGrab grab(screen_);
  screen_.press({key::F8, key::Esc});
  ASSERT_TRUE(showHelp({"SHORT", std::nullopt, std::nullopt}));
  ASSERT_EQ(grab.count(), 1);
  const std::string& shot = grab.shot(0);
  EXPECT_NE(shot.find("╒═══"), std::string::npos) << shot;
  EXPECT_NE(shot.find("═╡  <Esc> = RETURN  ╞═"), std::string::npos) << shot;
  // One line fits the window, so the legend must leave scrolling out.
  EXPECT_EQ(shot.find("SCROLL"), std::string::npos) << shot;
  EXPECT_NE(shot.find("Just one line of help."), std::string::npos) << shot;
}

TEST_F(Help, TheLegendOffersScrollingOnlyWhenTheTextDoesNotFit) {
  // The text window holds rows 4 to 27: 24 lines.
  ASSERT_NO_FATAL_FAILURE(useHelpTable({{"FITS", paragraphs(24)}, {"LONG", paragraphs(25)}}));
  ScreenGrab grab(screen_);
  screen_.press({key::F8, key::Esc});
  ASSERT_TRUE(showHelp({"FITS", std::nullopt, std::nullopt}));
  // PgDn comes before F8, so the second shot shows the text already scrolled and can hold the 25th
  // line, one more than the window's 24.
  screen_.press({key::PgDn, key::F8, key::Esc});
  ASSERT_TRUE(showHelp({"LONG", std::nullopt, std::nullopt}));
  // One grab serves both runs: shot 0 is the text that fits, shot 1 the long one.
  ASSERT_EQ(grab.count(), 2);
  EXPECT_EQ(grab.shot(0).find("SCROLL"), std::string::npos);
  EXPECT_NE(grab.shot(1).find("╡  ↑↓ <PgUp> <PgDn> = SCROLL  ▐  <Esc> = RETURN  ╞"),
            std::string::npos)
      << grab.shot(1);
  EXPECT_NE(grab.shot(1).find("Paragraph 25"), std::string::npos) << grab.shot(1);
}

TEST_F(Help, TheFirstTopicThatBeginsWithTheTextIsShownAndCaseCounts) {
  ASSERT_NO_FATAL_FAILURE(useHelpTable({{"MATCH VIEW OPTIONS", "Options text."},
                                        {"MATCH VIEW SELECT", "Select text."},
                                        {"AB", "Two letters."}}));
  ScreenGrab grab(screen_);
  screen_.press({key::F8, key::Esc});
  // Two topics begin with this text and none equals it; OPTIONS sorts before SELECT, so its text
  // is the one to come up.
  ASSERT_TRUE(showHelp({"MATCH VIEW", std::nullopt, std::nullopt}));
  ASSERT_EQ(grab.count(), 1);
  EXPECT_NE(grab.shot(0).find("Options text."), std::string::npos) << grab.shot(0);

  // Another case, and a topic of one letter, find nothing.
  for (const std::string topic : {"match view", "A"}) {
    // A fresh grab takes F8 over for this round and gives it back to the outer one when it goes
    // out of scope, so its count starts at zero for each topic.
    ScreenGrab sorry(screen_);
    screen_.press({key::F8, key::Enter});
    ASSERT_TRUE(showHelp({topic, std::nullopt, std::nullopt})) << topic;
    ASSERT_EQ(sorry.count(), 1);
    EXPECT_NE(sorry.shot(0).find("SORRY:  No on-line help available for this topic."),
              std::string::npos)
        << sorry.shot(0);
  }
}

TEST_F(Help, AnUnknownTopicTellsWhatWasAskedAndSaysSorry) {
  ScreenGrab grab(screen_);
  screen_.press({key::F8, key::Enter});
  ASSERT_TRUE(showHelp({"NO SUCH TOPIC", std::nullopt, std::nullopt}));
  ASSERT_EQ(grab.count(), 1);
  const std::string& shot = grab.shot(0);
  EXPECT_NE(shot.find("FUNC-TION: NO SUCH TOPIC"), std::string::npos) << shot;
  // A request without a line number is reported as 0, and one without a field as "<Not passed>".
  EXPECT_NE(shot.find("LINE: 0"), std::string::npos) << shot;
  EXPECT_NE(shot.find("GET NAME: <Not passed>"), std::string::npos) << shot;
  EXPECT_NE(shot.find("SORRY:  No on-line help available for this topic."), std::string::npos)
      << shot;
  EXPECT_EQ(shot.find(" HELP SCREEN "), std::string::npos) << shot;

  ScreenGrab withField(screen_);
  screen_.press({key::F8, key::Enter});
  // The field outranks the operation: NOSUCHFIELD is looked up and reported as the function, not
  // SOMEFORM. The line number is shown with a thousands comma, 1234 as 1,234.
  ASSERT_TRUE(showHelp({"SOMEFORM", 1234, "NOSUCHFIELD"}));
  ASSERT_EQ(withField.count(), 1);
  EXPECT_NE(withField.shot(0).find("FUNC-TION: NOSUCHFIELD"), std::string::npos);
  EXPECT_NE(withField.shot(0).find("LINE: 1,234"), std::string::npos) << withField.shot(0);
  EXPECT_NE(withField.shot(0).find("GET NAME: NOSUCHFIELD"), std::string::npos);
}

TEST_F(Help, WithoutTheHelpTableTheCoderIsBlamed) {
  // With the alias gone from the workspace the answer differs from that for an unknown topic,
  // though the topic asked for is one the menus use.
  closeDbf({"HELP"});
  ScreenGrab grab(screen_);
  screen_.press({key::F8, key::Enter});
  ASSERT_TRUE(showHelp({"MAIN MENU", std::nullopt, std::nullopt}));
  ASSERT_TRUE(grab.saw("CODER ERROR: There is no active \"HELP.DBF\" in the Workspace!!"));
}

TEST_F(Help, F1InsideTheHelpScreenShowsNothingMore) {
  // One Esc closes the help screen and the next answers the box: a second
  // help screen would need a third Esc, which the script does not hold.
  int chosen = -1;
  screen_.press({key::F1, key::F1, key::Esc, key::Esc});
  ASSERT_TRUE(screen_.run([&] {
    chosen = kit::alertBox("Question?", {"Yes", "No"});
  })) << screen_.dump();
  EXPECT_EQ(chosen, 0);
}

TEST_F(Help, TheScreenIsPutBackAndTheClosingEscIsNotSeen) {
  auto& con = term::console();
  // A colour and a text set just for this test, so that a help screen that failed to restore
  // either would show in the comparison below.
  con.setColour("GR+/B,N/BG,,,GR+/B");
  con.say(10, 10, "Underneath");
  const std::string before = screen_.dump();
  const auto colour = con.colour().text();
  screen_.press(key::Esc);
  ASSERT_TRUE(showHelp({"MAIN MENU", std::nullopt, std::nullopt}));
  EXPECT_EQ(screen_.dump(), before);
  EXPECT_EQ(con.colour().text(), colour);
  // The last key reads 127 afterwards and not Esc, so a caller that looks at lastKey() to see
  // whether to leave does not act on the key that closed the help.
  EXPECT_EQ(con.lastKey(), 127);

  // Help asked for the help itself shows nothing.
  ASSERT_TRUE(showHelp({"HELP", 0, ""}));
  EXPECT_EQ(screen_.dump(), before);
}

TEST_F(Help, AFormGetsItsCursorBackAfterHelpAndAfterAltCAnsweredNo) {
  // The topic is the form's field name cSurname in capitals, which is how a field being edited is
  // looked up.
  useHelpTable({{"CSURNAME", "The player's family name."}});
  // With insert off, typed letters replace the blanks, so the ten-character field ends as "ab" and
  // eight spaces.
  ui::setInsertMode(false);
  term::console().setHotKey(key::AltC, [](const term::WaitContext&) { kit::altC(); });
  struct Case {
    const char* what;
    int hotKey;
    std::vector<int> answer;  // the keys that close what the hot key shows
  };
  const std::vector<Case> cases = {
      {"help", key::F1, {key::Esc}},
      // Alt-C: two pauses between its tones, then "No".
      {"Alt-C", key::AltC, {key::Enter, key::Enter, 'N'}},
  };
  for (const Case& c : cases) {
    xbase::Value surname = xbase::Value::text("          ");
    ui::FormReader form;
    form.add(
        {.name = "cSurname", .row = 10, .col = 20, .binding = ui::FieldBinding::variable(surname)});
    // Start values that fail the checks below if F9 is never reached.
    int row = -1;
    int col = -1;
    term::CursorShape shape = term::CursorShape::Hidden;
    // F9 reads the cursor from the backend while the form waits again, after the hot key's own
    // display has been closed and before Enter ends the form.
    term::console().setHotKey(key::F9, [&](const term::WaitContext&) {
      row = screen_.backend().cursorRow();
      col = screen_.backend().cursorCol();
      shape = screen_.backend().cursorShape();
    });
    // Two letters typed from column 20 leave the cursor at 22, the position expected once the hot
    // key is done.
    screen_.type("ab").press(c.hotKey);
    for (const int answer : c.answer) screen_.press(answer);
    screen_.press({key::F9, key::Enter});
    ASSERT_TRUE(screen_.run([&] { form.read(); })) << c.what;
    EXPECT_EQ(row, 10) << c.what;
    EXPECT_EQ(col, 22) << c.what;
    EXPECT_EQ(shape, term::CursorShape::Normal) << c.what;
    // Also shows that none of the answering keys, such as the "N", ended up in the field.
    EXPECT_EQ(surname.asText(), "ab        ") << c.what;
  }
}

class UserGuide : public Help {
 protected:
  // An opener that writes down the document it was asked to open.
  std::filesystem::path recordingOpener() {
    const auto script = folder_.path() / "opener.sh";
    // The script writes to a .tmp name and then renames it, so the record never exists half
    // written and a test may wait for its mere existence. The stream is a temporary and closes at
    // the end of the statement, before the script can be run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << recordFile().string()
                          << ".tmp\" && mv \"" << recordFile().string() << ".tmp\" \""
                          << recordFile().string() << "\"\n";
    // Gives the script its execute permission, which a newly written file lacks.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }
  std::filesystem::path recordFile() const { return folder_.path() / "opened.txt"; }
  // The opener is set outside the fixture and would carry over to later tests, so it is put back
  // before the base class tears down.
  void TearDown() override {
    setDocumentOpener("xdg-open");
    Help::TearDown();
  }
};

TEST_F(UserGuide, AMissingGuideIsReported) {
  setDocumentOpener(recordingOpener().string());
  ScreenGrab grab(screen_);
  screen_.press({key::F8, key::Enter});
  ASSERT_TRUE(showHelp({"USERGUIDE", std::nullopt, std::nullopt}));
  ASSERT_TRUE(grab.saw("ERROR:")) << (grab.count() ? grab.shot(0) : "");
  ASSERT_TRUE(grab.saw("File \"TLRUserGuide.pdf\" not found!"));
  // The missing file is noticed before the opener is called, so no record is left.
  EXPECT_FALSE(std::filesystem::exists(recordFile()));
}

TEST_F(UserGuide, TheGuideInTheWorkingFolderIsOpened) {
  setDocumentOpener(recordingOpener().string());
  // The opener only notes the name it is given, so a header line will do for the guide.
  std::ofstream(folder_.path() / "TLRUserGuide.pdf") << "%PDF-1.4\n";
  const std::string before = screen_.dump();
  ASSERT_TRUE(showHelp({"USERGUIDE", std::nullopt, std::nullopt}));  // no box, no key
  EXPECT_EQ(screen_.dump(), before);
  // The opener runs on its own: its record is waited for (it appears whole).
  const auto deadline = std::chrono::steady_clock::now() + test::kHangDeadline;
  // Ends at the deadline if the record never comes; `opened` then stays empty and the comparison
  // below fails instead of the test hanging.
  while (!std::filesystem::exists(recordFile()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(recordFile());
  std::string opened;
  std::getline(in, opened);
  // The opener is handed the full path, not the bare file name.
  EXPECT_EQ(opened, (folder_.path() / "TLRUserGuide.pdf").string());
}

TEST_F(UserGuide, TheMenuOptionCallsTheGuide) {
  setDocumentOpener(recordingOpener().string());
  ScreenGrab grab(screen_);
  screen_.press({key::F8, key::Enter});
  // Goes through the registered operation with the topic alone, without line or field. No guide is
  // in the folder, so the "not found" box proves that the call reached the guide.
  ASSERT_TRUE(screen_.run([] { callOperation("HELP", {xbase::Value::text("USERGUIDE")}); }));
  ASSERT_TRUE(grab.saw("File \"TLRUserGuide.pdf\" not found!"));
}

}  // namespace
}  // namespace tlr
