// The match details of an imported match, from the first and last
// deliveries of the import table.
#include "csvimport/match_header.h"

#include <optional>
#include <string>
#include <string_view>

#include "csvimport/import_table.h"
#include "csvimport/reader/import_reader.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"

namespace tlr::csvimport {
namespace {

using xbase::Value;

std::string rightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Hours and minutes of "h:mm" or "hh:mm" at the start of `text`, followed
// by the end, a blank or ":ss"; nullopt for anything else.
std::optional<double> clockTime(std::string_view text, bool seconds) {
  std::size_t i = 0;
  int hours = 0;
  while (i < text.size() && i < 2 && isDigit(text[i])) hours = hours * 10 + (text[i++] - '0');
  if (i == 0 || i + 3 > text.size() || text[i] != ':' || !isDigit(text[i + 1]) ||
      !isDigit(text[i + 2])) {
    return std::nullopt;
  }
  const int minutes = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
  i += 3;
  // Seconds, whole or cut short by the column's width ("9:05:3").
  if (seconds && i < text.size() && text[i] == ':') {
    ++i;
    for (int k = 0; k < 2 && i < text.size() && isDigit(text[i]); ++k) ++i;
  }
  if (i < text.size() && text[i] != ' ') return std::nullopt;
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours + minutes / 100.0;
}

// StartTime as hours.minutes ("14:05" -> 14.05); 0 when it is not a time of
// day. The column holds five characters, so "hh:mm:ss" arrives as "hh:mm".
double startTimeOf(const std::string& text) {
  return clockTime(trimmed(text), true).value_or(0);
}

// The first "hh:mm" after a blank in TimeStamp ("10/06/23 14:05:33" ->
// 14.05), or 0.
double timeStampTime(const std::string& text) {
  for (std::size_t blank = text.find(' '); blank != std::string::npos;
       blank = text.find(' ', blank + 1)) {
    const std::string_view rest = std::string_view(text).substr(blank + 1);
    if (rest.size() >= 5 && isDigit(rest[0]) && isDigit(rest[1])) {
      if (std::optional<double> time = clockTime(rest, true)) return *time;
    }
  }
  return 0;
}

// The word by which the club is found in the title, the toss winner and
// the batting side: the club name's first word, leaving out any leading
// "Cricket" while more words follow.
std::string clubKeyFrom(std::string name) {
  while (true) {
    const auto blank = name.find(' ');
    if (blank == std::string::npos) return name;
    if (upper(name.substr(0, blank)) != "CRICKET") return name.substr(0, blank);
    name = trimmed(name.substr(blank + 1));
  }
}

std::string clubKey() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return {};
  control->goTop();
  return clubKeyFrom(trimmed(control->get("CLUBNAME").asText()));
}

// Case-sensitive; an empty key is found nowhere.
bool occursIn(const std::string& key, const std::string& text) {
  return !key.empty() && text.find(key) != std::string::npos;
}

void showHelp() {
  const kit::HelpTopicBound bound("IMPORT FILE");
  if (term::HotKeyAction help = term::console().hotKey(term::key::F1)) {
    help({"IMPORTMATCHDATA", 0, ""});
  }
}

}  // namespace

bool importMatchData() {
  TLR_OP("IMPORTMATCHDATA");
  dbf::WorkArea& deliveries = *workspace().find(kImportAlias);
  dbf::WorkArea& match = *workspace().find(entry::kMatchAlias);
  workspace().select(&deliveries);
  match.goTop();

  deliveries.goTop();
  const xbase::Date date = readExportDate(deliveries.get("DATE").asText());
  double startTime = startTimeOf(deliveries.get("STARTTIME").asText());
  const std::string title = deliveries.get("MATCH").asText();
  match.set("MATCHDATE", Value::date(date));
  match.set("STARTTIME", Value::number(startTime, 5, 2));
  match.set("MATCHTYPE", deliveries.get("MATCHTYPE"));
  match.set("VENUE", deliveries.get("VENUE"));

  // The umpires stand at alternate ends: the second is the first other
  // name met.
  const std::string umpire = deliveries.get("UMPIRE").asText();
  if (!trimmed(umpire).empty()) {
    match.set("UMPIRE1", Value::text(umpire));
    while (!deliveries.eof() && trimmed(deliveries.get("UMPIRE").asText()) == trimmed(umpire)) {
      deliveries.skip();
    }
    match.set("UMPIRE2",
              Value::text(deliveries.eof() ? std::string() : deliveries.get("UMPIRE").asText()));
  }
  match.commit();

  deliveries.goBottom();
  if (trimmed(deliveries.get("MATCH").asText()) != trimmed(title) ||
      readExportDate(deliveries.get("DATE").asText()) != date ||
      startTimeOf(deliveries.get("STARTTIME").asText()) != startTime) {
    kit::errorBeep();
    if (kit::alertBox("IMPORT FILE ERROR:  The Import file contains data from more than one "
                      "match!;Re-create new import file and try again.",
                      {"Abort Import", "Import Help"}, kit::kErrorColour) == 2) {
      showHelp();
    }
    return false;
  }
  // A file that ends in the first innings, or in the third of a match of
  // two innings a side, ends the match: the last innings was never batted.
  const double lastInnings = deliveries.get("INNINGS").asNumber();
  if (lastInnings == 1 || lastInnings == 3) match.set("NO4THINNS", Value::logical(true));

  deliveries.goTop();
  if (startTime == 0) {
    startTime = timeStampTime(deliveries.get("TIMESTAMP").asText());
    match.set("STARTTIME", Value::number(startTime, 5, 2));
  }

  // The title names the home side, " v ", then the away side.
  std::string key = clubKey();
  const std::string titleText = rightTrimmed(title);
  const auto split = titleText.find(" v ");
  const bool hasSides = split != std::string::npos;
  const std::string home = hasSides ? trimmed(titleText.substr(0, split)) : std::string();
  const std::string away = hasSides ? trimmed(titleText.substr(split + 3)) : std::string();
  char side = 0;
  if (hasSides && occursIn(key, home)) {
    side = 'H';
  } else if (hasSides && occursIn(key, away)) {
    side = 'A';
  } else {
    const int answer = kit::alertBox("Please confirm if your team were the Home or Away side ...",
                                     {"Home", "Away"}, kit::kDialogColour);
    if (answer == 0) {
      match.commit();
      return false;
    }
    side = answer == 1 ? 'H' : 'A';
    // Without sides in the title the club's own key still finds it in the
    // toss winner and the batting side.
    if (hasSides) key = side == 'H' ? home : away;
  }
  match.set("HORA", Value::text(std::string(1, side)));

  // Names are compared trimmed at both ends: the export pads some with
  // blanks.
  const std::string tossWonBy = trimmed(deliveries.get("TOSSWONBY").asText());
  int toss = 2;
  if (upper(trimmed(deliveries.get("TOSSDECISN").asText())) == "UNCONTESTED") {
    toss = 4;
  } else if (tossWonBy.empty()) {
    toss = 3;
  } else if (hasSides) {
    if ((tossWonBy == home && side == 'H') || (tossWonBy == away && side == 'A')) toss = 1;
  } else if (occursIn(key, tossWonBy)) {
    toss = 1;
  }
  match.set("TOSSWON", Value::number(toss, 1));
  match.set("BATFIRST", Value::logical(occursIn(key, deliveries.get("BATTEAM").asText())));
  match.commit();
  return true;
}

}  // namespace tlr::csvimport
