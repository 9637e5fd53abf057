// A conversion's save failing at each of its disk calls in turn, for each
// format: the file the output folder already held stays as it was, one line
// names it and says why, and the status is 1; once no call fails, the new
// file is whole. The calls are the C library's under QSaveFile, failed by
// the tests' SystemCallFaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "app/convert/Conversion.h"
#include "faults/SystemCallFaults.h"

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct FaultRow {
    const char* format;
    const char* newStart;  // how the whole new file begins
};

class ConversionFaults : public testing::TestWithParam<FaultRow> {};

TEST_P(ConversionFaults, EveryFailedCallLeavesTheOldFileAndSaysSo) {
    const FaultRow row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("sums.csv");
    WriteBytes(source, "a,b\n1,=A2*2\n3,=SUM(A2:A3)\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const QString outDir = dir.filePath("out");
    const QString target = outDir + "/sums." + row.format;
    const QByteArray old = "the old file";
    CommandLine::TConversion conversion;
    conversion.Format = row.format;
    conversion.OutDir = outDir;
    conversion.Files = {source};
    const std::string words =
        "gridcalc: sums." + std::string(row.format) + " cannot be saved: the disk is full\n";

    uint64_t at = 1;
    for (bool struck = true; struck; ++at) {
        ASSERT_LT(at, 1000u) << "the save never ran to its end";
        WriteBytes(target, old);
        int status = -1;
        std::vector<faults::DiskCall> calls;
        testing::internal::CaptureStderr();
        {
            faults::SystemCallFaults faults(outDir.toStdString(),
                                            {at, {}, ENOSPC, faults::FaultAction::Fail, false});
            status = ConvertFiles(conversion);
            struck = faults.Struck();
            calls = faults.Log();
        }
        const std::string printed = testing::internal::GetCapturedStderr();
        const std::string where =
            struck ? "call " + std::to_string(at) + ", a " + faults::CallName(calls[at - 1])
                   : std::string("no fault");
        EXPECT_EQ(QDir(outDir).entryList(QDir::Files), QStringList{"sums." + QString(row.format)})
            << where;
        const QByteArray bytes = ReadBytes(target);
        if (status == 0) {
            // A call may fail unheeded only once the new file is on the disk.
            const auto struckCall = calls.begin() + static_cast<std::ptrdiff_t>(at - 1);
            EXPECT_TRUE(!struck ||
                        std::find(calls.begin(), struckCall, faults::DiskCall::Sync) != struckCall)
                << where << ": the conversion said it succeeded";
            EXPECT_EQ(printed, "") << where;
            EXPECT_TRUE(bytes.startsWith(row.newStart)) << where << ": the new file is not whole";
            continue;
        }
        EXPECT_EQ(status, 1) << where;
        EXPECT_EQ(bytes, old) << where << ": the old file changed";
        EXPECT_EQ(printed, words) << where;
    }
    EXPECT_GT(at, 3u) << "no call of the save failed";
}

INSTANTIATE_TEST_SUITE_P(Formats, ConversionFaults,
                         testing::Values(FaultRow{"csv", "a,b\r\n1,2\r\n3,4\r\n"},
                                         FaultRow{"xlsx", "PK"}, FaultRow{"ods", "PK"},
                                         FaultRow{"pdf", "%PDF-"}),
                         [](const testing::TestParamInfo<FaultRow>& info) {
                             return std::string(info.param.format);
                         });

}  // namespace

int main(int argc, char* argv[]) {
    // The PDF's pages need fonts, as the conversion's own start gives them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
