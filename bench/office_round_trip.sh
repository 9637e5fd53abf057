#!/bin/sh
# The peers read back what gridcalc writes: for each peer-written fixture in
# tests/office/fixtures, gridcalc's reader and writer make an .xlsx and an
# .ods of all its sheets (office_convert), then LibreOffice Calc
# (soffice --convert-to csv, every sheet) and Gnumeric (ssconvert -S) turn
# the original and gridcalc's files into CSV, one file a sheet, as each
# shows them; each peer's CSVs of gridcalc's file must equal its CSVs of the
# original, sheet by sheet and (for Calc) under the same names. Not part of
# CI or `make test`: it installs the peers (as root or through sudo).
#
# Seen on Debian 12 (LibreOffice 7.4.7, Gnumeric 1.12.55): 73 of the 84
# readings agree on every sheet. The names files (Items, Rates; a
# workbook's names over a range, a cell and a value, and one of Rates alone,
# 16 readings) all come back alike in both peers, the formulas using the
# names written bare in either file's language. The three-sheet fixtures (Budget, Other,
# Notes; libreoffice, gnumeric and kept-formula, 24 readings, all alike but
# Calc's of gnumeric.ods below) come back with their sheets, names and order
# in both peers; C4, a VLOOKUP over the sheet Other, is translated into
# either file's language and worked out by the peers, and kept-formula's
# sum over a range of sheets is written back in its own file's language and
# holds only its result in the other. What differs is all on first sheets and known: Calc shows
# gnumeric.ods's two-line text without its line break, but gridcalc's copy
# with it; in libreoffice-functions, both peers show D3 (=B2<>B3) as 1 from
# an .xlsx and as TRUE from an .ods, Calc's own files and gridcalc's alike;
# the equals-texts files' row 35 (a text result beginning with "=") reads
# differently across the formats.
#
# The looks of the four styled fixtures (16 rewrites, seen the same day): 14
# alike in every compared property and the layout. The two that differ are
# Gnumeric's and only in the cells a merged title covers, which show
# nothing: Gnumeric gives B1 and C1 the title's style from gridcalc's .ods of
# gnumeric-styles.xlsx, and none from its .xlsx of gnumeric-styles.ods.
#
# Usage: bench/office_round_trip.sh
#   CONVERT=path/to/office_convert   (build/dev/tests/office/office_convert)
#   TEXTS="file ..."                 the fixtures whose texts are compared (all)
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

# Every sheet of $1 as CSV in the folder $2, one file a sheet, as Calc shows
# them: the files are named after the sheets, so the names are compared too.
calc_csv() {
    rm -rf "$WORK/calc" "$2" && mkdir -p "$WORK/calc" "$2"
    soffice -env:UserInstallation="file://$WORK/profile" --headless \
        --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' \
        --outdir "$WORK/calc" "$1" >/dev/null 2>&1
    base=$(basename "${1%.*}")
    for csv in "$WORK/calc/$base"-*.csv; do
        sheet=${csv#"$WORK/calc/$base"-}
        mv "$csv" "$2/$sheet"
    done
}

# The same as Gnumeric shows them, numbered in the workbook's order.
gnumeric_csv() {
    rm -rf "$2" && mkdir -p "$2"
    ssconvert -S -T Gnumeric_stf:stf_csv "$1" "$2/sheet.csv" >/dev/null 2>&1
}

failed=0
for original in ${TEXTS:-"$FIXTURES"/*.xlsx "$FIXTURES"/*.ods}; do
    name=$(basename "$original")
    for to in xlsx ods; do
        written="$WORK/gridcalc-${name%.*}-${name##*.}.$to"
        "$CONVERT" "$original" "$written"
        for peer in calc gnumeric; do
            "${peer}_csv" "$original" "$WORK/want"
            "${peer}_csv" "$written" "$WORK/got"
            sheets=$(ls "$WORK/want" | wc -l)
            if diff -r "$WORK/want" "$WORK/got" >/dev/null; then
                echo "same      $peer reads $name -> .$to ($sheets sheets)"
            else
                echo "DIFFERENT $peer reads $name -> .$to:"
                diff -r "$WORK/want" "$WORK/got" | sed 's/^/    /' || true
                failed=1
            fi
        done
    done
done

# The looks: each peer rewrites a styled fixture and gridcalc's .xlsx and
# .ods of it as its own .xlsx (Calc, Gnumeric's xlsx2); gridcalc's reader
# tells how the two rewrites look (office_convert --looks: bold, fonts,
# colours, fills, borders, alignment, merges, heights, hidden lines, frozen
# panes, grid lines), which must be alike line by line.
calc_xlsx() {
    rm -rf "$WORK/cx" && mkdir -p "$WORK/cx"
    soffice -env:UserInstallation="file://$WORK/profile" --headless --convert-to xlsx \
        --outdir "$WORK/cx" "$1" >/dev/null 2>&1
    mv "$WORK/cx/$(basename "${1%.*}").xlsx" "$2"
}

gnumeric_xlsx() {
    ssconvert -T Gnumeric_Excel:xlsx2 "$1" "$2" >/dev/null 2>&1
}

for original in "$FIXTURES"/*-styles.xlsx "$FIXTURES"/*-styles.ods; do
    name=$(basename "$original")
    for to in xlsx ods; do
        written="$WORK/gridcalc-${name%.*}-${name##*.}.$to"
        "$CONVERT" "$original" "$written"
        for peer in calc gnumeric; do
            "${peer}_xlsx" "$original" "$WORK/want.xlsx"
            "${peer}_xlsx" "$written" "$WORK/got.xlsx"
            "$CONVERT" "$WORK/want.xlsx" --looks >"$WORK/want.looks"
            "$CONVERT" "$WORK/got.xlsx" --looks >"$WORK/got.looks"
            cells=$(($(wc -l <"$WORK/want.looks") - 1))
            if diff "$WORK/want.looks" "$WORK/got.looks" >/dev/null; then
                echo "same      $peer shows $name -> .$to as styled ($cells styled cells and the layout)"
            else
                echo "DIFFERENT $peer shows $name -> .$to styled otherwise" \
                    "($(diff "$WORK/want.looks" "$WORK/got.looks" | grep -c '^[<>]') lines):"
                diff "$WORK/want.looks" "$WORK/got.looks" | head -12 | sed 's/^/    /' || true
                failed=1
            fi
        done
    done
done
exit $failed
