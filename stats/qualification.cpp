#include "stats/qualification.h"

namespace tlr::stats {
namespace {

class SilentCriteria : public QualificationCriteria {
 public:
  bool inclusion(bool) override { return true; }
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
