#!/bin/sh
# The peers read back what gridcalc writes: for each peer-written fixture in
# tests/office/fixtures, gridcalc's reader and writer make an .xlsx and an
# .ods of its first sheet (office_convert), then LibreOffice Calc
# (soffice --convert-to csv) and Gnumeric (ssconvert) turn the original and
# gridcalc's files into CSV, as each shows them; each peer's CSV of
# gridcalc's file must equal its CSV of the original. Not part of CI or
# `make test`: it installs the peers (as root or through sudo).
#
# Seen on Debian 12 (LibreOffice 7.4.7, Gnumeric 1.12.55): the one cell that
# differs is C4, a VLOOKUP over the sheet Other, which gridcalc does not
# write (it writes the first sheet; the window asks before such a save): a
# peer that recalculates the file shows #NAME? or #REF!. Calc also shows
# gnumeric.ods's two-line text without its line break, but gridcalc's copy with it.
# In libreoffice-functions, both peers show D3 (=B2<>B3) as 1 from an .xlsx
# and as TRUE from an .ods, Calc's own files and gridcalc's alike, so the two
# comparisons across formats differ in that one cell.
#
# Usage: bench/office_round_trip.sh
#   CONVERT=path/to/office_convert   (build/dev/tests/office/office_convert)
set -eu

CONVERT=${CONVERT:-build/dev/tests/office/office_convert}
FIXTURES=tests/office/fixtures
WORK=$(mktemp -d /tmp/gridcalc-office-round-trip.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

SUDO=$( [ "$(id -u)" -eq 0 ] || echo sudo )
missing=""
command -v soffice >/dev/null 2>&1 || missing="$missing libreoffice-calc-nogui"
command -v ssconvert >/dev/null 2>&1 || missing="$missing gnumeric"
if [ -n "$missing" ]; then
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi
[ -x "$CONVERT" ] || { echo "no office_convert at $CONVERT (cmake --build --preset dev --target office_convert)" >&2; exit 1; }

# The first sheet of $1 as CSV in $2, as Calc shows it.
calc_csv() {
    mkdir -p "$WORK/calc"
    soffice -env:UserInstallation="file://$WORK/profile" --headless \
        --convert-to csv --outdir "$WORK/calc" "$1" >/dev/null 2>&1
    mv "$WORK/calc/$(basename "${1%.*}").csv" "$2"
}

# The same as Gnumeric shows it.
gnumeric_csv() {
    ssconvert -T Gnumeric_stf:stf_csv "$1" "$2" >/dev/null 2>&1
}

failed=0
for original in "$FIXTURES"/*.xlsx "$FIXTURES"/*.ods; do
    name=$(basename "$original")
    for to in xlsx ods; do
        written="$WORK/gridcalc-${name%.*}-${name##*.}.$to"
        "$CONVERT" "$original" "$written"
        for peer in calc gnumeric; do
            "${peer}_csv" "$original" "$WORK/want.csv"
            "${peer}_csv" "$written" "$WORK/got.csv"
            if cmp -s "$WORK/want.csv" "$WORK/got.csv"; then
                echo "same      $peer reads $name -> .$to"
            else
                echo "DIFFERENT $peer reads $name -> .$to:"
                diff "$WORK/want.csv" "$WORK/got.csv" | sed 's/^/    /' || true
                failed=1
            fi
        done
    done
done
exit $failed
