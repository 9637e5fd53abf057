// What the journal adds to a committed change: one cell's change appended
// and flushed to disk (budget 5 ms), also with the flush on the writer's
// thread, and a paste over the whole grid, 1499 by 1499 cells, as one change
// (budget 1 s). Each beside its floor in the same run: the change encoded in
// memory alone, and written without the flush.
//
// The journals go to GRIDCALC_BENCH_DIR, or to the current folder: a tmpfs
// would make the flush free and the figures meaningless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "journal/JournalFiles.h"
#include "journal/JournalFormat.h"
#include "journal/JournalWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGrid = 1500;

std::string BenchFolder() {
    const char* folder = std::getenv("GRIDCALC_BENCH_DIR");
    return folder != nullptr ? folder : fs::current_path().string();
}

std::string NewJournalPath() {
    return (fs::path(BenchFolder()) / (journal::NewStem(::getpid()) + ".gcj")).string();
}

journal::JournalHeader Header() {
    journal::JournalHeader header;
    header.columns = kGrid;
    header.rows = kGrid;
    header.startedMs = journal::NowMs();
    return header;
}

// Short numbers, like a pasted sheet of prices, with a fixed seed.
std::vector<std::string> BlockTexts() {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> number(0, 999999);
    std::vector<std::string> texts;
    texts.reserve(size_t{kGrid - 1} * (kGrid - 1));
    for (int i = 0; i < (kGrid - 1) * (kGrid - 1); ++i) {
        texts.push_back(std::to_string(number(random)));
    }
    return texts;
}

template <typename Sink>
void AddBlock(Sink& sink, const std::vector<std::string>& texts) {
    size_t next = 0;
    for (int col = 1; col < kGrid; ++col) {
        for (int row = 1; row < kGrid; ++row) {
            sink.Add(col, row, texts[next++]);
        }
    }
}

void BM_OneCellEncodeOnly(benchmark::State& state) {
    journal::ChangeEncoder encoder(kGrid, kGrid);
    for (auto _ : state) {
        encoder.Clear();
        encoder.Add(3, 7, "1234.5");
        benchmark::DoNotOptimize(encoder.Finish(journal::NowMs()).data());
    }
}
BENCHMARK(BM_OneCellEncodeOnly)->Unit(benchmark::kMicrosecond);

void BM_OneCellWriteNoFlush(benchmark::State& state) {
    const std::string path = NewJournalPath();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    journal::ChangeEncoder encoder(kGrid, kGrid);
    for (auto _ : state) {
        encoder.Clear();
        encoder.Add(3, 7, "1234.5");
        const std::string_view frame = encoder.Finish(journal::NowMs());
        benchmark::DoNotOptimize(::write(fd, frame.data(), frame.size()));
    }
    ::close(fd);
    fs::remove(path);
}
BENCHMARK(BM_OneCellWriteNoFlush)->Unit(benchmark::kMicrosecond);

void BM_OneCellAppendAndFlush(benchmark::State& state) {
    const std::string path = NewJournalPath();
    {
        journal::JournalWriter writer(path, Header());
        for (auto _ : state) {
            writer.Add(3, 7, "1234.5");
            writer.Commit();
        }
    }
    fs::remove(path);
}
BENCHMARK(BM_OneCellAppendAndFlush)->Unit(benchmark::kMicrosecond);

// What the committing thread pays when the writer's own thread flushes.
void BM_OneCellAppendFlushInBackground(benchmark::State& state) {
    const std::string path = NewJournalPath();
    {
        journal::JournalWriter writer(path, Header(), journal::FlushMode::Background);
        for (auto _ : state) {
            writer.Add(3, 7, "1234.5");
            writer.Commit();
        }
        writer.WaitFlushed();
    }
    fs::remove(path);
}
BENCHMARK(BM_OneCellAppendFlushInBackground)->Unit(benchmark::kMicrosecond);

void BM_FullBlockEncodeOnly(benchmark::State& state) {
    const auto texts = BlockTexts();
    journal::ChangeEncoder encoder(kGrid, kGrid);
    for (auto _ : state) {
        encoder.Clear();
        AddBlock(encoder, texts);
        const std::string_view frame = encoder.Finish(journal::NowMs());
        benchmark::DoNotOptimize(frame.data());
        state.counters["MB"] = static_cast<double>(frame.size()) / 1e6;
    }
}
BENCHMARK(BM_FullBlockEncodeOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// A fresh journal for each paste, as after an open; its creation, and with
// FlushMode::Background the wait for the flush, are outside the timing.
void BM_FullBlockAppend(benchmark::State& state, journal::FlushMode mode) {
    const auto texts = BlockTexts();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = NewJournalPath();
        auto writer = std::make_unique<journal::JournalWriter>(path, Header(), mode);
        state.ResumeTiming();
        AddBlock(*writer, texts);
        writer->Commit();
        state.PauseTiming();
        writer->WaitFlushed();
        writer.reset();
        fs::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_FullBlockAppend, AndFlush, journal::FlushMode::OnCommit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FullBlockAppend, FlushInBackground, journal::FlushMode::Background)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
