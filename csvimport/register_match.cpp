#include "csvimport/register_match.h"

#include "csvimport/delivery.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "registers/player_codes.h"

namespace tlr::csvimport {

namespace {

// The register's orders sought here: surname, first name and initials in
// capitals; and first name, a blank and surname in capitals, 30 wide.
constexpr int kOrderSurname = 2;
constexpr int kOrderFullName = 14;
constexpr std::size_t kFullNameWidth = 30;
constexpr std::size_t kSurnameWidth = 20;
constexpr std::size_t kFirstNameWidth = 10;

std::vector<std::string>& added() {
  static std::vector<std::string> names;
  return names;
}

// PADR(): cut or padded with blanks to the width.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The register's order is given back when the search ends, on whatever row
// it ends: the sheets' relations seek codes in that order.
class OrderKept {
 public:
  explicit OrderKept(dbf::WorkArea& area) : area_(area), order_(area.order()) {}
  ~OrderKept() { area_.setOrder(order_); }
  OrderKept(const OrderKept&) = delete;
  OrderKept& operator=(const OrderKept&) = delete;

 private:
  dbf::WorkArea& area_;
  int order_;
};

// The register's name of the row it stands on: first name, or initials of
// two characters or more, then the surname.
std::string registerFullName(const dbf::WorkArea& players) {
  std::string first = textOf(players, "FIRSTNAME");
  if (first.empty()) {
    first = textOf(players, "INITIALS");
    if (first.size() < 2) first.clear();
  }
  const std::string surname = textOf(players, "SURNAME");
  return first.empty() ? surname : first + " " + surname;
}

// The nearest register name offered for a name given with an initial.
bool useNearestMatch(std::string_view exportName, const dbf::WorkArea& players) {
  const kit::ScreenImage saved = kit::screenSave();
  kit::variMessage(
      "Note:  If you choose \"Create New\" and it later transpires to be a duplicate, use the "
      "\"Merge Player\" function to resolve.",
      kit::kNoticeColour, 'B');
  const int answer = kit::alertBox("ATTENTION:  Exact match for \"" + std::string(exportName) +
                                       "\" not found!;Nearest match found is \"" +
                                       registerFullName(players) + "\".",
                                   {"Use Nearest Match", "Create New"});
  kit::screenRest(saved);
  return answer == 1;
}

}  // namespace

std::vector<std::string> importComponentName(std::string_view name) {
  TLR_OP("IMPORTCOMPONENTNAME");
  std::vector<std::string> words;
  std::string word;
  for (char c : name) {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  if (words.size() < 2) words.insert(words.begin(), std::string());
  if (words.size() < 2) words.emplace_back();
  return words;
}

std::string importBracketedName(std::string_view name) {
  TLR_OP("IMPORTBRACKETEDNAME");
  const std::size_t close = name.find(')');
  if (close == std::string_view::npos) return std::string(name);
  const std::size_t blank = name.find(' ');
  // The bracketed name runs from after "(" (one past the first blank) to
  // before ")"; the surname from one past the blank after ")".
  const std::size_t from = blank == std::string_view::npos ? 1 : blank + 2;
  const std::string first =
      from < close ? kit::trimmed(name.substr(from, close - from)) : std::string();
  const std::string rest = close + 2 <= name.size() ? kit::trimmed(name.substr(close + 2)) : "";
  return first + " " + rest;
}

bool findCumRec(std::string_view exportName) {
  TLR_OP("FINDCUMREC");
  dbf::WorkArea* players = area("CUMULATE");
  if (players == nullptr) return false;
  const OrderKept orderKept(*players);

  const std::string exported = kit::trimmed(exportName);
  std::string name = exported;
  if (name.find(')') != std::string::npos) name = importBracketedName(name);
  const std::vector<std::string> words = importComponentName(name);

  // The whole name, as wide as the key: a shorter text would find any
  // longer name it begins ("JOHN SMITH" in "JOHN SMITHSON").
  std::string fullName = words[0];
  for (std::size_t i = 1; i < words.size(); ++i) fullName += " " + words[i];
  players->setOrder(kOrderFullName);
  if (players->seek(xbase::Value::text(padded(kit::upperCase(fullName), kFullNameWidth)))) {
    return true;
  }

  players->setOrder(kOrderSurname);
  const std::size_t count = words.size();
  std::string lastKey;
  const auto found = [&](const std::string& surname) {
    lastKey = padded(kit::upperCase(surname), kSurnameWidth) +
              padded(kit::upperCase(words[0]), kFirstNameWidth);
    return players->seek(xbase::Value::text(lastKey));
  };
  for (std::size_t k = 1; k <= count; ++k) {
    bool tried = false;
    if (k <= 2 && k + 1 <= count) {
      tried = true;
      if (found(words[k])) return true;
    } else if (k > 2) {
      tried = true;
      if (found(words[1] + " " + words[2]) || found(words[1] + "-" + words[2])) return true;
    }
    if (tried && words[0].size() == 1) {
      players->seek(xbase::Value::text(lastKey), true);
      if (!players->eof() && textOf(*players, "SURNAME") == words[1]) {
        return useNearestMatch(exported, *players);
      }
    }
  }
  return false;
}

bool findOrAddClubPlayer(std::string_view name) {
  const std::string trimmedName = kit::trimmed(name);
  if (findCumRec(trimmedName)) return true;
  if (!registers::addNewPlayer("IMPORT", trimmedName)) return false;
  added().push_back(trimmedName);
  return true;
}

const std::vector<std::string>& importAddedPlayers() {
  return added();
}

void clearImportAddedPlayers() {
  added().clear();
}

}  // namespace tlr::csvimport
