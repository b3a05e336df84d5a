// Removing the deleted records of the permanent tables all or nothing.
//
// The tables are packed in copies in a folder beside them, with their memo
// files and indexes built afresh and the control record's count of deleting
// operations set to 0. Every file there and the folder are synced; then a
// marker listing the files is written and synced, and only then are the
// files renamed over the tables; the marker goes last. So
//   - a stop before the marker is complete leaves the tables as they were
//     (the next start removes the folder and any marker cut short);
//   - a stop after it leaves the renames to finish, which the next start
//     does before any table is opened.
//
// The marker, "TLRPACK.JNL": one file name a line, then the line "END".
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tlr {

inline constexpr std::string_view kPackFolder = "TLRPACK.NEW";
inline constexpr std::string_view kPackMarker = "TLRPACK.JNL";

// The report of orphaned rows the upgrade writes beside the tables it
// builds, and brings in with them.
inline constexpr std::string_view kOrphansReport = "ORPHANS.TXT";

// Thrown by packAside() when the pack was decided but its files could not
// all be renamed in: the next start finishes it (finishInterruptedPack),
// and until then nothing may use the tables.
class PackLeftToFinish : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One table of the pack: its alias. The permanent tables must be open (the
// tables are flushed and read through their files); they are left open on
// the old files, so the caller closes and opens them again. `started` is
// called once every file the pack would replace has passed
// expectReplaceable(), before anything is set aside, and `progress` after
// each table. Throws std::exception naming the file when the copies cannot
// be made, or when a file they would replace is refused (before `started`):
// the tables are then as they were; PackLeftToFinish when they were made but
// not all renamed in.
void packAside(const std::vector<std::string_view>& aliases, const std::vector<std::string>& names,
               const std::function<void()>& started, const std::function<void()>& progress);

// Whether a change made aside may rename its file over `file` of the data
// folder, checked before anything is set aside: throws std::exception naming
// the file when what stands there is anything but a regular file (over a
// link the rename would put the change beside the file the link leads to,
// and the start refuses to finish such a change), or when the name is spelt
// in more than one letter case. Only the report of orphans, a file the
// upgrade writes by itself, may be a link: the rename takes the link away.
void expectReplaceable(const std::filesystem::path& file);

// The steps every change made aside in a folder beside the tables shares
// (the pack's and the version upgrade's): `files`, each in `folder` under the
// name it is to take in the data folder, are synced with the folder, then
// `marker` lists them and is synced with the data folder. Once it is, the
// change is decided. The marker is made a regular file of its own, never
// written through a link; a listed file that is not a regular file is
// refused. Throws std::exception naming the file that failed.
void writeAsideMarker(const std::filesystem::path& folder, const std::filesystem::path& marker,
                      const std::vector<std::filesystem::path>& files);

// Finishes a change made aside whose marker is complete (renames the listed
// files in, syncs the data folder, runs `whenMovedIn`), or forgets one whose
// marker is missing or cut short; then the marker and the folder go. Nothing
// is done while another open of `guardFile` (empty: none) exists. Throws
// std::exception naming the file when a rename fails (the marker then stays
// for the next start).
//
// The marker and the folder may have come with a data folder from anywhere:
// a marker naming anything but what a change sets aside (a table, memo file
// or index of the data folder, or the upgrade's report, by its bare name in
// any letter case), a link or anything else but a regular file (or a
// real folder) where a file would be renamed or removed, and a name spelt
// in two letter cases where a file would be renamed, refuse the whole
// change. A listed file replaces the one of its name in whatever letter
// case that is spelt, never standing beside it as a second one. It then throws std::exception
// naming the marker (or the folder, when there is no marker) and what it refused, and changes
// nothing.
void finishAside(const std::filesystem::path& folder, const std::filesystem::path& marker,
                 const std::filesystem::path& guardFile,
                 const std::function<void()>& whenMovedIn = {});

// Makes a file's or a folder's contents durable; throws naming it.
void syncPath(const std::filesystem::path& path);

// Finishes or forgets a pack a crash interrupted; call it before the tables
// are opened. Nothing is done while another open of `guardFile` (the control
// table, which every run keeps open) exists: that run may be packing. Throws
// std::exception naming the file when a rename fails (the marker then stays
// for the next start), or when the change is refused (see finishAside).
void finishInterruptedPack(const std::filesystem::path& guardFile);

}  // namespace tlr
