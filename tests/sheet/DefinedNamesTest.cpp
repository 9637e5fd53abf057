// The workbook's table of names: its rules, its scopes, and definitions
// that follow moved lines and renamed or deleted sheets.
#include <gtest/gtest.h>

#include <string>

#include "LabelledSheet.h"
#include "sheet/DefinedNames.h"

namespace {

// Sheet1 and Rates, ten lines each.
class TwoSheets : public uniFonksiyon::CellBook {
public:
    int SheetCount() const override { return 2; }
    // Index 0 is Sheet1 and any other is Rates. SheetName has to pair them in the same way,
    // because definitions find a sheet by name and line changes by index.
    const uniFonksiyon::CellGrid& Sheet(int index) const override {
        return index == 0 ? first : rates;
    }
    std::string_view SheetName(int index) const override { return index == 0 ? "Sheet1" : "Rates"; }

private:
    // Sheet() gives these out by reference, so a book must outlive whatever reads its sheets.
    TSheet first = LabelledSheet(10);
    TSheet rates = LabelledSheet(10);
};

// A name is given as name, definition, sheet; an empty sheet means the whole workbook. Define
// returns the reason for a refusal, empty when the name was taken in. Rate is defined twice on
// purpose, for the workbook and for Rates, so that the tests can tell which one is found.
TDefinedNames Sample() {
    TDefinedNames names;
    EXPECT_EQ(names.Define({"Prices", "Sheet1!$B$2:$B$5", ""}), "");
    EXPECT_EQ(names.Define({"Rate", "Rates!$B$2", ""}), "");
    EXPECT_EQ(names.Define({"Rate", "0.5", "Rates"}), "");
    EXPECT_EQ(names.Define({"Vat", "0.2", ""}), "");
    return names;
}

// The names' definitions in order, each as name@sheet=definition.
std::string Listed(const TDefinedNames& names) {
    std::string listed;
    for (const TDefinedName& name : names.All()) {
        // A name of the workbook has nothing after the @, as in Vat@=0.2, while the one of a sheet
        // reads Rate@Rates=0.5.
        listed +=
            (listed.empty() ? "" : " ") + name.Name + "@" + name.Sheet + "=" + name.Definition;
    }
    return listed;
}

// Names clash only within one scope: "rate" for Sheet1 is accepted beside the two Rates there are.
// Refusal only answers the question, so all cases can share one table.
TEST(DefinedNames, RefuseWithAReason) {
    const TDefinedNames names = Sample();
    const struct {
        TDefinedName named;
        const char* refusal;
        const char* rule;
    } cases[] = {
        {{"Total", "Sheet1!$C$9", ""}, "", "a new name"},
        {{"rate", "1", "Sheet1"}, "", "a name of the workbook again, for one sheet"},
        {{"PRICES", "1", ""},
         "'Prices' is a name of the workbook already (names are the same in any case)",
         "taken in another case"},
        {{"Rate", "1", "rates"},
         "'Rate' is a name of the sheet 'rates' already (names are the same in any case)",
         "taken on its sheet, the sheet in any case"},
        {{"B2", "1", ""},
         "'B2' is a cell's name or a truth value, not a name of one's own",
         "a cell"},
        {{"Net", " ", ""}, "'Net' must stand for a cell, a range or a value", "no definition"},
        {{"9lives", "1", ""}, "'9lives' begins with neither a letter nor '_'", "a digit first"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names.Refusal(c.named), c.refusal) << c.rule;
    }
    TDefinedNames changed = names;
    EXPECT_NE(changed.Define({"Vat", "0.25", ""}), "") << "a name defined twice";
    EXPECT_EQ(changed, names) << "a refused name changes nothing";
    // The second argument is the entry being replaced. Without it the new spelling would clash
    // with the old one, as the attempt just above does.
    EXPECT_EQ(changed.Define({"VAT", "0.25", ""}, TDefinedName{"Vat", "0.2", ""}), "")
        << "a name changed in place, in another case";
    EXPECT_EQ(changed.Find("vat", "")->Name, "VAT");
    EXPECT_EQ(changed.Find("vat", "")->Definition, "0.25");
    // The return value tells whether there was something to remove, so the second call on the same
    // name gives false.
    EXPECT_TRUE(changed.Remove("prices", ""));
    EXPECT_FALSE(changed.Remove("prices", ""));
    EXPECT_EQ(Listed(changed), "Rate@=Rates!$B$2 Rate@Rates=0.5 VAT@=0.25");
}

// Find looks among the sheet's own names first and then among the workbook's; an empty sheet asks
// for the workbook's alone. "Rat" finds nothing, since a whole name has to match.
TEST(DefinedNames, ASheetsOwnNameComesFirst) {
    const TDefinedNames names = Sample();
    EXPECT_EQ(names.Find("RATE", "Rates")->Definition, "0.5") << "the sheet's own";
    EXPECT_EQ(names.Find("RATE", "RATES")->Definition, "0.5") << "its sheet in any case";
    EXPECT_EQ(names.Find("rate", "Sheet1")->Definition, "Rates!$B$2") << "the workbook's";
    EXPECT_EQ(names.Find("rate", "")->Definition, "Rates!$B$2");
    EXPECT_EQ(names.Find("Rat", "Sheet1"), nullptr);
    EXPECT_EQ(names.FindIn("Vat", "Rates"), nullptr) << "FindIn looks in one scope";
}

// The fourth number of a change is the index of the sheet whose lines move: 0 for Sheet1, 1 for
// Rates. Two rows inserted at row 3 of Sheet1 stretch $B$2:$B$5 to $B$7. A name whose cells are
// deleted stays in the table as #REF!.
TEST(DefinedNames, FollowLinesAndSheets) {
    const TwoSheets book;
    const TDefinedNames names = Sample();
    const struct {
        uniFonksiyon::LineChange change;
        const char* listed;
        const char* rule;
    } cases[] = {
        {{false, 3, 2, 0},
         "Prices@=Sheet1!$B$2:$B$7 Rate@=Rates!$B$2 Rate@Rates=0.5 Vat@=0.2",
         "rows inserted inside the range grow it"},
        {{false, 1, 1, 1},
         "Prices@=Sheet1!$B$2:$B$5 Rate@=Rates!$B$3 Rate@Rates=0.5 Vat@=0.2",
         "a row inserted on Rates moves only Rates' cell"},
        {{true, 2, -1, 0},
         "Prices@=#REF! Rate@=Rates!$B$2 Rate@Rates=0.5 Vat@=0.2",
         "the range's column deleted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Listed(NamesAfterLineChange(names, c.change, book)), c.listed) << c.rule;
    }
    // The new name has a space, so it is quoted inside the definition but stands bare as the scope
    // of the sheet's own Rate.
    EXPECT_EQ(Listed(NamesAfterSheetRenamed(names, "rates", "My rates")),
              "Prices@=Sheet1!$B$2:$B$5 Rate@='My rates'!$B$2 Rate@My rates=0.5 Vat@=0.2");
    // The Rate belonging to the deleted sheet goes with it; the workbook's Rate only pointed there
    // and stays as #REF!.
    EXPECT_EQ(Listed(NamesAfterSheetDeleted(names, "Rates")),
              "Prices@=Sheet1!$B$2:$B$5 Rate@=#REF! Vat@=0.2");
}

// Three outcomes must be told apart: a block, a refusal with its reason, and a name not defined,
// which gives no reason. Corner names no sheet in its definition and is read on Sheet1, its own.
// Rate depends on where it is asked: from Sheet1 it is a cell on another sheet, from Rates it is
// the sheet's own 0.5.
TEST(DefinedNames, SelectTheCellsTheyStandFor) {
    const TwoSheets book;
    TDefinedNames names = Sample();
    ASSERT_EQ(names.Define({"Corner", "$A$1", "Sheet1"}), "");
    ASSERT_EQ(names.Define({"Doubled", "2*Sheet1!$A$1", ""}), "");
    const struct {
        const char* name;
        int sheet;
        bool defined;
        uniFonksiyon::CellBlock block;
        const char* refusal;
    } cases[] = {
        {"prices", 0, true, {2, 2, 2, 5, 0}, ""},
        {"Corner", 0, true, {1, 1, 1, 1, 0}, ""},
        {"Vat", 0, true, {0, 0, 0, 0, 0}, "'Vat' stands for 0.2, not for cells"},
        {"Doubled", 0, true, {0, 0, 0, 0, 0}, "'Doubled' stands for 2*Sheet1!$A$1, not for cells"},
        {"Rate", 0, true, {0, 0, 0, 0, 0}, "'Rate' names cells on the sheet Rates: Rates!$B$2"},
        {"Rate", 1, true, {0, 0, 0, 0, 0}, "'Rate' stands for 0.5, not for cells"},
        {"Nothing", 0, false, {0, 0, 0, 0, 0}, ""},
    };
    for (const auto& c : cases) {
        const TNamedCells named = NamedCells(names, c.name, book, c.sheet);
        EXPECT_EQ(named.Defined, c.defined) << c.name;
        EXPECT_EQ(named.Block, c.block) << c.name;
        EXPECT_EQ(named.Refusal, c.refusal) << c.name;
    }
}

TEST(DefinedNames, ReadBackFromTheirCode) {
    TDefinedNames names = Sample();
    // The definition holds quotes, colons and a digit before a colon, which could pass for a
    // length in the code.
    ASSERT_EQ(names.Define({"Odd", "\"a:b\"&\"4:\"", "Rates"}), "");
    const std::optional<TDefinedNames> back = NamesFromCode(NamesCode(names));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, names);
    // An empty table has a code of its own, as an empty text is refused below.
    EXPECT_EQ(NamesFromCode(NamesCode(TDefinedNames{})), TDefinedNames{});
    // Read as length:text, "1:1" promises one name and then ends, the fourth text stops before its
    // last field, and the fifth asks for 21 characters where three are left.
    for (const char* broken : {"", "1:1", "x", "1:11:A2:=11:", "1:11:B21:10:"}) {
        EXPECT_FALSE(NamesFromCode(broken).has_value()) << broken;
    }
}

}  // namespace
