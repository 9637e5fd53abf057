// Saving over a file: the new file takes the old one's group where the user
// may give it, and a folder that cannot be written is named in gridcalc's
// own words.
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "app/persistence/WholeFileSave.h"

namespace {

bool WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

bool Save(const QString& path, const std::string& bytes, std::string& error) {
    TWholeFileSave save(path);
    const bool saved = save.Open() && save.Write(bytes) && save.Commit();
    error = save.Error();
    return saved;
}

struct stat Stat(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

TEST(WholeFileSave, KeepsTheOldFilesModeAndGroup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("budget.csv");
    ASSERT_TRUE(WriteFile(path, "old\r\n"));
    // Another group than the process's own, which a save would give the new
    // file: any for root, else one the user belongs to besides.
    gid_t other = ::getgid() == 100 ? 101 : 100;
    if (::getuid() != 0) {
        gid_t groups[64];
        const int count = ::getgroups(64, groups);
        other = ::getgid();
        for (int i = 0; i < count; ++i) {
            if (groups[i] != ::getgid()) {
                other = groups[i];
            }
        }
    }
    if (other == ::getgid() ||
        ::chown(QFile::encodeName(path).constData(), static_cast<uid_t>(-1), other) != 0) {
        GTEST_SKIP() << "no second group to give the file";
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    std::string error;
    ASSERT_TRUE(Save(path, "new\r\n", error)) << error;
    const struct stat saved = Stat(path);
    EXPECT_EQ(saved.st_gid, other);
    EXPECT_EQ(saved.st_mode & 0777, 0640u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new\r\n"));
}

// In a mount namespace of its own, the folder is mounted again read-only:
// the save fails before it writes, naming the cause; the file stays.
TEST(WholeFileSave, OnAReadOnlyFileSystemSaysTheFolderIsReadOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("budget.csv");
    ASSERT_TRUE(WriteFile(path, "old\r\n"));
    const QByteArray folder = QFile::encodeName(dir.path());
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) != 0) {
            ::_exit(77);
        }
        std::string error;
        const bool saved = Save(path, "new\r\n", error);
        const std::string said = saved ? "saved" : error;
        ::_exit(::write(pipe[1], said.data(), said.size()) == static_cast<ssize_t>(said.size())
                    ? 0
                    : 1);
    }
    ::close(pipe[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no mount namespace here";
    }
    EXPECT_EQ(said, "the folder is read-only");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old\r\n"));
}

}  // namespace
