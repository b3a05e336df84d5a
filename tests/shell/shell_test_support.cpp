/*
 * Passes the script text straight to the interpreter with -c, using no script file.
 */
#include "shell_test_support.h"

#include "tests/support/process.h"

namespace tlr::testing {

std::string python(const std::string& script) {
  return test::runProgram({"/usr/bin/python3", "-c", script}).output;
}

}  // namespace tlr::testing
