#include "store/stored_match.h"

#include "kit/network.h"
#include "platform/xbase/value.h"

namespace tlr::store {

std::string matchKey(const dbf::WorkArea& area) {
  return matchKey(area.get("MATCHDATE"), area.get("TEAMTYPE"), area.get("STARTTIME"));
}

std::string matchKey(const xbase::Value& date, const xbase::Value& teamType,
                     const xbase::Value& startTime) {
  std::string key = xbase::keyText(date);
  key += xbase::keyText(teamType);
  key += xbase::keyText(startTime);
  return key;
}

std::vector<std::uint32_t> storedMatchRows(std::string_view key) {
  std::vector<std::uint32_t> rows;
  dbf::WorkArea* indiv = workspace().find("INDIV");
  if (indiv == nullptr || key.empty()) return rows;
  indiv->setOrder(1);
  if (!indiv->seek(xbase::Value::text(std::string(key)))) return rows;
  // A key may name the match only in part; the rows taken are those of the
  // first match it finds.
  const std::uint32_t first = indiv->recordNumber();
  const std::string found = matchKey(*indiv);
  for (; !indiv->eof() && matchKey(*indiv) == found; indiv->skip()) {
    rows.push_back(indiv->recordNumber());
  }
  indiv->goTo(first);
  return rows;
}

}  // namespace tlr::store
