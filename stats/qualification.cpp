#include "stats/qualification.h"

namespace tlr::stats {
namespace {

class SilentCriteria : public QualificationCriteria {
 public:
  // Nobody can edit the thresholds here: an edit asked for ends as Esc
  // would. Counted as made, it would send "Re-set criteria" round the same
  // records with the same thresholds for ever.
  bool inclusion(bool editing) override { return !editing; }
  std::string thresholdWords(std::string_view) override { return {}; }
};

SilentCriteria silent;
QualificationCriteria* installed = &silent;

}  // namespace

QualificationCriteria& qualificationCriteria() {
  return *installed;
}

void setQualificationCriteria(QualificationCriteria* criteria) {
  installed = criteria != nullptr ? criteria : &silent;
}

}  // namespace tlr::stats
