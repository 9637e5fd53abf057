// Formats: a value text drawn by its format, typed texts read into a value
// and a format, and the formats a sheet keeps per run of cells.
#include <gtest/gtest.h>

#include <string>

#include "sheet/CellFormat.h"
#include "sheet/CellFormats.h"
#include "sheet/FileText.h"
#include "sheet/FormatText.h"
#include "sheet/NumberFit.h"
#include "sheet/TypedText.h"

namespace {

// Only the short date is set here. The decimal point, the comma between groups and the rest come
// from the defaults of TNumberForms, so the expected texts below such as 1,234,567.9 also pin
// those defaults.
TNumberForms English() {
    TNumberForms forms;
    forms.ShortDate = "mm/dd/yyyy";
    return forms;
}

// Differs from English in each field the tests depend on: comma and point swap roles, the symbol
// follows the amount, and the short date is day first with a two-digit year. A reader or drawer
// that hard-codes the English forms fails against it.
TNumberForms German() {
    TNumberForms forms;
    forms.DecimalSeparator = ',';
    forms.GroupSeparator = ".";
    forms.CurrencySymbol = "€";
    forms.CurrencyAfter = true;
    forms.ShortDate = "dd.mm.yy";
    return forms;
}

// One row: the value text as a cell stores it, the format to draw it by, and the text expected on
// screen. The rule is printed when the row fails, so it should say what the row is there to prove.
struct DrawCase {
    const char* value;
    TCellFormat format;
    const char* drawn;
    const char* rule;
};

TEST(FormatValue, DrawsTheValueByItsFormat) {
    // Rounding has to work on the decimal digits of the text. As a double, 2.675 lies slightly
    // below 2.675 and would round to 2.67, while the row expects 2.68. Dates are day counts with
    // the time as a fraction of a day: 46371 is 2026-12-15, 46371.5 adds twelve hours, and
    // 0.6041666667 of 24 hours is 14.5 hours, or 14:30:00.
    const DrawCase cases[] = {
        {"7.5", TCellFormat::General(), "7.5", "General draws the value text"},
        {"3+4", TCellFormat::General(), "3+4", "a text draws as it stands"},
        {"'2024-03-05", TCellFormat::General(), "2024-03-05", "the text mark is not drawn"},
        {"7.5", TCellFormat::Number(2), "7.50", "decimals are padded"},
        {"2.675", TCellFormat::Number(2), "2.68", "half away from zero, by the digits"},
        {"-2.675", TCellFormat::Number(2), "-2.68", "negative too"},
        {"-0.001", TCellFormat::Number(2), "0.00", "no minus on a zero"},
        {"9.995", TCellFormat::Number(2), "10.00", "a carry makes a new digit"},
        {"0.0004", TCellFormat::Number(3), "0.000", "below the last decimal"},
        {"0.0005", TCellFormat::Number(3), "0.001", "rounds up into the last decimal"},
        {"1234567.891", TCellFormat::Number(1, true), "1,234,567.9", "thousands"},
        {"123", TCellFormat::Number(0, true), "123", "no group in three digits"},
        {"1.5E20", TCellFormat::Number(0), "150000000000000000000", "an exponent"},
        {"1E-5", TCellFormat::Number(6), "0.000010", "a small exponent"},
        {"0.125", TCellFormat::Percent(1), "12.5%", "percent"},
        {"0.12", TCellFormat::Percent(0), "12%", "whole percent"},
        {"12", TCellFormat::Currency(2, "$", false), "$12.00", "symbol before"},
        {"-1234.5", TCellFormat::Currency(2, "$", false), "-$1,234.50", "minus before it"},
        {"12", TCellFormat::Currency(2, "€", true), "12.00 €", "symbol after"},
        {"46371", TCellFormat::Dated(FormatKind::Date), "2026-12-15", "ISO date"},
        {"46371", TCellFormat::Dated(FormatKind::Date, "mm/dd/yyyy"), "12/15/2026", "short"},
        {"0.6041666667", TCellFormat::Dated(FormatKind::Time), "14:30:00", "time"},
        {"46371.5", TCellFormat::Dated(FormatKind::DateTime), "2026-12-15 12:00:00", "both"},
        {"-5", TCellFormat::Dated(FormatKind::Date), "###", "no date before day 0"},
        {"apple", TCellFormat::Number(2), "apple", "a text ignores a number format"},
        {"12", TCellFormat::Text(), "12", "Text draws the value as it stands"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.value, c.format, English()), c.drawn) << c.rule;
    }
    // The value text itself is written with the locale's decimal comma, so FormatValue must read
    // its input by the same forms it draws with. The euro sign and its place come from the format
    // here, and the separators from the forms.
    EXPECT_EQ(FormatValue("1234,5", TCellFormat::Currency(2, "€", true), German()), "1.234,50 €")
        << "the locale's separators";
}

// One row: the text typed, the format the cell has before typing, and the value and format that
// ReadTyped should return. An empty format means the typing asks for no change of format, which is
// different from asking for General.
struct TypedCase {
    const char* typed;
    TCellFormat current;
    const char* value;
    std::optional<TCellFormat> format;
    const char* rule;
};

TEST(ReadTyped, RecognisesWhatIsTyped) {
    const auto general = TCellFormat::General();
    // Typing into a Text cell must keep the characters. Where the text could be taken for
    // something else, as with 555-1234, 2024-03-05 or 00123, the value gets a leading apostrophe;
    // apple cannot be, and is stored without one.
    const auto text = TCellFormat::Text();
    const auto date = TCellFormat::Dated(FormatKind::Date);
    // The typed decimals go into the format and not into the value: $12.00 gives the value 12 with
    // two decimals, and 12.5 % gives 0.125 with one. A time becomes its share of the day, written
    // to 15 significant digits: 14:30 is 870 of 1440 minutes, 0.604166666666667.
    const TypedCase cases[] = {
        {"12", general, "12", std::nullopt, "a plain number stays"},
        {"=A1*2", general, "=A1*2", std::nullopt, "a formula stays"},
        {"apple", general, "apple", std::nullopt, "a word stays"},
        {"12%", general, "0.12", TCellFormat::Percent(0), "percent"},
        {"12.5 %", general, "0.125", TCellFormat::Percent(1), "percent with decimals"},
        {"$12.00", general, "12", TCellFormat::Currency(2, "$", false), "dollars"},
        {"-$1,234.5", general, "-1234.5", TCellFormat::Currency(1, "$", false), "grouped dollars"},
        {"12.00 €", general, "12", TCellFormat::Currency(2, "€", true), "euros after"},
        {"£3", general, "3", TCellFormat::Currency(0, "£", false), "pounds"},
        {"1,234.50", general, "1234.5", TCellFormat::Number(2, true), "grouped"},
        {"-12,345,678", general, "-12345678", TCellFormat::Number(0, true), "many groups"},
        {"1,23", general, "1,23", std::nullopt, "a wrong group stays text"},
        {"2026-12-15", general, "46371", date, "ISO date"},
        {"2024-3-5", general, "45356", date, "ISO without zeros"},
        {"2023-02-29", general, "2023-02-29", std::nullopt, "no such day: stays"},
        {"12/15/2026", general, "46371", TCellFormat::Dated(FormatKind::Date, "mm/dd/yyyy"),
         "the locale's short date"},
        {"14:30", general, "0.604166666666667", TCellFormat::Dated(FormatKind::Time), "time"},
        {"2026-12-15 12:00", general, "46371.5", TCellFormat::Dated(FormatKind::DateTime),
         "date and time"},
        {"555-1234", general, "555-1234", std::nullopt, "looks like arithmetic, stays as typed"},
        {"555-1234", text, "'555-1234", std::nullopt, "a Text cell marks it a text"},
        {"2024-03-05", text, "'2024-03-05", std::nullopt, "even a date"},
        {"00123", text, "'00123", std::nullopt, "and leading zeros"},
        {"apple", text, "apple", std::nullopt, "a word needs no mark"},
        {"'2024-03-05", general, "'2024-03-05", std::nullopt, "the apostrophe keeps a text"},
        {"7", TCellFormat::Percent(0), "7", std::nullopt, "a number keeps the cell's format"},
    };
    // Value and format are checked separately, so a failing row shows which half went wrong.
    for (const auto& c : cases) {
        const TTypedValue read = ReadTyped(c.typed, c.current, English());
        EXPECT_EQ(read.Value, c.value) << c.rule;
        EXPECT_EQ(read.Format, c.format) << c.rule;
    }
    // The point is a group separator here and the comma starts the decimals. The value comes back
    // as 1234,5 with a comma, the form FormatValue was given for German above, so the two
    // functions agree on how a value is stored.
    const TTypedValue german = ReadTyped("1.234,50 €", TCellFormat::General(), German());
    EXPECT_EQ(german.Value, "1234,5") << "the locale's separators";
    EXPECT_EQ(german.Format, TCellFormat::Currency(2, "€", true));
    EXPECT_EQ(ReadTyped("15.12.26", TCellFormat::General(), German()).Value, "46371")
        << "a two-digit year below 30 is 20yy";
}

// Dates and times as people type them, under locales of each order and
// under one with no short date of digits (C, POSIX).
TEST(ReadTyped, DatesAndTimesUnderEachLocale) {
    TNumberForms c;  // no short date
    TNumberForms british;
    british.ShortDate = "dd/mm/yyyy";
    // Builds the expected date format with the pattern it should be drawn by. The rows compare
    // this pattern too, so a right day count with the wrong pattern still fails.
    const auto date = [](const char* pattern) {
        return TCellFormat::Dated(FormatKind::Date, pattern);
    };
    const auto time = TCellFormat::Dated(FormatKind::Time);
    const auto both = TCellFormat::Dated(FormatKind::DateTime);
    // The forms are held by pointer so that many rows can share one locale. They must point to
    // named objects that live as long as the table, which is why the results of English and German
    // are stored in locals first.
    struct Case {
        const char* typed;
        const TNumberForms* forms;
        const char* value;
        std::optional<TCellFormat> format;
        const char* rule;
    };
    const TNumberForms english = English();
    const TNumberForms german = German();
    // The same typed text means different days: 04/01/2027 is 4 January, 46391, where the locale
    // writes the day first, and 1 April, 46478, where the month comes first, 87 days later. On the
    // twelve-hour clock 12:15am is 15 of 1440 minutes, 0.0104166666666667, and 12:00 PM is 0.5.
    // With a date in front, the 15 significant digits leave fewer for the time, hence
    // 46478.6041666667.
    const Case cases[] = {
        {"2027-01-04", &c, "46391", date(""), "ISO under C"},
        {"2027-01-04", &german, "46391", date(""), "ISO under a day-first locale"},
        {"04/01/2027", &c, "46478", date(""), "C: month/day/year, drawn as ISO"},
        {"4/1/27", &c, "46478", date(""), "C: short fields and a two-digit year"},
        {"04/01/2027", &british, "46391", date("dd/mm/yyyy"), "day/month/year where so written"},
        {"04/01/2027", &english, "46478", date("mm/dd/yyyy"), "month first where so written"},
        {"13/01/2027", &c, "13/01/2027", std::nullopt, "C: no thirteenth month, a text"},
        {"04.01.27", &german, "46391", date("dd.mm.yy"), "the locale's own separator"},
        {"04/01/2027", &german, "04/01/2027", std::nullopt, "another locale's date is a text"},
        {"14:30", &c, "0.604166666666667", time, "a time"},
        {"2:30 PM", &c, "0.604166666666667", time, "the twelve-hour clock"},
        {"12:15am", &c, "0.0104166666666667", time, "midnight's hour"},
        {"12:00 PM", &c, "0.5", time, "noon"},
        {"13:00 PM", &c, "13:00 PM", std::nullopt, "no such hour on the twelve-hour clock"},
        {"04/01/2027 14:30", &c, "46478.6041666667", both, "a short date with a time"},
        {"2027-01-04 2:30 pm", &british, "46391.6041666667", both, "ISO with a clock time"},
    };
    // The cell is General in each row, so a returned format can come only from the typed text and
    // the locale.
    for (const auto& row : cases) {
        const TTypedValue read = ReadTyped(row.typed, TCellFormat::General(), *row.forms);
        EXPECT_EQ(read.Value, row.value) << row.rule;
        EXPECT_EQ(read.Format, row.format) << row.rule;
    }
}

TEST(ReadTyped, ReadBackDrawsTheSame) {
    // What a format draws, typed again, gives the value and the format back.
    const char* drawn[] = {"12%", "$12.00", "12.00 €", "1,234.50", "2026-12-15", "12/15/2026"};
    // These texts must be ones that ReadTyped gives a format for. The assertion ends the test
    // before an empty format would be dereferenced.
    for (const char* text : drawn) {
        const TTypedValue read = ReadTyped(text, TCellFormat::General(), English());
        ASSERT_TRUE(read.Format) << text;
        EXPECT_EQ(FormatValue(read.Value, *read.Format, English()), text);
    }
}

// One row: the value and its format, the room in the cell, and the text expected once it is fitted
// to that room.
struct FitCase {
    const char* value;
    TCellFormat format;
    size_t room;  // characters that fit
    const char* drawn;
    const char* rule;
};

TEST(FitNumber, NeverCutsTheFirstDigits) {
    // Traced for 987654321 in 6 places: 9.9E+08 needs 7, and cutting to one digit rounds 9.87 up
    // to 10, which gives 1E+09. For 0.000123456, 7 places hold 0.00012, but 5 places would leave
    // 0.000, so 1E-04 is drawn, and 4 places give the hash marks. With a currency format the
    // digits are not reduced: $1,234.00 needs 9 places and becomes ### in 6.
    const FitCase cases[] = {
        {"123456789012", TCellFormat::General(), 12, "123456789012", "it fits"},
        {"123456789012", TCellFormat::General(), 8, "1.23E+11", "scientific, rounded"},
        {"987654321", TCellFormat::General(), 6, "1E+09", "rounding carries"},
        {"3.14159265", TCellFormat::General(), 4, "3.14", "decimals dropped, rounded"},
        {"2.5", TCellFormat::General(), 1, "3", "to a whole number"},
        {"-1234.5678", TCellFormat::General(), 7, "-1234.6", "negative"},
        {"0.000123456", TCellFormat::General(), 7, "0.00012", "small, fixed"},
        {"0.000123456", TCellFormat::General(), 5, "1E-04", "rounded to nothing: scientific"},
        {"0.000123456", TCellFormat::General(), 4, "###", "no room for that"},
        {"1.5E-20", TCellFormat::General(), 7, "1.5E-20", "an exponent as it is"},
        {"1.25E-20", TCellFormat::General(), 7, "1.3E-20", "an exponent rounded"},
        {"12345", TCellFormat::General(), 3, "###", "nothing fits"},
        {"1234", TCellFormat::Currency(2, "$", false), 6, "###", "a format's digits stay"},
    };
    for (const auto& c : cases) {
        // FitNumber is given both the value and its drawn text. The drawn text comes back
        // unchanged when it fits; a shorter one has to be rounded from the value. The callback
        // decides what fits, here by counting chars, which equals characters as these texts are
        // plain ASCII.
        const std::string drawn = FormatValue(c.value, c.format, English());
        EXPECT_EQ(FitNumber(c.value, drawn, c.format, English(),
                            [&](std::string_view text) { return text.size() <= c.room; }),
                  c.drawn)
            << c.rule;
    }
}

// One row: the text a cell stores, its format, and the text that should go into the file.
struct FileCase {
    const char* stored;
    TCellFormat format;
    const char* kept;
    const char* rule;
};

TEST(FileText, KeepsTheShownTextWhereItReadsBackTheSame) {
    // The shown text is kept only if reading it gives the stored value again. 7.50 reads as 7.5,
    // so it may be written, but 7.456 would be shown as 7.46 and lose digits, so the stored text
    // is written. In the same way 46371.5 shown as a date would come back as 46371, without its
    // half day.
    const FileCase cases[] = {
        {"7.5", TCellFormat::Number(2), "7.50", "padded decimals read back the same"},
        {"7.456", TCellFormat::Number(2), "7.456", "rounded would change the value"},
        {"0.12", TCellFormat::Percent(0), "12%", "percent"},
        {"1234.5", TCellFormat::Currency(2, "$", false), "$1,234.50", "currency"},
        {"46371", TCellFormat::Dated(FormatKind::Date), "2026-12-15", "ISO date"},
        {"46371", TCellFormat::Dated(FormatKind::Date, "mm/dd/yyyy"), "12/15/2026", "short"},
        {"46371.5", TCellFormat::Dated(FormatKind::Date), "46371.5", "a time the date hides"},
        {"=A1", TCellFormat::Number(2), "=A1", "a formula as written"},
        {"apple", TCellFormat::Number(2), "apple", "a text"},
        {"12", TCellFormat::Text(), "12", "Text has no shown form of its own"},
        {"7.5", TCellFormat::General(), "7.5", "no format"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileText(c.stored, c.format, English()), c.kept) << c.rule;
    }
}

TEST(CellFormats, KeepsRunsPerColumn) {
    TCellFormats formats;
    EXPECT_TRUE(formats.Empty());
    const auto money = TCellFormat::Currency(2, "$", false);
    // Blocks are given as first column, first row, last column, last row. The second Set cuts the
    // run in column 2 into three: rows 1 to 9 money, 10 to 12 percent, 13 to 1499 money. The
    // checks at rows 9, 11 and 13 look at each piece.
    formats.Set({2, 1, 2, 1499}, money);
    formats.Set({2, 10, 3, 12}, TCellFormat::Percent(0));
    EXPECT_EQ(formats.SetFormat(2, 9), money);
    EXPECT_EQ(formats.SetFormat(2, 11), TCellFormat::Percent(0));
    EXPECT_EQ(formats.SetFormat(2, 13), money) << "the run goes on after the cut";
    EXPECT_EQ(formats.SetFormat(3, 9), TCellFormat::General());
    // Setting the middle rows back to money must merge the three pieces into one run again.
    // Otherwise Spans would return column 2 in parts.
    formats.Set({2, 10, 3, 12}, money);
    const std::vector<TFormatSpan> spans = formats.Spans({2, 1, 3, 1499});
    // Spans go column by column from the top down and cover the whole block asked for: rows with
    // no set format are reported as General spans, not left out.
    const std::vector<TFormatSpan> expected = {{2, 1, 1499, money},
                                               {3, 1, 9, TCellFormat::General()},
                                               {3, 10, 12, money},
                                               {3, 13, 1499, TCellFormat::General()}};
    EXPECT_EQ(spans, expected) << "the cut run joined again";
    formats.Set({2, 1, 3, 1499}, TCellFormat::General());
    EXPECT_TRUE(formats.Empty()) << "General takes every run away";
}

TEST(CellFormats, ResultFormatYieldsToASetOne) {
    TCellFormats formats;
    const auto date = TCellFormat::Dated(FormatKind::Date);
    // A result format is kept apart from the one set for the cell. Shown gives the set format if
    // there is one, and the result format otherwise.
    formats.SetResultFormat(4, 4, date);
    EXPECT_EQ(formats.Shown(4, 4), date);
    formats.Set({4, 4, 4, 4}, TCellFormat::Number(1));
    EXPECT_EQ(formats.Shown(4, 4), TCellFormat::Number(1));
    // Both formats are put back to General before Empty is checked, so neither is left behind.
    formats.SetResultFormat(4, 4, TCellFormat::General());
    formats.Set({4, 4, 4, 4}, TCellFormat::General());
    EXPECT_TRUE(formats.Empty());
}

TEST(CellFormat, CodeRoundTrip) {
    // The date pattern holds semicolons, the same character that separates the fields of a code,
    // so writing and reading must keep them apart. Fifteen decimals is the largest count accepted,
    // as the check on 16 below shows.
    const TCellFormat formats[] = {TCellFormat::General(),
                                   TCellFormat::Number(15, true),
                                   TCellFormat::Percent(1),
                                   TCellFormat::Currency(2, "€", true),
                                   TCellFormat::Dated(FormatKind::Date, "dd;mm;yy"),
                                   TCellFormat::Dated(FormatKind::DateTime),
                                   TCellFormat::Text()};
    for (const auto& format : formats) {
        EXPECT_EQ(FormatFromCode(FormatCode(format)), format) << FormatCode(format);
    }
    EXPECT_EQ(FormatFromCode("Bogus;2"), std::nullopt);
    EXPECT_EQ(FormatFromCode("Number;16"), std::nullopt) << "at most 15 decimals";
    // A kind whose code is its name alone reads as that kind alone, so what
    // it reads is written back as it was read (found by the looks' fuzzer).
    for (const std::string_view code : {"Text;8;F=00hlc", "General;3;,;$;after;0.00"}) {
        // The extra fields must be dropped on reading, not refused and not kept. If a Text format
        // kept them, its code would be written without them and the second reading would differ
        // from the first.
        const std::optional<TCellFormat> read = FormatFromCode(code);
        ASSERT_TRUE(read.has_value()) << code;
        EXPECT_EQ(FormatFromCode(FormatCode(*read)), read) << code;
    }
}

}  // namespace
