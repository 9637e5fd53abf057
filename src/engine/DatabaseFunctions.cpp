// The database functions DSUM, DAVERAGE, DCOUNT, DCOUNTA, DGET, DMAX, DMIN,
// DPRODUCT, DSTDEV, DSTDEVP, DVAR and DVARP: (database; field; criteria).
// The database is a range whose first row names its columns; the field is a
// column's name (any case) or its number from 1. The criteria are a range
// whose first row names columns of the database and each row below holds
// criteria (as COUNTIF's) for them: a record matches a row when it meets
// every criterion the row holds (an empty cell holds none), and is counted
// when it matches any row; a header alone matches every record.
#include <cmath>
#include <string>
#include <vector>

#include "Criterion.h"
#include "Functions.h"
#include "NumberLists.h"

namespace uniFonksiyon::detail {

namespace {

// The database's column a header names, counted from its left; -1 for none.
int ColumnNamed(const Call& call, const CellBlock& database, const Value& name) {
    const std::string wanted = ShownText(name, call.separator);
    for (int column = database.Left; column <= database.Right; ++column) {
        if (EqualIgnoringCase(
                ShownText(CellAt(call, database, column, database.Top), call.separator), wanted)) {
            return column - database.Left;
        }
    }
    return -1;
}

int FieldColumn(const Call& call, const CellBlock& database) {
    const Value& field = ValueOf(call, 1);
    if (field.Is(Value::Kind::Number)) {
        const Extended number = std::trunc(field.number);
        if (number < 1 || number > database.Right - database.Left + 1) {
            throw EInvalidArgument(std::string(call.name) + "'s field is not a column of it");
        }
        return static_cast<int>(number) - 1;
    }
    const int column = ColumnNamed(call, database, field);
    if (column < 0) {
        throw EInvalidArgument(std::string(call.name) + "'s field names no column of it");
    }
    return column;
}

// The field's cells of the records that match the criteria, top to bottom.
std::vector<Value> MatchingField(const Call& call) {
    const CellBlock database = BlockOf(call, 0);
    const CellBlock criteria = BlockOf(call, 2);
    const int field = FieldColumn(call, database);
    struct Condition {
        int column;
        Criterion criterion;
    };
    std::vector<std::vector<Condition>> rows;
    for (int row = criteria.Top + 1; row <= criteria.Bottom; ++row) {
        std::vector<Condition> conditions;
        for (int column = criteria.Left; column <= criteria.Right; ++column) {
            const Value criterion = CellAt(call, criteria, column, row);
            if (criterion.Is(Value::Kind::Empty)) {
                continue;
            }
            const int named =
                ColumnNamed(call, database, CellAt(call, criteria, column, criteria.Top));
            if (named < 0) {
                throw EInvalidArgument(std::string(call.name) +
                                       "'s criteria name a column the database lacks");
            }
            conditions.push_back({named, Criterion(criterion, call.separator)});
        }
        rows.push_back(std::move(conditions));
    }
    if (rows.empty()) {
        rows.emplace_back();  // criteria of a header alone match every record
    }
    std::vector<Value> values;
    for (int record = database.Top + 1; record <= database.Bottom; ++record) {
        bool matches = false;
        for (const auto& conditions : rows) {
            bool all = true;
            for (const Condition& condition : conditions) {
                all = all && condition.criterion.Matches(
                                 CellAt(call, database, database.Left + condition.column, record));
            }
            matches = matches || all;
        }
        if (matches) {
            values.push_back(CellAt(call, database, database.Left + field, record));
        }
    }
    return values;
}

std::vector<Extended> MatchingNumbers(const Call& call) {
    std::vector<Extended> numbers;
    for (const Value& value : MatchingField(call)) {
        if (value.Is(Value::Kind::Number)) {
            numbers.push_back(value.number);
        }
    }
    return numbers;
}

enum class Aggregate { Sum, Average, Count, CountA, Max, Min, Product, StDev, StDevP, Var, VarP };

template <Aggregate aggregate>
Value Database(const Call& call) {
    if (aggregate == Aggregate::CountA) {
        long count = 0;
        for (const Value& value : MatchingField(call)) {
            count += value.Is(Value::Kind::Empty) ? 0 : 1;
        }
        return Value::Of(static_cast<Extended>(count));
    }
    const std::vector<Extended> numbers = MatchingNumbers(call);
    // A spread of too few records is out of range here, as the peers have it.
    const bool sample = aggregate == Aggregate::StDev || aggregate == Aggregate::Var;
    const bool spread = sample || aggregate == Aggregate::StDevP || aggregate == Aggregate::VarP;
    if (spread && numbers.size() < (sample ? 2u : 1u)) {
        throw ENumberOutOfRange(std::string(call.name) + " of too few records");
    }
    Extended result = 0;
    switch (aggregate) {
        case Aggregate::Sum:
            for (const Extended number : numbers) {
                result += number;
            }
            break;
        case Aggregate::Average:
            result = Mean(numbers);
            break;
        case Aggregate::Count:
        case Aggregate::CountA:
            result = static_cast<Extended>(numbers.size());
            break;
        case Aggregate::Max:
        case Aggregate::Min:
            for (size_t i = 0; i < numbers.size(); ++i) {
                const bool better =
                    aggregate == Aggregate::Max ? numbers[i] > result : numbers[i] < result;
                result = i == 0 || better ? numbers[i] : result;
            }
            break;
        case Aggregate::Product:
            result = numbers.empty() ? 0 : 1;
            for (const Extended number : numbers) {
                result *= number;
            }
            break;
        case Aggregate::StDev:
        case Aggregate::StDevP:
            result = std::sqrt(Variance(numbers, aggregate == Aggregate::StDev));
            break;
        case Aggregate::Var:
        case Aggregate::VarP:
            result = Variance(numbers, aggregate == Aggregate::Var);
            break;
    }
    if (!std::isfinite(result)) {
        throw ENumberOutOfRange("The result is beyond the numbers' range");
    }
    return Value::Of(result);
}

// DGET: the field of the one matching record.
Value DGet(const Call& call) {
    const std::vector<Value> values = MatchingField(call);
    if (values.empty()) {
        throw EInvalidArgument("DGET finds no record that matches");
    }
    if (values.size() > 1) {
        throw ENumberOutOfRange("DGET finds more than one record that matches");
    }
    return values.front();
}

constexpr Positions kDatabaseAndCriteria = ArgumentsAt({0, 2});

const Function kDatabase[] = {
    {.name = "DSUM",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::Sum>},
    {.name = "DAVERAGE",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::Average>},
    {.name = "DCOUNT",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::Count>},
    {.name = "DCOUNTA",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::CountA>},
    {.name = "DGET", .fewest = 3, .most = 3, .ranges = kDatabaseAndCriteria, .handler = DGet},
    {.name = "DMAX",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::Max>},
    {.name = "DMIN",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::Min>},
    {.name = "DPRODUCT",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::Product>},
    {.name = "DSTDEV",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::StDev>},
    {.name = "DSTDEVP",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::StDevP>},
    {.name = "DVAR",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::Var>},
    {.name = "DVARP",
     .fewest = 3,
     .most = 3,
     .ranges = kDatabaseAndCriteria,
     .handler = Database<Aggregate::VarP>},
};

}  // namespace

FunctionList DatabaseFunctions() {
    return {FunctionCategory::Database, std::begin(kDatabase), std::end(kDatabase)};
}

}  // namespace uniFonksiyon::detail
