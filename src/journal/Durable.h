// Writing bytes so that they survive a crash or a power cut: whole writes,
// then a flush to the disk. For the journal's own files.
#pragma once

#include <string>
#include <string_view>

namespace journal {

// Writes all of bytes to fd, resuming after signals and short writes; false,
// with errno set, on failure.
bool WriteAll(int fd, std::string_view bytes);
// fdatasync(fd), resumed after signals; false, with errno set, on failure.
bool SyncData(int fd);
// Flushes the folder holding path, so that a file created or renamed there
// survives a power cut; false, with errno set, on failure.
bool SyncFolderOf(const std::string& path);
// "<what>: <errno in words>." for a JournalError (see ErrorInWords).
std::string ErrnoMessage(const std::string& what);

}  // namespace journal
