// Shared by the settings tests: the data fixture of the validator tests and
// a stand-in for a registered operation that counts its calls.
#pragma once

#include <string>
#include <vector>

#include "kit/operations.h"
#include "tests/data/validators_fixture.h"

namespace tlr::testing {

// Replaces the operation `name` in the program's registry while it lives,
// recording each call, and puts the previous one back.
class OperationSpy {
 public:
  explicit OperationSpy(std::string name) : name_(std::move(name)) {
    if (const xbase::Operation* previous = kit::operations().find(name_)) previous_ = *previous;
    kit::operations().add(name_, [this](const std::vector<xbase::Value>& args) {
      calls.push_back(args);
      return xbase::Value();
    });
  }
  ~OperationSpy() {
    kit::operations().add(
        name_,
        previous_ ? previous_ : [](const std::vector<xbase::Value>&) { return xbase::Value(); });
  }
  OperationSpy(const OperationSpy&) = delete;
  OperationSpy& operator=(const OperationSpy&) = delete;

  std::vector<std::vector<xbase::Value>> calls;

 private:
  std::string name_;
  xbase::Operation previous_;
};

inline xbase::Value controlValue(std::string_view field) {
  dbf::WorkArea& control = ClubData::table("CONTROL");
  control.goTop();
  return control.get(field);
}

}  // namespace tlr::testing
