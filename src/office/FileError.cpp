/*
 * Puts the failures of opening an office file into words and throws them as TFileError, with
 * column and row limits spelled through WithThousands.
 */
#include "FileError.h"

namespace office {

std::string WithThousands(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right, so a comma put in leaves the positions still to come unchanged:
    // 1234567 takes one at 4, then at 1, while 100 starts at 0 and takes none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return n < 0 ? "-" + digits : digits;
}

void ThrowDamaged(std::string_view fileName, std::string_view what) {
    throw TFileError(std::string(fileName) + " is damaged: " + std::string(what));
}

void ThrowPasswordProtected(std::string_view fileName) {
    throw TFileError(std::string(fileName) +
                     " is protected by a password; gridcalc cannot open encrypted files "
                     "(save it without a password first)");
}

}  // namespace office

#include "SheetReading.h"

namespace office {

void ThrowTooLarge(const TReadOptions& options, long long columns, long long rows) {
    // Only the columns are checked; otherwise the rows are reported as too many, so call this once
    // a limit is exceeded.
    if (columns > options.MaxColumns) {
        throw TFileError(options.FileName + " has " + WithThousands(columns) +
                         " columns; gridcalc holds " + WithThousands(options.MaxColumns));
    }
    throw TFileError(options.FileName + " has " + WithThousands(rows) + " rows; gridcalc holds " +
                     WithThousands(options.MaxRows));
}

void ThrowNoSheet(const TReadOptions& options, std::size_t sheets) {
    // options.Sheet counts from 0, the message from 1.
    throw TFileError(options.FileName + " has no sheet " + std::to_string(options.Sheet + 1) +
                     ": it holds " + std::to_string(sheets));
}

}  // namespace office
