// A formula's cut is kept for the next reader of the same formula: it must
// give the pieces a fresh cut gives whatever was asked for before, and a cut
// still held must stay whole when another formula is cut.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormulaPieces.h"

namespace {

using uniFonksiyon::detail::CutFormula;
using uniFonksiyon::detail::CutText;
using uniFonksiyon::detail::KeptCut;
using uniFonksiyon::detail::Piece;

std::vector<std::string> Spelled(const std::vector<Piece>& pieces) {
    std::vector<std::string> spelled;
    for (const Piece& piece : pieces) {
        spelled.push_back(std::string(piece.op) + "|" + std::string(piece.text));
    }
    return spelled;
}

TEST(KeptCut, GivesAFreshCutsPiecesWhateverCameBefore) {
    struct Ask {
        const char* formula;
        char separator;
        const char* rule;
    };
    const std::vector<Ask> asks = {
        {"=A1+B2", '.', "the first"},
        {"=A1+B2", '.', "the same again"},
        {"=A1+B3", '.', "as long, one character apart"},
        {"=A1+B3;2", '.', "one character longer"},
        {"=SUM(1,5;2)", '.', "a comma that parts arguments"},
        {"=SUM(1,5;2)", ',', "the same text, the comma a decimal point"},
        {"=\"a+b\"&C1", '.', "a text literal"},
        {"", '.', "the empty text"},
        {"=A1+B2", '.', "the first again"},
    };
    for (const Ask& ask : asks) {
        const std::string copy(ask.formula);  // a buffer of its own each time
        const std::shared_ptr<const CutText> cut = KeptCut(copy, ask.separator);
        EXPECT_EQ(cut->text, copy) << ask.rule;
        EXPECT_EQ(Spelled(cut->pieces), Spelled(CutFormula(copy, ask.separator))) << ask.rule;
    }
}

TEST(KeptCut, ACutHeldStaysWholeWhenAnotherFormulaIsCut) {
    const std::shared_ptr<const CutText> held = KeptCut("=VLOOKUP(A2;$K$2:$L$500;2;0)", '.');
    const std::vector<std::string> before = Spelled(held->pieces);
    const std::shared_ptr<const CutText> other = KeptCut("=ROUND(AVERAGE(B2:E2;N2);2)", '.');
    EXPECT_EQ(held->text, "=VLOOKUP(A2;$K$2:$L$500;2;0)");
    EXPECT_EQ(Spelled(held->pieces), before);
    EXPECT_EQ(Spelled(other->pieces), Spelled(CutFormula("=ROUND(AVERAGE(B2:E2;N2);2)", '.')));
}

}  // namespace
