// A fresh folder for a test's files, removed with everything in it at the
// end of the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace journal_test {

// Makes a uniquely named folder under the system's temporary directory on construction and deletes
// it with its contents on destruction; File gives paths inside it, which ReadAll and WriteFile
// take as plain strings.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gcjournal-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the writable buffer of pattern.
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        // With an error_code, remove_all reports a failed removal there instead of throwing from
        // the destructor.
        std::filesystem::remove_all(m_path, error);
    }
    // A copy would delete the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

}  // namespace journal_test
