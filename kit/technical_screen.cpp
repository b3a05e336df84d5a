// The technical information screen: the topic list, the three ways a topic
// is shown, the lines of each topic, the open-tables text and size texts.

#include "kit/technical_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "kit/console_state.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/pick_list.h"
#include "kit/print_device.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/os/disk_space.h"
#include "platform/os/system_info.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/memo_viewer.h"
#include "platform/ui/picture.h"
#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace tlr::kit {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// showInfo() compares the topic with this name and the next to choose a special display, so both
// must match their entries in kTopics letter for letter. A mismatch would drop the topic into the
// plain list.
constexpr std::string_view kDatabaseTopic = "DataBase";
constexpr std::string_view kSettingsTopic = "Global Settings";
constexpr std::string_view kNotAvailable = "<not available>";

// The topic list, in the numbering getData() uses; "Quit" ends it.
const std::array<std::string, 8> kTopics = {"Application", "Printer", "Memory",
                                            "Environment", "Network", "Global Settings",
                                            "DataBase",    "Quit"};

// The two-column settings box: rows 4 to 24, columns 2 to 75, its first 19
// lines from column 4 and the rest beside them from column 44.
constexpr int kSettingsTop = 4;
constexpr int kSettingsBottom = 24;
constexpr int kSettingsLeft = 2;
constexpr int kSettingsRight = 75;
// This is the box's inner height: rows 5 to 23 between the borders at 4 and 24. Moving either
// border means changing this number too.
constexpr int kSettingsPerColumn = 19;
constexpr int kSettingsFirstColumn = 4;
constexpr int kSettingsSecondColumn = 44;
// showSettings() leaves out lines past this limit of 38, two full columns.
constexpr int kSettingsLimit = 2 * kSettingsPerColumn;

// What the screen itself changes while it is shown (colour, cursor, date
// style); the Global Settings topic lists the values found on entry, since
// those are the program's.
struct ConsoleSettings {
  xbase::DateStyle dateStyle;
  int epochYear;
  std::string colour;
  bool cursorOn;
  int rows;
  int cols;
};

// Holds a value only while a ScreenState lives. Outside sysInfo() it is empty, and settingsLines()
// then reads the console directly.
std::optional<ConsoleSettings>& settingsOnEntry() {
  static std::optional<ConsoleSettings> settings;
  return settings;
}

ConsoleSettings currentConsoleSettings() {
  const auto& con = term::console();
  return {xbase::dateSettings().style,
          xbase::dateSettings().epochYear,
          con.colour().text(),
          con.cursorShape() != term::CursorShape::Hidden,
          con.rows(),
          con.cols()};
}

// Everything sysInfo() changes, put back however it is left.
class ScreenState {
 public:
  // Must be constructed before sysInfo() changes colour, cursor or date style, since both the
  // members and the entry settings copy what is in force at this moment.
  ScreenState()
      : screen_(screenSave()),
        cursorRow_(term::console().cursorRow()),
        cursorCol_(term::console().cursorCol()),
        dateStyle_(xbase::dateSettings().style) {
    settingsOnEntry() = currentConsoleSettings();
  }
  // The cursor position is set after the image is restored, so nothing drawn later in this body
  // can move it. The colour and cursor guard, being the first member, is destroyed last and acts
  // after all of this.
  ~ScreenState() {
    settingsOnEntry().reset();
    xbase::dateSettings().style = dateStyle_;
    screenRest(screen_);
    term::console().setCursorPos(cursorRow_, cursorCol_);
  }
  // A copy would run the restore a second time, possibly over a screen drawn since then.
  ScreenState(const ScreenState&) = delete;
  ScreenState& operator=(const ScreenState&) = delete;

 private:
  ColourAndCursorGuard colourAndCursor_;
  ScreenImage screen_;
  int cursorRow_;
  int cursorCol_;
  xbase::DateStyle dateStyle_;
};

// A number in two places, as the table and order numbers are listed.
std::string inTwo(int number) {
  return xbase::str(number, 2);
}

std::string kilobytes(std::uint64_t kb) {
  return groupThousands(std::to_string(kb)) + " Kb";
}

// "<label right-aligned in 30>: ", the label column of the Memory topic.
std::string memoryLabel(std::string_view label) {
  // The min() keeps the unsigned subtraction from wrapping to a huge length when a label is longer
  // than 30; such a label is kept whole with no blanks before it. "Swap space" has 10 characters
  // and gets 20 blanks.
  std::string text(30 - std::min<std::size_t>(label.size(), 30), ' ');
  return text + std::string(label) + ": ";
}

std::string folderText(const std::filesystem::path& folder) {
  return fileSystemText(folder.string());
}

// The system's texts are converted to code page 437 because that is the character set the console
// draws with. Labels are padded by hand so that the colons line up, so a new line has to keep the
// same width.
std::vector<std::string> applicationLines() {
  const std::filesystem::path folder = os::currentFolder();
  std::string path = folderText(folder);
  // The slash is added only where missing, so the root folder stays "/". The empty test has to
  // come first, as back() on an empty string is undefined.
  if (path.empty() || path.back() != '/') path += '/';
  // If the disk cannot be measured the figures come from an empty DiskSpace, and the zero test
  // below keeps the percentage from dividing by zero.
  const os::DiskSpace space = os::diskSpace(folder).value_or(os::DiskSpace{});
  // Both sizes become double before the division, since whole-number division would give 0 for any
  // disk that is not completely free. With 25 GB free of 100 GB this is 0.25 * 100 = 25.
  const double percent = space.totalBytes == 0 ? 0
                                               : static_cast<double>(space.freeBytes) /
                                                     static_cast<double>(space.totalBytes) * 100;
  return {
      "     Operating system: " + term::utf8ToCp437(os::operatingSystem()),
      " Compiler and Version: " + term::utf8ToCp437(os::compilerVersion()),
      "       Linker version: " + term::utf8ToCp437(os::linkerVersion()),
      "  Current application: TLR",
      "        Current drive: " + folderText(os::mountPoint(os::programFile().parent_path())),
      "         Current path: " + path,
      "     Total disk space: " + myDiskSpace(space.totalBytes),
      "      Disk space used: " + myDiskSpace(space.usedBytes),
      " Disk space available: " + myDiskSpace(space.freeBytes),
      "    % space available: " + ui::transform(xbase::Value::number(percent), "99%"),
  };
}

// The figures are read once, so all lines describe the same moment. The two lambdas take pointers
// to members, which lets one place handle the unavailable case for every line.
std::vector<std::string> memoryLines() {
  const std::optional<os::MemoryFigures> memory = os::memoryFigures();
  auto figure = [&](std::uint64_t os::MemoryFigures::*field) {
    return memory ? kilobytes((*memory).*field) : std::string(kNotAvailable);
  };
  auto difference = [&](std::uint64_t os::MemoryFigures::*from,
                        std::uint64_t os::MemoryFigures::*less) {
    if (!memory) return std::string(kNotAvailable);
    const std::uint64_t a = (*memory).*from;
    const std::uint64_t b = (*memory).*less;
    // The fields are unsigned, so a plain a - b would wrap to an enormous number if b were larger.
    // With 6,000 available and 2,000 free the result is 4,000; the other way round it is 0.
    return kilobytes(a > b ? a - b : 0);
  };
  using M = os::MemoryFigures;
  return {
      memoryLabel("Used memory") + difference(&M::totalKb, &M::availableKb),
      memoryLabel("Reclaimable memory") + difference(&M::availableKb, &M::freeKb),
      "                Execution mode: Protected",
      memoryLabel("Swap space") + figure(&M::swapTotalKb),
      memoryLabel("Swap space free") + figure(&M::swapFreeKb),
      memoryLabel("Swap space used") + difference(&M::swapTotalKb, &M::swapFreeKb),
      "Available char space memory(0): " + figure(&M::availableKb),
      "Available cont block memory(1): " + figure(&M::freeKb),
      "       Available run memory(2): " + figure(&M::totalKb),
  };
}

// A variable's value, or "<none>" when it is unset, empty or its name
// suggests a secret (os::environmentValue never gives those).
std::string environmentText(std::string_view name) {
  const std::string value = os::environmentValue(name).value_or("");
  return value.empty() ? "<none>" : fileSystemText(value);
}

std::vector<std::string> environmentLines() {
  return {
      "           Path: " + environmentText("PATH"),
      "        Comspec: " + environmentText("SHELL"),
      "           Temp: " + environmentText("TEMP"),
      "            Tmp: " + environmentText("TMP"),
      "           Term: " + environmentText("TERM"),
      "  Maximum files: " + std::string(kNotAvailable),
      "     Used files: " + std::string(kNotAvailable),
      "Available files: " + std::string(kNotAvailable),
  };
}

// Cutting and padding to 16 puts every colon in the same place: "Epoch" gets 11 blanks before its
// colon.
std::string settingLabel(std::string_view label) {
  std::string text(label.substr(0, 16));
  text.resize(16, ' ');
  return text + ": ";
}
// The value is cut to 20 characters, so a text line is at most 16 + 2 + 20 = 38 wide. Starting at
// column 4 it ends at column 41, clear of the second column at 44.
std::string settingLine(std::string_view label, std::string_view value) {
  return settingLabel(label) + (value.empty() ? "<not set>" : std::string(value.substr(0, 20)));
}
std::string settingLine(std::string_view label, int value) {
  return settingLabel(label) + std::to_string(value);
}
// A string literal given as the value would land here and print "On", because pointer to bool is a
// built-in conversion and is preferred to building a string_view. Text values must therefore
// arrive as std::string or std::string_view.
std::string settingLine(std::string_view label, bool value) {
  return settingLabel(label) + (value ? "On" : "Off");
}

std::vector<std::string> settingsLines() {
  // Inside sysInfo() the live colour, cursor and date style are the screen's own, so the entry
  // copy is preferred.
  const ConsoleSettings console = settingsOnEntry().value_or(currentConsoleSettings());
  // No table need be selected: the pointer may be null, which is why both uses below test it,
  // giving "Off" for Exclusive and "<not set>" for the alias.
  dbf::WorkArea* selected = workspace().selected();
  const PrintDevice& device = printDevice();
  // A file name is shown only when the device is both switched on and open; in every other state
  // the output counts as the screen. Only the last part of the path is listed, as the value column
  // is narrow.
  const std::string output = device.on() && device.isOpen()
                                 ? fileSystemText(device.fileName().filename().string())
                                 : std::string("SCREEN");
  return {
      settingLine("Date format", dateFormatText(console.dateStyle)),
      settingLine("Epoch", console.epochYear),
      // The table layer hides deleted records everywhere.
      settingLine("Deleted hidden", true),
      settingLine("Exclusive", selected != nullptr && selected->table().isExclusive()),
      settingLine("Colour", console.colour),
      settingLine("Cursor", console.cursorOn),
      settingLine("Screen rows", console.rows),
      settingLine("Screen columns", console.cols),
      settingLine("Working folder", folderText(os::currentFolder())),
      settingLine("Selected alias", selected != nullptr ? selected->alias() : std::string()),
      settingLine("Print device", output),
  };
}

// Takes the whole report from the first element, because database() returns one string with
// embedded line ends and not one string per line. An empty vector shows an empty viewer.
void showDatabase(const std::vector<std::string>& lines) {
  auto& con = term::console();
  const std::string text = lines.empty() ? std::string() : lines.front();
  const int top = 2;
  const int bottom = con.lastRow() - 1;
  const int left = 0;
  const int right = con.lastCol();
  // With a last row of 29 the box runs from row 2 to 28, which leaves 25 rows, 3 to 27, for the
  // viewer.
  const int innerHeight = bottom - top - 1;
  con.box(top, left, bottom, right);
  centreTop("CURRENT DATABASE INFORMATION", kTextColour);
  // The text is wrapped here at the viewer's own width, so the count matches what it will show.
  // With 25 inner rows, 24 wrapped lines get the short legend and 25 already get the scrolling
  // one.
  const bool scrolls =
      static_cast<int>(ui::wrapMemoText(text, right - left - 1).size()) > innerHeight - 1;
  centreBot(scrolls ? "\x18\x19 <PgUp> <PgDn> = SCROLL  \xDE  <Esc> = RETURN" : "<Esc> = RETURN",
            kTextColour);
  ui::MemoViewer viewer(top + 1, left + 1, bottom - 1, right - 1, text);
  // Names this wait for key handlers such as F1 help, under the same operation name that
  // showInfo() declares.
  viewer.setWaitContext({"SHOW_INFO", __LINE__, ""});
  viewer.run();
}

void showSettings(const std::vector<std::string>& lines) {
  auto& con = term::console();
  term::Console::Batch batch;
  con.box(kSettingsTop, kSettingsLeft, kSettingsBottom, kSettingsRight);
  con.shadow(kSettingsTop, kSettingsLeft, kSettingsBottom, kSettingsRight);
  const int count = std::min(static_cast<int>(lines.size()), kSettingsLimit);
  for (int i = 0; i < count; ++i) {
    const bool first = i < kSettingsPerColumn;
    // The first 19 lines fill rows 5 to 23 from the top. Line index 18 lands on row 23, and index
    // 19 starts again on row 5 in the second column.
    con.say(kSettingsTop + 1 + (first ? i : i - kSettingsPerColumn),
            first ? kSettingsFirstColumn : kSettingsSecondColumn,
            lines[static_cast<std::size_t>(i)]);
  }
  con.waitKey();
}

}  // namespace

// Runs the topic list in a loop until it returns 0, showing one topic per pass. The state object
// restores the caller's screen on every way out, so the body draws and changes settings freely.
void sysInfo() {
  TLR_OP("SYSINFO");
  auto& con = term::console();
  // Has to stand before the three settings below; placed after them it would record this screen's
  // values as the program's own and restore those.
  ScreenState state;
  con.setColour(kNoticeColour);
  con.setCursorShape(term::CursorShape::Hidden);
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  {
    // The inner block ends the batch before the first list waits for a key.
    term::Console::Batch batch;
    resetScreen();
    centreTop("RUN-TIME TECHNICAL INFORMATION", kTextColour);
    centreBot("\x18\x19 PgUp PgDn Home End = MOVE   \xDE   <Esc> = EXIT", kTextColour);
  }
  // Carries the last choice from pass to pass, so the list reopens on the topic just shown.
  int topic = 1;
  for (;;) {
    std::vector<std::string> items(kTopics.begin(), kTopics.end());
    PickListOptions options;
    options.title = "SELECT OPTION";
    options.startItem = topic;
    const int chosen = dispArray(true, items, options);
    if (chosen == 0) break;
    topic = chosen;
    // The list counts from 1 and the array from 0. getData() is evaluated before showInfo() starts
    // drawing, and again for each choice, so reopening a topic gives fresh figures.
    showInfo(kTopics[static_cast<std::size_t>(topic - 1)], getData(topic));
  }
}

// Saves the screen before touching the legend and heading, so the restore at the end brings back
// those of the topic list as well. The display functions it calls can therefore leave their boxes
// standing when they return.
void showInfo(std::string_view topic, std::vector<std::string> lines) {
  TLR_OP("SHOW_INFO");
  const ScreenImage screen = screenSave();
  centreBot("Press any key to return", kTextColour);
  // Only the heading is in capitals; the comparisons below use the topic as it was passed.
  centreTop(upperCase(topic), kTextColour);
  if (topic == kDatabaseTopic) {
    showDatabase(lines);
  } else if (topic == kSettingsTopic) {
    showSettings(lines);
  } else {
    PickListOptions options;
    options.title = "DETAILED INFORMATION";
    dispArray(false, lines, options);
  }
  screenRest(screen);
}

// The case numbers are positions in kTopics counted from 1, so reordering that list means
// renumbering these. A number without a case gives an empty list.
std::vector<std::string> getData(int topic) {
  TLR_OP("GET_DATA");
  switch (topic) {
    case 1:
      return applicationLines();
    case 2:
      return kit::printerSets();
    case 3:
      return memoryLines();
    case 4:
      return environmentLines();
    case 5:
      return {"Network information is not available."};
    case 6:
      return settingsLines();
    case 7:
      return database();
    default:
      return {};
  }
}

std::vector<std::string> database() {
  TLR_OP("DATABASE");
  std::string text;
  // Counts the areas in the order they are listed, so the number shown is a running one and not
  // taken from the area itself.
  int number = 0;
  for (const dbf::WorkArea* area : workspace().areas()) {
    text += "DATABASE " + inTwo(++number) + " = " + area->alias();
    text += kLineEnd;
    if (area->orderCount() == 0) {
      text += "  <not indexed>";
      text += kLineEnd;
    }
    for (int order = 1; order <= area->orderCount(); ++order) {
      // Orders count from 1, and the star marks the one in control. If order() matches none of
      // them, no line gets a star.
      text += order == area->order() ? "* " : "  ";
      text += "INDEX " + inTwo(order) + " ON " + area->orderKey(order);
      text += kLineEnd;
    }
    const auto relations = area->relations();
    if (relations.empty()) {
      text += "  <not related>";
      text += kLineEnd;
    }
    for (const auto& relation : relations) {
      text += "  RELATED TO " + relation.childAlias + " by " + relation.keyText;
      text += kLineEnd;
    }
    // Each table closes with its filter line and one blank line, which separates it from the next.
    text +=
        area->filterText().empty() ? "  <not filtered>" : "  FILTER SET TO " + area->filterText();
    text += kLineEnd;
    text += kLineEnd;
  }
  // One element holds the whole report, as showDatabase() expects; splitting it into lines here
  // would leave only the first of them on screen.
  return {text};
}

// Gives the exact count and a rounded size: 1,610,612,736 bytes is 1.5 GB and reads "aka 2 GB".
std::string myDiskSpace(std::uint64_t bytes) {
  struct Unit {
    std::uint64_t size;
    const char* name;
  };
  // Must stay sorted from largest to smallest, because the loop stops at the first unit that the
  // size exceeds.
  static constexpr std::array<Unit, 4> kUnits = {Unit{1'099'511'627'776ULL, " TB"},
                                                 Unit{1'073'741'824ULL, " GB"},
                                                 Unit{1'048'576ULL, " MB"}, Unit{1'024ULL, " KB"}};
  std::string text = groupThousands(std::to_string(bytes)) + "  aka ";
  for (const Unit& unit : kUnits) {
    // The comparison is strict, so a size equal to a unit is given in the next smaller one:
    // exactly 1 GB reads "1024 MB". At 1,024 bytes or fewer no unit matches and the text ends in
    // "?".
    if (bytes > unit.size) {
      const double size = static_cast<double>(bytes) / static_cast<double>(unit.size);
      return text + std::to_string(std::llround(size)) + unit.name;
    }
  }
  return text + "?";
}

}  // namespace tlr::kit
