// The one way every table of the program is opened: shared or exclusive,
// with its indexes, putting every refusal to the user ("Try again" /
// "Abort") instead of waiting; closing lists of tables; the record lock with
// retry; and the program-wide workspace that holds the open tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/dialogs.h"
#include "platform/dbf/workarea.h"

namespace tlr {

// The program's open tables. There is one per process.
dbf::Workspace& workspace();

// What the data store shows and sounds while it opens, re-indexes and packs
// tables. The program uses the kit's boxes, frame and gauge; headless tests
// install a script (setStoreUi) that answers the boxes and records them.
class StoreUi {
 public:
  virtual ~StoreUi() = default;
  // The question and notice box: the chosen button (1 for the first), 0 for
  // Esc. No options means the single button " OK ". `vertical` places it at
  // the top ('T'), the centre ('C') or the bottom ('B') of the screen.
  virtual int alertBox(std::string_view message, const std::vector<std::string>& options = {},
                       std::string_view colour = "w+/r,w+/b", char vertical = 'C') = 0;
  virtual void errorBeep() = 0;
  virtual void successTones() = 0;
  // The standard frame with a title, and a text centred on the heading line.
  virtual void resetScreen(std::string_view title) = 0;
  virtual void centreTop(std::string_view text, std::string_view colour) = 0;
  // Sets the current colour and gives back the one it replaces.
  virtual std::string setColour(std::string_view colour) = 0;
  virtual void setCursor(bool visible) = 0;
  virtual void clearScreen() = 0;
  virtual void drawGauge(std::string_view title) = 0;
  virtual void updateGauge(double percent) = 0;
  // The gauge of an index build: `done` of `total` records read over the
  // whole run.
  virtual void indexBar(std::uint64_t done, std::uint64_t total) = 0;
  // Waits that long or until a key is pressed.
  virtual void pause(double seconds) = 0;
  // A framed, shadowed box (its frame on the given rows and columns) and a
  // text at a place, for the few status screens of the data store. A
  // display without a screen may ignore them.
  virtual void box(int /*top*/, int /*left*/, int /*bottom*/, int /*right*/,
                   std::string_view /*colour*/) {}
  virtual void say(int /*row*/, int /*col*/, std::string_view /*text*/,
                   std::string_view /*colour*/) {}
  // Keeps the whole screen, and puts back the last one kept.
  virtual void saveScreen() {}
  virtual void restoreScreen() {}
};

StoreUi& storeUi();
// Installs another display (tests); nullptr puts the kit's back.
void setStoreUi(StoreUi* ui);

// Opens a table (and its indexes) under an alias: `exclusiveOrShared`, then
// `openIndexes` when any index is listed. True when all are open.
bool netOpenFiles(bool newArea, std::string_view file, std::string_view alias = {},
                  bool shared = false, bool readOnly = false,
                  const std::vector<dbf::IndexDef>& indexes = {});

// Opens a table under an alias, shared or exclusive. ".DBF" is added to a
// name without an extension; the default alias is the bare file name. A
// table already open under the alias is selected and counts as success when
// it is the same file. A refusal by another program is put to the user until
// they abort.
bool exclusiveOrShared(std::string_view file, bool shared = false, std::string_view alias = {},
                       bool readOnly = false, bool newArea = true);

// Opens indexes on the selected table in the given order, the first becoming
// the controlling order. A missing index file is reported and closes the
// table again.
bool openIndexes(const std::vector<dbf::IndexDef>& indexes);

// Closes the tables open under the aliases, in order.
void closeDbf(const std::vector<std::string>& aliases);

// Locks the selected table's current record, asking the user to try again
// while another program holds it. False when they gave up.
bool networkRecordLock();

}  // namespace tlr
