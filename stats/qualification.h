// The qualification thresholds as the team records see them: the criteria
// box that shows (and lets the user edit) them, and their words for the
// summary texts. The analysis requests own both; they install their own
// criteria here. Until they do, nothing is shown, the box counts as shown
// but an edit of the thresholds counts as ended with Esc (nobody can make
// it), and the words are unknown (the texts then say "<None>").
#pragma once

#include <string>
#include <string_view>

namespace tlr::stats {

class QualificationCriteria {
 public:
  virtual ~QualificationCriteria() = default;
  // INCLUSION: shows the thresholds in the criteria box, letting the user
  // edit them when `editing`; false when the editing ended with Esc.
  virtual bool inclusion(bool editing) = 0;
  // The batting ("BAT") or bowling ("BOWL") threshold in words ("5
  // Completed Innings", "<None>"); empty when they are not known.
  virtual std::string thresholdWords(std::string_view kind) = 0;
};

QualificationCriteria& qualificationCriteria();
// Installs other criteria; nullptr puts the silent ones back.
void setQualificationCriteria(QualificationCriteria* criteria);

}  // namespace tlr::stats
