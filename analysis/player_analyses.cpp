/*
 * Makes the three player extractions callable by name, wrapping each so that a loose list of
 * values becomes its typed arguments. Results go into the parameters of the current request; the
 * call itself answers just the success flag.
 */
#include "analysis/player_analyses.h"

#include <string>
#include <vector>

#include "analysis/player_form.h"
#include "analysis/squad_analyses.h"
#include "data/request_params.h"
#include "kit/operations.h"

namespace tlr::analysis {
namespace {

using xbase::Date;
using xbase::Value;

using Extraction = bool (*)(std::string_view, std::string_view, AnalysisParams&, bool, Date, Date);

// A missing argument, or one of another type, gives empty text instead of an error; dateArg
// likewise gives a default date.
std::string textArg(const std::vector<Value>& args, std::size_t at) {
  return at < args.size() && args[at].isText() ? args[at].asText() : std::string();
}
Date dateArg(const std::vector<Value>& args, std::size_t at) {
  return at < args.size() && args[at].isDate() ? args[at].asDate() : Date();
}

// The registered form of an extraction: its arguments unpacked, and the
// request's array, or a fresh one when it is called outside a request.
xbase::Operation byName(Extraction extraction) {
  return [extraction](const std::vector<Value>& args) {
    // Lives for this one call, so whatever an extraction stores in it is gone once the flag is
    // returned.
    AnalysisParams outside;
    AnalysisParams* params = requestParams();
    const bool whole = args.size() > 2 && args[2].isLogical() && args[2].asLogical();
    const bool success =
        extraction(textArg(args, 0), textArg(args, 1), params != nullptr ? *params : outside, whole,
                   dateArg(args, 3), dateArg(args, 4));
    return Value::logical(success);
  };
}

}  // namespace

void registerPlayerAnalyses() {
  xbase::OperationRegistry& registry = kit::operations();
  registry.add("PLAYERFORM", byName(playerForm));
  registry.add("PLAYERSELECTION", byName(playerSelection));
  registry.add("PLAYERRETENTION", byName(playerRetention));
}

}  // namespace tlr::analysis
