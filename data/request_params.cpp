#include "data/request_params.h"

#include "kit/operations.h"

namespace tlr {
namespace {

AnalysisParams* onHand = nullptr;
const kit::ScreenImage* screenOnHand = nullptr;

// Keeps `params` (and the criteria screen, when one came) on hand for one
// call, putting back those of an outer call (a screen's F7 inside an
// analysis) when it ends.
class ParamsOnHand {
 public:
  ParamsOnHand(AnalysisParams& params, const kit::ScreenImage* screen)
      : before_(onHand), screenBefore_(screenOnHand) {
    onHand = &params;
    screenOnHand = screen;
  }
  ~ParamsOnHand() {
    onHand = before_;
    screenOnHand = screenBefore_;
  }
  ParamsOnHand(const ParamsOnHand&) = delete;
  ParamsOnHand& operator=(const ParamsOnHand&) = delete;

 private:
  AnalysisParams* before_;
  const kit::ScreenImage* screenBefore_;
};

}  // namespace

AnalysisParams* requestParams() {
  return onHand;
}

const kit::ScreenImage* requestScreen() {
  return screenOnHand;
}

xbase::Value callForRequest(std::string_view name, AnalysisParams& params,
                            const std::vector<xbase::Value>& args,
                            const kit::ScreenImage* criteriaScreen) {
  const xbase::Operation* operation = kit::operations().find(name);
  if (operation == nullptr) return xbase::Value();
  const ParamsOnHand kept(params, criteriaScreen);
  return (*operation)(args);
}

}  // namespace tlr
