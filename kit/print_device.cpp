#include "kit/print_device.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "kit/dos_error.h"
#include "kit/page_settings.h"
#include "platform/print/print_kit.h"
#include "platform/term/cp437.h"

namespace tlr::kit {
namespace {

// The pitch on whose grid a text of a kit font size is placed; 0 for a size
// outside the table.
int pitchOfSize(int size) {
  switch (size) {
    case 7:
      return 17;
    case 10:
      return 12;
    case 12:
      return 10;
    case 20:
      return 6;
    case 24:
      return 5;
    default:
      return 0;
  }
}

}  // namespace

PrintDevice::~PrintDevice() {
  close();
}

bool PrintDevice::open(const std::filesystem::path& file) {
  close();
  errno = 0;
  file_ = std::fopen(file.c_str(), "wb");
  recordFileResult(file_ == nullptr ? (errno != 0 ? errno : EIO) : 0);
  if (file_ == nullptr) return false;
  fileName_ = file;
  row_ = 0;
  column_ = 0;
  line_.clear();
  lineStarted_ = false;
  writeError_ = 0;
  return true;
}

bool PrintDevice::close() {
  if (file_ == nullptr) return true;
  if (lineStarted_) endLine();
  // Written bytes may wait in the stream's buffer: a full disk shows only
  // when they are flushed.
  errno = 0;
  if (std::fflush(file_) != 0 && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
  errno = 0;
  if (std::fclose(file_) != 0 && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
  file_ = nullptr;
  on_ = false;
  if (writeError_ == 0) return true;
  recordFileResult(writeError_);
  return false;
}

void PrintDevice::setPosition(int row, int column) {
  row_ = row;
  column_ = std::max(column, 0);
}

void PrintDevice::say(int row, int column, std::string_view text) {
  const int start = std::max(column, 0);
  if (file_ != nullptr && on_) {
    moveToRow(row);
    if (line_.size() < static_cast<std::size_t>(start) + text.size()) {
      line_.resize(static_cast<std::size_t>(start) + text.size(), ' ');
    }
    // Blanks up to the column come from padding the line; a column left of
    // the last text overwrites its cells. A control character (a line feed
    // kept in a stored name) is written as a blank, so that no text can
    // break the file's lines or pages.
    line_.replace(static_cast<std::size_t>(start), text.size(), text);
    const std::size_t end = static_cast<std::size_t>(start) + text.size();
    for (std::size_t i = static_cast<std::size_t>(start); i < end; ++i) {
      if (static_cast<unsigned char>(line_[i]) < 0x20) line_[i] = ' ';
    }
    lineStarted_ = true;
  }
  row_ = row;
  column_ = start + static_cast<int>(text.size());
}

void PrintDevice::moveToRow(int row) {
  if (row < row_) {
    // Back to an earlier row: the rest goes on a new page.
    if (lineStarted_) endLine();
    writeBytes("\f");
    row_ = 0;
    column_ = 0;
  }
  while (row_ < row) {
    endLine();
    ++row_;
    column_ = 0;
  }
}

void PrintDevice::endLine() {
  // The line is kept in screen text, one byte a column; the file is text
  // for people to read on this system, so it gets the characters the screen
  // shows for them (letters, box and block characters) in UTF-8.
  writeBytes(term::cp437ToUtf8(line_));
  writeBytes("\n");
  line_.clear();
  lineStarted_ = false;
}

void PrintDevice::writeBytes(std::string_view bytes) {
  if (file_ == nullptr || bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() && writeError_ == 0) {
    writeError_ = errno != 0 ? errno : EIO;
  }
}

PrintDevice& printDevice() {
  static PrintDevice device;
  return device;
}

int ppRow(std::optional<int> row) {
  PrintDevice& device = printDevice();
  const int kept = device.row();
  if (row) device.setPosition(*row, device.column());
  return kept;
}

int ppCol(std::optional<int> column) {
  PrintDevice& device = printDevice();
  const int kept = device.column();
  if (column) device.setPosition(device.row(), *column);
  return kept;
}

void printPS(int row, std::optional<int> column, std::string_view text,
             const PrintSettings& settings) {
  kit::PageSettings& page = kit::aPageSet();
  const bool throughKit = kit::printingThroughKit();
  const int length = static_cast<int>(text.size());

  // A size is drawn on the grid of its pitch; the pitch goes back afterwards.
  int pitchBefore = 0;
  std::optional<int> size = settings.size;
  if (throughKit && size) {
    const int pitch = pitchOfSize(*size);
    if (pitch != 0) {
      pitchBefore = kit::setCPI(pitch);
    } else {
      size.reset();
      kit::plainAlert(
          "CODING ERROR: Invalid Font Size passed to PrintPS();Acceptable values are 7, 10, 12, "
          "20 and 24;You have sent " +
          std::to_string(*settings.size));
    }
  }

  int at = column ? *column : ppCol();
  std::optional<int> justify = settings.justify;
  if (justify) {
    switch (*settings.justify) {
      case print::kJustifyCentre:
        at = throughKit ? page.columns / 2 : (page.columns - length) / 2;
        break;
      case print::kJustifyRight:
        at = throughKit ? page.columns - page.margin : page.columns - length;
        break;
      case print::kJustifyLeft:
        break;
      default:
        kit::plainAlert(
            "CODING ERROR: Invalid APS_JUSTIFY value passed to PrintPS();Acceptable values are "
            "APS_CENTER / RIGHT / LEFT;You have sent " +
            std::to_string(*settings.justify));
        justify.reset();
        break;
    }
  }
  at = std::max(at, 0);

  if (throughKit) {
    print::TextSettings kitSettings;
    kitSettings.justify = justify;
    kitSettings.font = settings.font;
    kitSettings.size = size;
    kitSettings.style = settings.style;
    kitSettings.foreground = settings.foreground;
    // As in the file, a control character is drawn as a blank.
    std::string shown(text);
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    kit::printKit().psTextOut(row, at, shown, kitSettings);
    printDevice().setPosition(row, at + length);
  } else {
    printDevice().say(row, at, text);
  }

  if (pitchBefore != 0) kit::setCPI(pitchBefore);
}

}  // namespace tlr::kit
