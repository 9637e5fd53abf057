/*
 * Counts the dates a formula names, first among the kinds of the functions it calls, then among
 * the single cells it refers to, and gives a date format only when the count ends at exactly one.
 */
#include "ResultFormat.h"

TCellFormat ResultFormat(std::string_view formula, const uniFonksiyon::CellGrid& grid,
                         const TCellFormats& formats, char decimalSeparator) {
    int dates = 0;
    TCellFormat date = TCellFormat::Dated(FormatKind::Date);
    for (const uniFonksiyon::ResultKind kind :
         uniFonksiyon::CalledResultKinds(formula, decimalSeparator)) {
        switch (kind) {
            case uniFonksiyon::ResultKind::Number:
                // One call of this kind settles the answer whatever was counted before it:
                // YEAR(TODAY()) is General.
                return TCellFormat::General();
            case uniFonksiyon::ResultKind::Date:
                ++dates;
                break;
            case uniFonksiyon::ResultKind::DateTime:
                ++dates;
                date = TCellFormat::Dated(FormatKind::DateTime);
                break;
            case uniFonksiyon::ResultKind::Time:
                ++dates;
                date = TCellFormat::Dated(FormatKind::Time);
                break;
            case uniFonksiyon::ResultKind::AsOperands:
                break;
        }
    }
    // Without a date or time format anywhere, no cell read gives one, and
    // the formula's references need not be found.
    if (!formats.MayHoldDatesOrTimes()) {
        return dates == 1 ? date : TCellFormat::General();
    }
    for (const uniFonksiyon::CellBlock& block :
         uniFonksiyon::FormulaBlocks(formula, grid, decimalSeparator)) {
        // A range such as A1:A9 adds nothing to the count, even when its cells are dates.
        if (block.Left != block.Right || block.Top != block.Bottom) {
            continue;
        }
        const TCellFormat& format = formats.Shown(block.Left, block.Top);
        if (format.IsDateOrTime()) {
            ++dates;
            date = format;
        }
    }
    // With A1 and B1 drawn as dates, =A1+7 counts 1 and takes A1's format; =B1-A1 counts 2 and is
    // General.
    return dates == 1 ? date : TCellFormat::General();
}
