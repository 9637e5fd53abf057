// The statistical functions: averages, extremes, spreads and counts of
// numbers and ranges.
#include "Aggregates.h"

namespace uniFonksiyon::detail {

namespace {

// Each row ties a name to its argument limits, the arguments marked in ranges, and a handler.
// Positions in ArgumentsAt count from 0: AVERAGEIF takes at most three arguments, so {0, 2} marks
// the first and third and leaves out the second. Functions that differ only in the statistic share
// the Summarize template, so their arithmetic is changed in Tally, not here. The rows stand in
// alphabetical order, and the fields of a row must follow the order in which Function declares
// them.
constexpr Function kStatistical[] = {
    {.name = "AVERAGE",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::Average>},
    {.name = "AVERAGEIF",
     .fewest = 2,
     .most = 3,
     .ranges = ArgumentsAt({0, 2}),
     .handler = SummarizeIf<Statistic::Average>},
    {.name = "COUNT", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = Count},
    {.name = "COUNTA", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = CountA},
    {.name = "COUNTBLANK",
     .fewest = 1,
     .most = 1,
     .ranges = ArgumentsAt({0}),
     .handler = CountBlank},
    {.name = "COUNTIF", .fewest = 2, .most = 2, .ranges = ArgumentsAt({0}), .handler = CountIf},
    {.name = "MAX",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::Max>},
    {.name = "MEDIAN",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::Median>},
    {.name = "MIN",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::Min>},
    {.name = "STDEV",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::StDev>},
    {.name = "STDEVP",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::StDevP>},
    {.name = "VAR",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::Var>},
    {.name = "VARP",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::VarP>},
};

}  // namespace

FunctionList StatisticalFunctions() {
    // The list points into the constant table above, which lives as long as the program. Taking
    // both ends from the array keeps a new row included without a count to update.
    return {FunctionCategory::Statistical, std::begin(kStatistical), std::end(kStatistical)};
}

}  // namespace uniFonksiyon::detail
