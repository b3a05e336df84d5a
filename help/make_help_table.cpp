// Builds the help table delivered with the program (HELP.DBF with its memo
// file HELP.DBT and its index HELP.NTX on the topic) from the topic texts.
//
//   make_help_table OUTPUT_FOLDER TOPIC_FILE...
//
// A topic file is UTF-8 text: its first line is "TOPIC: " and the topic key,
// every later line is the help text (after one blank line), one paragraph a
// line; the help screen wraps the paragraphs to its width. Topics are written
// in key order.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/term/cp437.h"
#include "platform/xbase/value.h"

namespace {

namespace fs = std::filesystem;
using tlr::xbase::Value;

constexpr std::string_view kTopicPrefix = "TOPIC: ";
constexpr int kTopicWidth = 30;

struct Topic {
  std::string key;   // code page 437
  std::string text;  // code page 437, CR LF between lines
};

std::string withoutTrailingBlanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
    line.pop_back();
  return line;
}

Topic readTopic(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string line;
  std::getline(in, line);
  line = withoutTrailingBlanks(line);
  if (line.rfind(kTopicPrefix, 0) != 0 || line.size() == kTopicPrefix.size())
    throw std::runtime_error(file.string() + ": the first line must be \"TOPIC: <key>\"");
  Topic topic;
  topic.key = tlr::term::utf8ToCp437(line.substr(kTopicPrefix.size()));
  if (topic.key.size() > static_cast<std::size_t>(kTopicWidth))
    throw std::runtime_error(file.string() + ": the topic key is longer than " +
                             std::to_string(kTopicWidth) + " characters");

  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(withoutTrailingBlanks(line));
  // The blank line under the key and blank lines at the end are not text.
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) topic.text += "\r\n";
    topic.text += tlr::term::utf8ToCp437(lines[i]);
  }
  return topic;
}

void writeTable(const fs::path& folder, std::vector<Topic> topics) {
  std::sort(topics.begin(), topics.end(),
            [](const Topic& a, const Topic& b) { return a.key < b.key; });
  for (std::size_t i = 1; i < topics.size(); ++i) {
    if (topics[i].key == topics[i - 1].key)
      throw std::runtime_error("the topic \"" + topics[i].key + "\" is given twice");
  }

  fs::create_directories(folder);
  for (const char* name : {"HELP.DBF", "HELP.DBT", "HELP.NTX"}) fs::remove(folder / name);
  tlr::dbf::Table::create(folder / "HELP.DBF",
                          {{"TOPIC", 'C', kTopicWidth, 0}, {"DETAILS", 'M', 10, 0}});
  tlr::dbf::Workspace tables;
  const auto opened = tables.use(folder / "HELP.DBF", "HELP", tlr::dbf::Sharing::Exclusive);
  if (opened.area == nullptr) throw std::runtime_error(opened.message);
  tlr::dbf::WorkArea& help = *opened.area;
  for (const Topic& topic : topics) {
    help.appendBlank();
    help.set("TOPIC", Value::text(topic.key));
    help.set("DETAILS", Value::memo(topic.text));
  }
  help.createIndex({.file = folder / "HELP.NTX", .key = "topic", .condition = {}});
  help.commit();
  tables.closeAll();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_help_table OUTPUT_FOLDER TOPIC_FILE...\n";
    return 2;
  }
  try {
    std::vector<Topic> topics;
    for (int i = 2; i < argc; ++i) topics.push_back(readTopic(argv[i]));
    writeTable(argv[1], std::move(topics));
  } catch (const std::exception& error) {
    std::cerr << "make_help_table: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
