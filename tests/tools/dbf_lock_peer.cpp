// A second process for the table-locking tests. It reads one command per
// line on standard input and answers one line on standard output:
//   open PATH shared|exclusive  -> opened | refused | damaged | notfound | error
//   lock N / lockfile           -> locked | refused
//   unlock N / unlockall        -> ok
//   close                       -> ok
// It ends at "quit" or at the end of its input (so a test that dies never
// leaves it behind).
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/dbf/table.h"

int main() {
  using namespace tlr::dbf;
  std::unique_ptr<Table> table;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string answer = "ok";
    try {
      if (command == "quit") {
        break;
      } else if (command == "open") {
        std::string path, mode;
        words >> path >> mode;
        table.reset();
        OpenOutcome outcome =
            Table::open(path, mode == "exclusive" ? Sharing::Exclusive : Sharing::Shared);
        switch (outcome.status) {
          case OpenStatus::Opened:
            table = std::move(outcome.table);
            answer = "opened";
            break;
          case OpenStatus::RefusedShared:
          case OpenStatus::RefusedExclusive:
            answer = "refused";
            break;
          case OpenStatus::NotFound:
            answer = "notfound";
            break;
          case OpenStatus::Damaged:
            answer = "damaged";
            break;
          case OpenStatus::OsError:
            answer = "error";
            break;
        }
      } else if (!table) {
        answer = "error no table";
      } else if (command == "lock") {
        std::uint32_t number = 0;
        words >> number;
        answer = table->lockRecord(number) ? "locked" : "refused";
      } else if (command == "lockfile") {
        answer = table->lockFile() ? "locked" : "refused";
      } else if (command == "unlock") {
        std::uint32_t number = 0;
        words >> number;
        table->unlockRecord(number);
      } else if (command == "unlockall") {
        table->unlockAll();
      } else if (command == "append") {
        table->appendBlank();
        table->commit();
        answer = "appended " + std::to_string(table->recordNumber());
      } else if (command == "close") {
        table.reset();
      } else {
        answer = "error unknown command";
      }
    } catch (const LockRefused&) {
      answer = "refused";
    } catch (const std::exception& e) {
      answer = std::string("error ") + e.what();
    }
    std::cout << answer << std::endl;
  }
  return 0;
}
