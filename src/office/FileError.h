// The one failure of reading or writing an office file: its message names the
// file and says what is wrong in a person's words.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace office {

class TFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 2000 -> "2,000".
std::string WithThousands(long long n);

// "<fileName> is damaged: <what>".
[[noreturn]] void ThrowDamaged(std::string_view fileName, std::string_view what);

// "<fileName> is protected by a password; ...".
[[noreturn]] void ThrowPasswordProtected(std::string_view fileName);

}  // namespace office
