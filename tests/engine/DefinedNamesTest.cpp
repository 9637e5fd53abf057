// Names a workbook defines, as formulas read them: a name stands for its
// range, cell or value in any case, a sheet's own name before the book's,
// and a word that names nothing is #NAME?.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "SheetFixture.h"
#include "engine/uniFonksiyon.h"

namespace {

using uniFonksiyon::CellBlock;

// Two sheets, Sheet1 and Rates, and names kept by (sheet or -1, name in
// capitals).
class NamedBook : public uniFonksiyon::CellBook {
public:
    // Both sheets fill B2, with 10 and 0.25, so a reference resolved on the wrong sheet changes a
    // result instead of passing unnoticed.
    NamedBook() {
        sheets_[0].Set("A1", "1");
        sheets_[0].Set("A2", "2");
        sheets_[0].Set("A3", "3");
        sheets_[0].Set("B2", "10");
        sheets_[1].Set("B2", "0.25");
        sheets_[1].Set("B3", "4");
    }
    int SheetCount() const override { return 2; }
    // The index goes into the array unchecked: it must be 0 or 1, in step with SheetCount.
    const uniFonksiyon::CellGrid& Sheet(int index) const override {
        return sheets_[static_cast<size_t>(index)];
    }
    std::string_view SheetName(int index) const override { return index == 0 ? "Sheet1" : "Rates"; }
    bool HasDefinedNames() const override { return !names_.empty(); }
    // Capitalises the name as Define does, so the two meet in any case, and gives nullptr when
    // neither scope holds it. The pointer leads into the map's own string: other insertions leave
    // it valid, but defining the same name and scope again rewrites the text behind it.
    const std::string* DefinedName(std::string_view name, int sheet) const override {
        std::string upper(name);
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // The order gives a sheet's own name its precedence. Local on sheet 1 is found at once as
        // 100; on sheet 0 the first key misses and the book's 1 answers.
        for (int scope : {sheet, -1}) {
            const auto found = names_.find({scope, upper});
            if (found != names_.end()) {
                return &found->second;
            }
        }
        return nullptr;
    }
    // Scope -1 is the whole book. The definition is kept as written, without a leading '=', and a
    // second one for the same name and scope replaces the first.
    void Define(std::string name, std::string definition, int scope = -1) {
        for (char& c : name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        names_[{scope, name}] = std::move(definition);
    }

private:
    gridcalc_test::Sheet sheets_[2];
    std::map<std::pair<int, std::string>, std::string> names_;
};

class DefinedNames : public ::testing::Test {
protected:
    // Twice reads Rate, so its value, 2*0.25 = 0.5, needs a definition resolved inside another.
    // Local stands in both scopes to show which one wins.
    DefinedNames() {
        book.Define("Prices", "Sheet1!$A$1:$A$3");
        book.Define("Rate", "Rates!$B$2");
        book.Define("Tax.Rate", "0.2");
        book.Define("Twice", "2*Rate");
        book.Define("Local", "100", 1);
        book.Define("Local", "1");
    }
    // Works the formula out as if it stood in E5, a cell no row or definition reads, so the check
    // for a formula reading its own cell stays out of the way.
    std::string Evaluate(const std::string& formula, int sheet = 0) const {
        return uniFonksiyon::EvaluateFormula(formula, book, sheet, '.', {5, 5});
    }
    NamedBook book;
};

struct ValueCase {
    const char* formula;
    int sheet;
    const char* value;
    const char* rule;
};

// The expected values follow from the constructors: Rate*B2 is 0.25*10 = 2.5, and SUM(prices;Rate)
// is 1+2+3+0.25 = 6.25.
TEST_F(DefinedNames, StandForWhatTheyDefine) {
    const ValueCase cases[] = {
        {"=SUM(Prices)", 0, "6", "a range a call takes whole"},
        {"=Rate*B2", 0, "2.5", "a cell on another sheet in arithmetic"},
        {"=rate*b2", 0, "2.5", "a name in any case"},
        {"=SUM(prices;Rate)", 0, "6.25", "two names in one call"},
        {"=Tax.Rate*100", 0, "20", "a constant with a point in its name"},
        {"=Twice+1", 0, "1.5", "a definition through another name, grouped"},
        {"=10-Twice", 0, "9.5", "a definition's value grouped against what stands before"},
        {"=Local", 0, "1", "the book's name on a sheet that defines none"},
        {"=Local", 1, "100", "the sheet's own name before the book's"},
        {"=COUNT(Prices)&\" prices\"", 0, "3 prices", "a name beside &"},
        {"=\"Rate\"", 0, "Rate", "a text literal names nothing"},
        {"=INDEX(Prices;2)", 0, "2", "a lookup through a name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Evaluate(c.formula, c.sheet), c.value) << c.rule << ": " << c.formula;
    }
}

TEST_F(DefinedNames, AFormulasBlocksIncludeTheNamesRanges) {
    const std::vector<CellBlock> blocks =
        uniFonksiyon::FormulaBlocks("=SUM(Prices)+Rate+B2", book, 0);
    // A block is first column, first row, last column, last row and sheet, so A1:A3 is 1, 1, 1, 3,
    // 0. The vectors compare in order: blocks come as the formula mentions them, and the two B2
    // cells differ only in their sheet.
    const std::vector<CellBlock> expected{{1, 1, 1, 3, 0}, {2, 2, 2, 2, 1}, {2, 2, 2, 2, 0}};
    EXPECT_EQ(blocks, expected) << "a change to a named cell reaches the formula";
}

struct ErrorCase {
    const char* formula;
    const char* marker;
    const char* message;
    const char* rule;
};

TEST_F(DefinedNames, UnknownWordsFail) {
    // Defined here and not in the fixture; each test gets a fresh book, so the circle stays within
    // this one.
    book.Define("Loop", "Loop+1");
    const ErrorCase cases[] = {
        {"=SUM(Costs)", "#NAME?", "Unknown name: Costs", "an unknown name in a call"},
        {"=Rates*2", "#NAME?", "Unknown name: Rates", "a sheet's name is no defined name"},
        {"=ZZZZ1+1", "#REF!", "Invalid cell reference: ZZZZ1",
         "a cell's shape past the last column"},
        {"=Tax_2024", "#NAME?", "Unknown name: Tax_2024", "no cell's shape"},
        {"=A0+1", "#REF!", "Invalid cell reference: A0", "a cell's shape stays a reference"},
        {"=Loop", "#VALUE!", "The name 'Loop' is defined through itself", "a circle"},
        {"=Prices(1)", "#NAME?", "Unknown function: Prices", "a name is no function"},
    };
    for (const auto& c : cases) {
        try {
            Evaluate(c.formula);
            ADD_FAILURE() << c.rule << ": no error for " << c.formula;
        } catch (const uniFonksiyon::FormulaError& error) {
            EXPECT_STREQ(error.Marker(), c.marker) << c.rule << ": " << c.formula;
            EXPECT_EQ(std::string(error.what()), c.message) << c.rule << ": " << c.formula;
        }
    }
}

TEST(DefinedNameRules, RefuseWhatCouldBeReadAsSomethingElse) {
    // The table keeps only a pointer to these characters, so the string must outlive it.
    const std::string tooLong(256, 'a');
    const struct {
        const char* name;
        bool refused;
        const char* rule;
    } cases[] = {
        {"Prices", false, "letters"},
        {"Tax_2024.Q1", false, "digits, '_' and '.' after the first"},
        {"_total", false, "'_' first"},
        {"Größe", false, "letters beyond ASCII"},
        {"", true, "empty"},
        {"2024", true, "a digit first"},
        {"My rate", true, "a blank"},
        {"Rate-2", true, "an operator"},
        {"A1", true, "a cell"},
        {"xfd1048576", true, "the last cell, any case"},
        {"XFE1", false, "past the last column"},
        {"A1048577", false, "past the last row"},
        {"R1C1", true, "a cell counted by numbers"},
        {"r", true, "a row"},
        {"C", true, "a column"},
        {"TRUE", true, "a truth value"},
        {tooLong.c_str(), true, "too long"},
    };
    for (const auto& c : cases) {
        // DefinedNameRefusal answers with the reason, and an empty answer means the name is
        // accepted. XFE1 and A1048577 pass because each lies one step past the last cell,
        // XFD1048576, and so can't be read as a cell.
        EXPECT_EQ(!uniFonksiyon::DefinedNameRefusal(c.name).empty(), c.refused)
            << c.rule << ": " << c.name;
    }
    EXPECT_EQ(uniFonksiyon::DefinedNameRefusal("My rate"),
              "'My rate' holds ' ': a name holds only letters, digits, '_' and '.'");
}

}  // namespace
