// Writes the formula fuzzer's dictionary: every function of the engine's
// table as it is called, and the tokens of the language (array constants,
// whole columns and rows, the operators), so that the fuzzer builds calls of
// functions it could hardly guess byte by byte. `make fuzz` writes it afresh
// from the table before each run.
#include <iostream>
#include <string>

#include "engine/uniFonksiyon.h"

int main() {
    for (const uniFonksiyon::FunctionFacts& function : uniFonksiyon::AllFunctions()) {
        std::cout << "\"" << function.Name << "(\"\n";
    }
    for (const char* token : {"{1;2;3}", "{1,2;3,4}", "{\\\"a\\\";TRUE}",
                              "A:A",     "$2:3",      "B1:B9",
                              ";;",      "\\\"\\\"",  "<>",
                              "<=",      ">=",        "&",
                              "%",       "^",         "TRUE",
                              "FALSE",   "1E308",     "-0",
                              "#N/A",    "#DIV/0!"}) {
        std::cout << "\"" << token << "\"\n";
    }
}
