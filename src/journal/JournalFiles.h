// The files of the recovery folder: journals, their base copies, and the
// base file a sheet came from.
//
// A journal named <stem>.gcj may have a copy of its base beside it named
// <stem>.base; while a journal's header is written it is named <stem>.gcj.part.
// A stem is <pid>-<16 hex digits>.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "JournalFormat.h"

namespace journal {

inline constexpr std::string_view kJournalSuffix = ".gcj";
inline constexpr std::string_view kCopySuffix = ".base";
inline constexpr std::string_view kPartSuffix = ".part";

// A stem no other journal has: the pid and 64 random bits.
std::string NewStem(int pid);
// The pid a file's stem starts with; 0 when it starts with none.
int PidOfStem(std::string_view fileName);
// The journals (*.gcj) in folder, as paths sorted by name; none when the
// folder does not exist or cannot be listed.
std::vector<std::string> ListJournals(const std::string& folder);
// Removes the <stem>.gcj.part and <stem>.base files of stems whose pid no longer
// runs and that have no journal. Never throws.
void RemoveLeftovers(const std::string& folder);
// Removes the journal at path and its base copy; a missing file is no error.
// Never throws.
void RemoveJournal(const std::string& journalPath);

// The file at path as it is now; nullopt when it cannot be reached.
std::optional<BaseFile> StatBase(const std::string& path);
enum class BaseState { Unchanged, Changed, Missing };
// Whether the file recorded in base still has its size and modification time.
BaseState CompareBase(const BaseFile& base);
// Copies the base file into copyPath and flushes it to disk, when the file
// is still as recorded (checked before and after the copy); nullopt, and no
// copy left, when it has changed or cannot be read. Throws JournalError when
// the copy cannot be written.
std::optional<BaseCopy> CopyBase(const BaseFile& base, const std::string& copyPath);
// Whether the copy beside journalPath that copy names is whole (size and CRC).
bool CheckBaseCopy(const std::string& journalPath, const BaseCopy& copy);
// The path of the copy that copy names, beside journalPath.
std::string BaseCopyPath(const std::string& journalPath, const BaseCopy& copy);

}  // namespace journal
