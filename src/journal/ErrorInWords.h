// Why a file could not be written or read, said as a person would say it.
#pragma once

#include <string>

namespace journal {

// A short lower-case phrase for the errno value error: "the disk is full"
// for ENOSPC; the system's own text for an error with no phrase of its own.
std::string ErrorInWords(int error);

}  // namespace journal
