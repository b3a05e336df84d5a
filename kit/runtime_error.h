// A run-time error: the exception that carries everything the error handler
// needs to settle it or to write its report. It is thrown where the error
// arises and caught at the one recovery point (the menu loop), which hands
// it to handleRuntimeError() (error_handler.h).
//
// Namespace tlr::kit.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/xbase/value.h"

namespace tlr::kit {

// The general codes the handler tells apart; any other number is fatal.
enum GenCode : int {
  kGenOther = 0,
  kGenZeroDivision = 5,
  kGenCreate = 20,
  kGenOpen = 21,
  kGenClose = 22,
  kGenRead = 23,
  kGenWrite = 24,
  kGenPrint = 25,
  kGenCorruption = 32,  // a file found damaged while it was read
  kGenAppendLock = 40,
};

// The codes of one error, as the error log lists them.
struct ErrorRecord {
  int genCode = kGenOther;
  int osCode = 0;  // the numbering of dos_error.h, not errno
  std::string subSystem = "TLR";
  int subCode = 0;
  int severity = 2;
  std::string description;
  std::string operation;  // what was being done: "/", "USE", "APPEND" ...
  std::string fileName;
  std::vector<xbase::Value> args;
  int tries = 0;
  bool canRetry = false;
  bool canDefault = false;
  bool canSubstitute = false;
};

class RuntimeError : public std::runtime_error {
 public:
  // Captures the call trace of the running operations at the throw site.
  explicit RuntimeError(ErrorRecord record);
  // For an exception of another kind that reached the recovery point: its
  // message becomes the description, and the trace is the one taken where it
  // started to unwind the operation frames. A file found damaged while it
  // was read (dbf::DamagedFile) gets kGenCorruption and its file's name.
  static RuntimeError fromException(const std::exception& error);

  const ErrorRecord& record() const { return record_; }
  // Innermost operation first, each "NAME (line)".
  const std::vector<std::string>& trace() const { return trace_; }

 private:
  RuntimeError(ErrorRecord record, std::vector<std::string> trace);
  ErrorRecord record_;
  std::vector<std::string> trace_;
};

}  // namespace tlr::kit
