// A cell's stored and shown texts, kept once where they are the same, against
// a plain map of both.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "sheet/SheetTexts.h"

namespace {

// What one cell is expected to hold. A pair of empty texts is allowed and stands for a cell that
// has been emptied.
struct Both {
    std::string stored;
    std::string shown;
    bool operator==(const Both&) const = default;
};
using Model = std::map<std::pair<int, int>, Both>;
using Texts = std::map<std::pair<int, int>, std::string>;

// Checks the table against the model by reading each cell, by the two counts and by the two
// visits. Stored and shown texts are compared apart, since a cell may have either without the
// other. A failed ASSERT leaves only this helper, and the calling test runs on.
void ExpectSame(const TSheetTexts& texts, const Model& model) {
    Texts stored;
    Texts shown;
    for (const auto& [at, both] : model) {
        ASSERT_EQ(texts.Stored(at.first, at.second), both.stored) << at.first << "," << at.second;
        ASSERT_EQ(texts.Shown(at.first, at.second), both.shown) << at.first << "," << at.second;
        // Empty texts stay out of the expected maps because the table neither counts nor visits
        // them; the reads above still check that they come back empty.
        if (!both.stored.empty()) {
            stored[at] = both.stored;
        }
        if (!both.shown.empty()) {
            shown[at] = both.shown;
        }
    }
    EXPECT_EQ(texts.StoredCount(), stored.size());
    EXPECT_EQ(texts.ShownCount(), shown.size());
    // Each visit sees every filled text once, and no other.
    const auto visited = [](auto forEach) {
        // Works for both visits, as the caller passes in which one to run. The emplace fails on a
        // place already seen, which shows a cell visited twice that a plain assignment would hide.
        Texts seen;
        forEach([&](int col, int row, std::string_view text) {
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(seen.emplace(std::make_pair(col, row), std::string(text)).second)
                << "visited twice: " << col << "," << row;
        });
        return seen;
    };
    EXPECT_EQ(visited([&](auto visit) { texts.ForEachStored(visit); }), stored);
    EXPECT_EQ(visited([&](auto visit) { texts.ForEachShown(visit); }), shown);
}

// Picks the setter that a step calls. The function Write further down shares this name, and a call
// such as Write(here, cells) means that function.
enum class Write { Stored, Shown, Both };

struct Step {
    Write write;
    const char* text;
};

// The steps run in order on one cell that starts empty, and only the state after the last is
// compared.
struct Case {
    const char* rule;
    std::vector<Step> steps;
    Both expected;
};

TEST(SheetTexts, EachWriteLeavesTheOtherTextAsItWas) {
    // The catching-up cases take a cell from one text to two and back: "=1+1" in both, then "2"
    // shown, then "2" stored, which must read as a plain "2" with nothing left of the formula.
    const Case cases[] = {
        {"a plain value shows as it stands", {{Write::Both, "12.5"}}, {"12.5", "12.5"}},
        {"a formula shows its result",
         {{Write::Both, "=A1*2"}, {Write::Shown, "25"}},
         {"=A1*2", "25"}},
        {"a new stored text keeps the shown one",
         {{Write::Both, "7"}, {Write::Stored, "=B1"}},
         {"=B1", "7"}},
        {"a shown text written alone", {{Write::Shown, "header"}}, {"", "header"}},
        {"a stored text written alone", {{Write::Stored, "hidden"}}, {"hidden", ""}},
        {"a shown text emptied beside its formula",
         {{Write::Both, "=C3"}, {Write::Shown, ""}},
         {"=C3", ""}},
        {"the stored text catching up with the shown one",
         {{Write::Both, "=1+1"}, {Write::Shown, "2"}, {Write::Stored, "2"}},
         {"2", "2"}},
        {"the shown text catching up with the stored one",
         {{Write::Stored, "x"}, {Write::Shown, "y"}, {Write::Shown, "x"}},
         {"x", "x"}},
        {"both emptied one after the other",
         {{Write::Both, "=A1"}, {Write::Shown, "0"}, {Write::Stored, ""}, {Write::Shown, ""}},
         {"", ""}},
        {"emptied at once",
         {{Write::Both, "=A1"}, {Write::Shown, "0"}, {Write::Both, ""}},
         {"", ""}},
        {"long texts",
         {{Write::Both, "a text longer than any slot"}, {Write::Shown, "another long text"}},
         {"a text longer than any slot", "another long text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        TSheetTexts texts;
        // Filled cells right above and below show whether a write to row 5 disturbs its neighbours
        // in the same column.
        texts.SetStoredAndShown(2, 4, "above");
        texts.SetStoredAndShown(2, 6, "below");
        for (const Step& step : c.steps) {
            switch (step.write) {
                case Write::Stored:
                    texts.SetStored(2, 5, step.text);
                    break;
                case Write::Shown:
                    texts.SetShown(2, 5, step.text);
                    break;
                case Write::Both:
                    texts.SetStoredAndShown(2, 5, step.text);
                    break;
            }
        }
        // Where the expected pair is empty, the counts must come down to the two neighbours.
        ExpectSame(
            texts,
            {{{2, 4}, {"above", "above"}}, {{2, 5}, c.expected}, {{2, 6}, {"below", "below"}}});
    }
}

TEST(SheetTexts, TextsReadFromTheTableWrittenBack) {
    // Every write may move the texts a view points into; a text read from
    // either side must survive being written to the other.
    TSheetTexts texts;
    // Every row gets a shown text unlike its stored one, so that each cell has two texts to read
    // from.
    Model model;
    for (int row = 0; row < 300; ++row) {
        const std::string text = "text number " + std::to_string(row) + " of the column";
        texts.SetStoredAndShown(1, row, text);
        texts.SetShown(1, row, text + " shown");
        model[{1, row}] = {text, text + " shown"};
    }
    for (int row = 0; row < 300; ++row) {
        // Since 7 and 300 share no factor, each row serves as source exactly once: row 1 reads row
        // 7, row 43 reads row 1. Only stored texts are written here, so the shown ones being read
        // keep their first values.
        const int from = (row * 7) % 300;
        texts.SetStored(1, row, texts.Shown(1, from));
        model[{1, row}].stored = model[{1, from}].shown;
    }
    // Each from a row whose shown text is still kept apart.
    for (int row = 0; row < 300; ++row) {
        // Row 299 wraps round to row 0, which by then holds row 1's shown text on both sides. The
        // model is changed in the same order and so follows.
        const int from = (row + 1) % 300;
        texts.SetStoredAndShown(1, row, texts.Shown(1, from));
        model[{1, row}] = {model[{1, from}].shown, model[{1, from}].shown};
    }
    ExpectSame(texts, model);
}

TEST(SheetTexts, ManyWritesInAnyOrder) {
    // The fixed seed gives the same run of numbers each time, so a failure can be repeated.
    std::mt19937 random(15122026);
    std::uniform_int_distribution<int> cell(0, 199);
    std::uniform_int_distribution<int> kind(0, 9);
    TSheetTexts texts;
    Model model;
    for (int step = 0; step < 200'000; ++step) {
        // Twelve columns of 200 rows make 2,400 cells for 200,000 writes, so a cell is written
        // over some 80 times on average.
        const int col = cell(random) % 12;
        const int row = cell(random);
        // Kinds 0 and 1, a fifth of the writes, empty the text. The others give a multiple of step
        // % 7 between 0 and 48: step 5 with kind 4 writes "15".
        const int k = kind(random);
        // Few distinct texts, so stored and shown often meet.
        const std::string text = k < 2 ? std::string() : std::to_string(step % 7 * (k - 1));
        // Creates the entry even when the text is empty; ExpectSame expects such a cell to read as
        // empty and to be left out of the counts.
        Both& both = model[{col, row}];
        switch (step % 3) {
            case 0:
                texts.SetStored(col, row, text);
                both.stored = text;
                break;
            case 1:
                texts.SetShown(col, row, text);
                both.shown = text;
                break;
            default:
                texts.SetStoredAndShown(col, row, text);
                both = {text, text};
        }
    }
    ExpectSame(texts, model);
    TSheetTexts other;
    other.SetStoredAndShown(0, 0, "other");
    // Counts and texts must change sides together, which the next two checks see from both ends.
    texts.Swap(other);
    ExpectSame(texts, {{{0, 0}, {"other", "other"}}});
    ExpectSame(other, model);
    other.Clear();
    ExpectSame(other, {});
}

// A sheet read on two threads, each filling its own columns, is joined by
// Take: what either held, once, with its counts.
void Write(TSheetTexts& texts, const Model& cells) {
    for (const auto& [at, both] : cells) {
        // Equal texts go in by the one call that sets both, differing ones by a call for each, so
        // both ways of filling a table come before Take.
        if (both.stored == both.shown) {
            texts.SetStoredAndShown(at.first, at.second, both.stored);
        } else {
            texts.SetStored(at.first, at.second, both.stored);
            texts.SetShown(at.first, at.second, both.shown);
        }
    }
}

// Fills the rows from first to last, both included, with the prefix and the row number as stored
// and shown text: Column(3, 0, 0, "C") is the single cell "C0".
Model Column(int col, int first, int last, const std::string& prefix) {
    Model cells;
    for (int row = first; row <= last; ++row) {
        const std::string text = prefix + std::to_string(row);
        cells[{col, row}] = {text, text};
    }
    return cells;
}

// The two sides must not share a cell, or Take throws.
struct TakeCase {
    const char* rule;
    Model here;
    Model there;
};

TEST(SheetTexts, TakeJoinsTextsFilledApart) {
    Model headersAndFormula = Column(3, 0, 0, "C");
    headersAndFormula[{4, 0}] = {"D", "D"};
    headersAndFormula[{4, 9}] = {"=SUM(C1:C8)", "36"};
    Model readApart = Column(3, 1, 40, "a long text in row ");
    // The cells of column 4 join those of column 3; merge would leave out places already present,
    // but the columns differ.
    readApart.merge(Column(4, 1, 8, "d"));
    readApart[{5, 2}] = {"=D1", "d1"};
    Model interleaved = Column(2, 0, 60, "x");
    // Drops every third row from 0 on, which leaves 40 of the 61 rows. The 21 dropped ones are
    // filled in between, so the two interlock without a clash, and running the pair both ways lets
    // either side be the fuller.
    std::erase_if(interleaved, [](const auto& cell) { return cell.first.second % 3 == 0; });
    Model between;
    for (int row = 0; row <= 60; row += 3) {
        between[{2, row}] = {"between the others, long " + std::to_string(row), "7"};
    }
    const TakeCase cases[] = {
        {"columns only the other holds move whole", {}, readApart},
        {"headers above columns read apart", headersAndFormula, readApart},
        {"a few cells taken into a fuller column", readApart, headersAndFormula},
        {"rows between each other's, long texts and shown texts apart", interleaved, between},
        {"rows between each other's, the other fuller", between, interleaved},
        {"an empty other", readApart, {}},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.rule);
        TSheetTexts here;
        TSheetTexts there;
        Write(here, c.here);
        Write(there, c.there);
        here.Take(there);
        Model both = c.here;
        // An insert keeps what is there on an equal place; with no shared cells the result is
        // simply the union.
        both.insert(c.there.begin(), c.there.end());
        ExpectSame(here, both);
        // Taking moves the texts: the other table has to end up empty, counts included.
        ExpectSame(there, {});
    }
}

TEST(SheetTexts, TakeRefusesCellsFilledOnBothSides) {
    // Each case clashes in one cell of column 3, rows 0 to 20, or in the cell at column 1, row 2,
    // which has only a shown text. A shown text alone is enough to make a cell filled.
    const struct {
        const char* rule;
        Model there;
    } cases[] = {
        {"a stored text on a stored text", Column(3, 0, 0, "C")},
        {"a stored text on a shown text alone", Column(1, 2, 2, "b")},
        {"a shown text alone on a stored text", {{{3, 5}, {"", "shown"}}}},
    };
    Model here = Column(3, 0, 20, "c");
    here[{1, 2}] = {"", "shown alone"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        TSheetTexts texts;
        TSheetTexts other;
        Write(texts, here);
        Write(other, c.there);
        // A refused Take must leave both tables as they were, so no text may have moved by the
        // time the clash is found.
        EXPECT_THROW(texts.Take(other), std::invalid_argument);
        ExpectSame(texts, here);
        ExpectSame(other, c.there);
    }
}

}  // namespace
