// The floor of a command-line start: a bare QCoreApplication made and gone,
// timed beside `gridcalc --convert-to csv` of a one-cell CSV
// (bench/convert_peers.sh).
#include <QCoreApplication>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    return 0;
}
