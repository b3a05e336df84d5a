// The help table the build delivers, read by other tools, and the
// generator's refusal of a malformed topic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;

// The environment variable wins. Without it the path is relative, so the tests must then be run
// from the folder that holds "build". getenv() gives null for an unset variable, and a path must
// not be made from null.
fs::path buildDir() {
  const char* build = std::getenv("TLR_BUILD_DIR");
  return build != nullptr ? build : "build";
}

TEST(DeliveredHelpTable, HoldsTheTopicsWithTheirTextsInTopicOrder) {
  const fs::path table = buildDir() / "delivered" / "HELP.DBF";
  ASSERT_TRUE(fs::exists(table));
  // The script prints a heading with the field names and the topic's width, then one line a
  // record: the topic, the first 30 characters of its text, and whether the text holds CR LF line
  // ends.
  const std::string out =
      test::runProgram({"/usr/bin/python3", "-c",
                        "import sys, dbf\n"
                        "t = dbf.Table(sys.argv[1]); t.open()\n"
                        "print(t.field_names, t.field_info('topic')[1])\n"
                        "for r in t: print(r.topic.rstrip() + '|' + r.details[:30] + '|' + "
                        "str('\\r\\n' in r.details))\n",
                        table.string()})
          .output;
  EXPECT_NE(out.find("['topic', 'details'] 30\n"), std::string::npos) << out;
  // "Welcome to TALLORA, your club'" is exactly 30 characters, which is where the script cuts the
  // text.
  EXPECT_NE(out.find("MAIDEN VOYAGE|Welcome to TALLORA, your club'|True\n"), std::string::npos)
      << out;
  // The bar after each name keeps a longer topic that begins with the same words from matching.
  for (const char* topic : {"MAIN MENU|", "DECISION BOX|", "SELECTION SCREEN|", "DATE FORMAT|"})
    EXPECT_NE(out.find(topic), std::string::npos) << topic << "\n" << out;
}

// The index is a real NTX on "topic": another reader walks it in key order.
TEST(DeliveredHelpTable, ItsIndexIsReadByAnotherTool) {
  const fs::path index = buildDir() / "delivered" / "HELP.NTX";
  const std::string out =
      test::runProgram({"/usr/bin/perl", "-e",
                        "use XBase::Index; my $i = XBase::Index->new($ARGV[0], type => 'C') "
                        "or do { print 'ERROR'; exit }; $i->prepare_select; my @k; "
                        "while (my ($k, $v) = $i->fetch) { $k =~ s/ +$//; push @k, $k } "
                        "print join('|', @k);",
                        index.string()})
          .output;
  // The script prints this word alone when the index cannot be opened; there is then nothing to
  // walk.
  ASSERT_NE(out, "ERROR");
  // Every topic, in key order: the walk gives the keys sorted, with the
  // starter topics among them.
  std::vector<std::string> keys;
  std::stringstream walk(out);
  for (std::string key; std::getline(walk, key, '|');) keys.push_back(key);
  // An empty list also counts as sorted, so the checks for known topics and for the number of keys
  // are needed too.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << out;
  for (const char* topic : {"DATE FORMAT", "DECISION BOX", "MAIDEN VOYAGE", "MAIN MENU"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), topic), keys.end()) << topic << "\n" << out;
  // Each .txt source must give one key. Comparing the counts catches a topic that was dropped or
  // indexed twice.
  std::size_t topicFiles = 0;
  for (const auto& entry :
       fs::directory_iterator(fs::path(TLR_SOURCE_DIR_PATH) / "help" / "topics"))
    topicFiles += entry.path().extension() == ".txt" ? 1 : 0;
  EXPECT_EQ(keys.size(), topicFiles) << out;
}

TEST(HelpTableGenerator, RefusesATopicFileWithoutItsKeyLine) {
  test::TempDir dir;
  const fs::path topic = fs::path(dir.path()) / "bad.txt";
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so its
  // text is on disk before the generator runs.
  std::ofstream(topic) << "No key here\n\nText.\n";
  const auto result = test::runProgram(
      {(buildDir() / "help" / "make_help_table").string(), dir.path() + "/out", topic.string()});
  EXPECT_EQ(result.exitCode, 1);
  // A refusal must leave no table behind, not even a partial one.
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "out" / "HELP.DBF"));
}

}  // namespace
}  // namespace tlr
