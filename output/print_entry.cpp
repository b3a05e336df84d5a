#include "output/print_entry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "data/request_params.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/os/case_path.h"

namespace tlr::output {
namespace {

using xbase::Value;

// A registration by job name, or by the beginning of job names ("MVP*").
template <typename Handler>
struct Registration {
  std::string job;
  bool prefix = false;
  Handler handler;
};

template <typename Handler>
std::vector<Registration<Handler>>& registrations() {
  static std::vector<Registration<Handler>> list;
  return list;
}

template <typename Handler>
void addRegistration(std::string job, Handler handler) {
  bool prefix = false;
  if (!job.empty() && job.back() == '*') {
    job.pop_back();
    prefix = true;
  }
  auto& list = registrations<Handler>();
  for (auto r = list.begin(); r != list.end(); ++r) {
    if (r->job == job && r->prefix == prefix) {
      if (handler) {
        r->handler = std::move(handler);
      } else {
        list.erase(r);
      }
      return;
    }
  }
  if (handler) list.push_back({std::move(job), prefix, std::move(handler)});
}

// The exact name first, else the longest registered beginning.
template <typename Handler>
const Handler* findRegistration(std::string_view job) {
  const Registration<Handler>* best = nullptr;
  for (const Registration<Handler>& r : registrations<Handler>()) {
    if (!r.prefix && r.job == job) return &r.handler;
    if (r.prefix && job.starts_with(r.job) &&
        (best == nullptr || r.job.size() > best->job.size())) {
      best = &r;
    }
  }
  return best != nullptr ? &best->handler : nullptr;
}

// The jobs printed without the question about the criteria page.
constexpr std::array<std::string_view, 14> kNoCriteriaQuestion{
    "CARD", "INDIV",      "PLAYERS", "OPPONENTS", "TEAMTYPE", "INDIV SEASON", "CAPTAIN",
    "TOSS", "MEMBERSHIP", "PLAYRET", "PLAYSEL",   "FORM",     "MVP-SINGLE",   "MVP-PC-SINGLE"};

bool asksForCriteriaPage(std::string_view job) {
  return std::find(kNoCriteriaQuestion.begin(), kNoCriteriaQuestion.end(), job) ==
         kNoCriteriaQuestion.end();
}

bool asksForNonQualifiers(std::string_view job) {
  return job == "ALL" || job == "BAT" || job == "BOWL" || job == "WKEEPER" || job == "MVP";
}

int ask(std::string_view question, const std::vector<std::string>& buttons) {
  return kit::alertBox(question, buttons, kit::kDialogColour);
}

// The current table at the start of a request and its place, put back when
// the request ends however it ends: after the sorted player copy "temp" is
// closed and erased.
class RequestPlace {
 public:
  RequestPlace() {
    dbf::Workspace& tables = workspace();
    if (tables.selected() == nullptr) {
      if (dbf::WorkArea* control = tables.find("CONTROL")) tables.select(control);
    }
    area_ = tables.selected();
    if (area_ != nullptr) {
      alias_ = area_->alias();
      atEnd_ = area_->eof();
      record_ = area_->recordNumber();
    }
  }
  ~RequestPlace() {
    try {
      closeTemp();
      restore();
    } catch (...) {
      // A table error while putting things back must not hide the one that
      // ended the request.
    }
  }
  RequestPlace(const RequestPlace&) = delete;
  RequestPlace& operator=(const RequestPlace&) = delete;

 private:
  static void closeTemp() {
    dbf::Workspace& tables = workspace();
    if (tables.find("TEMP") == nullptr) return;
    if (dbf::WorkArea* players = tables.find("CUMULATE")) tables.select(players);
    tables.close("TEMP");
    for (const char* name : {"temp.dbf", "temp.dbt", "temp.ntx"}) {
      std::error_code ignored;
      std::filesystem::remove(os::findCaseInsensitive(name), ignored);
    }
  }

  // The table current at the start (when still open) back on its record;
  // the printers may have selected another.
  void restore() {
    if (area_ == nullptr) return;
    dbf::Workspace& tables = workspace();
    dbf::WorkArea* area = tables.find(alias_);
    if (area != area_) return;
    tables.select(area);
    if (atEnd_) {
      area->goBottom();
      if (!area->eof()) area->skip(1);
    } else {
      area->goTo(record_);
    }
  }

  dbf::WorkArea* area_ = nullptr;
  std::string alias_;
  bool atEnd_ = false;
  std::uint32_t record_ = 0;
};

// The questions every request may ask: the criteria page, the
// qualification (asked only for "ALL", else read from the current table's
// filter), the non-qualifiers, the landscape form.
void askCommonQuestions(PrintRequest& request, bool& qualification) {
  const std::string& job = request.job;
  if (job == "ALL") {
    request.criteriaPage = true;
  } else if (asksForCriteriaPage(job)) {
    request.criteriaPage = ask("Do you wish to print the criteria details?", {"No", "Yes"}) == 2;
  }

  if (job == "ALL") {
    qualification =
        ask("Do you wish to apply the qualification inclusion criteria to the Batting, Bowling "
            "and Keeper AVERAGES?",
            {"Yes", "No"}) == 1;
    if (qualification) {
      request.qualifyAllReports =
          ask("Do you also wish to apply the qualification inclusion criteria to all the Reports?",
              {"Yes", "No"}) == 1;
    }
  } else {
    const dbf::WorkArea* current = workspace().selected();
    qualification =
        current != nullptr && current->filterText().find("control->") != std::string::npos;
  }

  if (asksForNonQualifiers(job) && qualification) {
    const std::string question =
        std::string("Do you wish to also print the non-qualification data ") +
        (job == "ALL" ? "in all of the Batting, Bowling and Keeper reports?" : "to this report?");
    request.nonQualifiers = ask(question, {"Yes", "No"}) == 1;
  }

  if ((job == "BAT" || job == "BOWL") && request.params->reportStyle == 3) {
    request.landscape =
        ask("Do you wish to print short (as displayed) or full details in landscape?",
            {"Short", "Full"}) == 2;
  }
  if (job == "FORM") request.landscape = true;
}

// The report's name for the PDF printer's file when its printer prints no
// section title to name it by: the match card, the lists and labels; else
// the job's word ("Teamtype").
std::string jobFileName(std::string_view job) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"CARD", "Match card"},
      {"OPPONENTS", "Opponents"},
      {"TEAMTYPE", "Team types"},
      {"PLAYERS", "Players"},
      {"MEMBERSHIP", "Membership"}};
  for (const auto& [prefix, name] : kNames) {
    if (job.starts_with(prefix)) return std::string(name);
  }
  std::string name(job);
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  }
  return name;
}

}  // namespace

void registerJobPrinter(std::string job, JobPrinter printer) {
  addRegistration(std::move(job), std::move(printer));
}

void registerJobQuestions(std::string job, JobQuestions questions) {
  addRegistration(std::move(job), std::move(questions));
}

const JobPrinter* findJobPrinter(std::string_view job) {
  return findRegistration<JobPrinter>(job);
}

const JobQuestions* findJobQuestions(std::string_view job) {
  return findRegistration<JobQuestions>(job);
}

void print(std::string_view job, AnalysisParams* params, bool landscape,
           const std::vector<xbase::Value>& args) {
  TLR_OP("PRINT");
  AnalysisParams defaults;
  PrintRequest request;
  request.job = std::string(job);
  request.params = params != nullptr ? params : &defaults;
  request.landscape = landscape;
  request.args = args;
  const RequestPlace place;

  bool qualification = false;
  askCommonQuestions(request, qualification);
  if (const JobQuestions* questions = findRegistration<JobQuestions>(request.job)) {
    if (!(*questions)(request)) return;
  }
  // A job no report answers still runs its print run, which then holds
  // nothing but the criteria page when one was asked for.
  const JobPrinter* printer = findJobPrinter(request.job);
  runPrintJob(
      request.landscape,
      [&] {
        reportRun().qualification = qualification;
        if (request.criteriaPage) printCriteria(request);
        if (printer != nullptr) (*printer)(request);
        // A run of every report is named for them all, not after its first.
        if (request.job == "ALL") reportRun().firstTitle = "Averages and statistics";
      },
      jobFileName(request.job));
}

void registerPrintEntry() {
  kit::operations().add("PRINT", [](const std::vector<Value>& args) {
    const std::string job = !args.empty() && args[0].isText() ? args[0].asText() : std::string();
    const std::vector<Value> rest(args.begin() + std::min<std::size_t>(1, args.size()), args.end());
    const bool landscape = args.size() > 2 && args[2].isLogical() && args[2].asLogical();
    print(job, requestParams(), landscape, rest);
    return Value();
  });
}

}  // namespace tlr::output
