// gridcalc's conversion with no window linked in: what the conversion's own
// code needs, and no more, for the check that it needs no widget library.
#include "app/convert/Conversion.h"

int main(int argc, char* argv[]) {
    return RunConversion(argc, argv);
}
