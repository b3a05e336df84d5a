#include "data/request_params.h"

#include "kit/operations.h"

namespace tlr {
namespace {

AnalysisParams* onHand = nullptr;

// Keeps `params` on hand for one call, putting back the array of an outer
// call (a screen's F7 inside an analysis) when it ends.
class ParamsOnHand {
 public:
  explicit ParamsOnHand(AnalysisParams& params) : before_(onHand) { onHand = &params; }
  ~ParamsOnHand() { onHand = before_; }
  ParamsOnHand(const ParamsOnHand&) = delete;
  ParamsOnHand& operator=(const ParamsOnHand&) = delete;

 private:
  AnalysisParams* before_;
};

}  // namespace

AnalysisParams* requestParams() {
  return onHand;
}

xbase::Value callForRequest(std::string_view name, AnalysisParams& params,
                            const std::vector<xbase::Value>& args) {
  const xbase::Operation* operation = kit::operations().find(name);
  if (operation == nullptr) return xbase::Value();
  const ParamsOnHand kept(params);
  return (*operation)(args);
}

}  // namespace tlr
