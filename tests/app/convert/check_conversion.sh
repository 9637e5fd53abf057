#!/usr/bin/env bash
# gridcalc --convert-to, run as a script runs it:
#
#   check_conversion.sh GRIDCALC OFFICE_FIXTURES
#
# Every row runs GRIDCALC in a fresh folder holding the files below, with
# no display at all: DISPLAY and WAYLAND_DISPLAY unset and QT_QPA_PLATFORM
# naming the X platform, so a QApplication or a window made anyway would
# fail to start. It checks the exit status, standard error line for line,
# standard output, and the files written.
set -euo pipefail

gridcalc=$(realpath "$1")
fixtures=$(realpath "$2")
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt wants its runtime folder private.
mkdir -m 700 "$work/runtime"

# The files each row's folder starts with.
make_files() {
    printf 'a,b\n1,=A2*2\n3,=SUM(A2:A3)\n' >sums.csv
    printf '7;=A1*6\n' >semicolons.csv
    printf 'Caf\xe9,=C1+1,1\n' >western.csv
    printf 'a,"b\n' >open-quote.csv
    printf '=RAND()<1,=NOW()>46000,=1/0\n' >volatile.csv
    cp "$fixtures/libreoffice.xlsx" three-sheets.xlsx
    cp "$fixtures/libreoffice.ods" three-sheets.ods
    cp "$fixtures/libreoffice-functions.xlsx" functions.xlsx
    cp "$fixtures/libreoffice-functions.ods" functions.ods
    cp "$fixtures/libreoffice-styles.xlsx" styles.xlsx
    echo plain >plain.txt
    printf 'PK\x03\x04not a zip' >damaged.xlsx
    printf '12%%,"$1,234.50",2026-12-15,=C1+1\n' >formats.csv
}

# Each row is five words: name, command (bash, in the folder), status,
# standard error (lines split by \n), and a check (bash, in the folder,
# after the command). A CSV's lines end in CR LF; lines FILE gives them
# without the CR.
rows=(
    "results into a folder it makes"
        "gridcalc --convert-to csv --outdir out sums.csv"
        0 ""
        "[[ \$(lines out/sums.csv) == \$'a,b\n1,2\n3,4' ]]"
    "--formulas keeps the stored texts"
        "gridcalc --convert-to csv --formulas --outdir out sums.csv"
        0 ""
        "[[ \$(lines out/sums.csv) == \$'a,b\n1,=A2*2\n3,=SUM(A2:A3)' ]]"
    "the current folder by default"
        "mkdir here && cd here && gridcalc --convert-to csv ../sums.csv"
        0 ""
        "[[ \$(lines here/sums.csv) == \$'a,b\n1,2\n3,4' ]]"
    "--outdir - writes to standard output"
        "gridcalc --convert-to csv --outdir - sums.csv >got"
        0 ""
        "[[ \$(lines got) == \$'a,b\n1,2\n3,4' ]]"
    "- reads CSV from standard input"
        "gridcalc --convert-to csv --outdir - - <semicolons.csv >got"
        0 ""
        "[[ \$(lines got) == '7,42' ]]"
    "standard input into a folder"
        "cat sums.csv | gridcalc --convert-to csv --outdir out -"
        0 ""
        "[[ \$(lines out/stdin.csv) == \$'a,b\n1,2\n3,4' ]]"
    "several files to standard output, in turn"
        "gridcalc --convert-to csv --outdir - sums.csv semicolons.csv >got"
        0 ""
        "[[ \$(lines got) == \$'a,b\n1,2\n3,4\n7,42' ]]"
    "a Western CSV comes out UTF-8"
        "gridcalc --convert-to csv --outdir - western.csv >got"
        0 ""
        "[[ \$(lines got) == 'Café,2,1' ]]"
    "volatile formulas are worked out"
        "gridcalc --convert-to csv --outdir - volatile.csv >got"
        0 ""
        "[[ \$(lines got) == 'TRUE,TRUE,#DIV/0!' ]]"
    "a missing file: one line, the others converted"
        "gridcalc --convert-to csv --outdir out sums.csv missing.csv semicolons.csv"
        1 "gridcalc: missing.csv does not exist"
        "[[ -s out/sums.csv && \$(lines out/semicolons.csv) == '7,42' && ! -e out/missing.csv ]]"
    "a file the reader refuses: the window's words"
        "gridcalc --convert-to csv --outdir out open-quote.csv sums.csv"
        1 "gridcalc: open-quote.csv: the quote opened on line 1 is never closed"
        "[[ ! -e out/open-quote.csv && -s out/sums.csv ]]"
    "a damaged .xlsx"
        "gridcalc --convert-to csv --outdir out damaged.xlsx sums.csv"
        1 "gridcalc: damaged.xlsx is damaged: it is not a zip container"
        "[[ ! -e out/damaged.csv && -s out/sums.csv ]]"
    "two failures, two lines"
        "gridcalc --convert-to csv --outdir out nope.csv open-quote.csv"
        1 "gridcalc: nope.csv does not exist\ngridcalc: open-quote.csv: the quote opened on line 1 is never closed"
        "true"
    "a folder that cannot be written"
        "gridcalc --convert-to csv --outdir plain.txt sums.csv"
        1 "gridcalc: sums.csv cannot be saved: Not a directory"
        "[[ \$(lines plain.txt) == plain ]]"
    "a CSV's results never replace its formulas"
        "gridcalc --convert-to csv sums.csv"
        1 "gridcalc: sums.csv would be written over with its formulas' results: name another --outdir, or give --formulas"
        "[[ \$(lines sums.csv) == \$'a,b\n1,=A2*2\n3,=SUM(A2:A3)' ]]"
    "to .xlsx and back keeps the formulas"
        "gridcalc --convert-to xlsx --outdir out sums.csv && gridcalc --convert-to csv --formulas --outdir back out/sums.xlsx"
        0 ""
        "[[ \$(lines back/sums.csv) == \$'a,b\n1,=A2*2\n3,=SUM(A2:A3)' ]]"
    "to .ods and back shows the results"
        "gridcalc --convert-to ods --outdir out sums.csv && gridcalc --convert-to csv --outdir back out/sums.ods"
        0 ""
        "[[ \$(lines back/sums.csv) == \$'a,b\n1,2\n3,4' ]]"
    "formats go through .xlsx and .ods to what the cells show"
        "gridcalc --convert-to xlsx --outdir a formats.csv && gridcalc --convert-to ods --outdir b a/formats.xlsx && gridcalc --convert-to csv --outdir c b/formats.ods"
        0 ""
        "[[ \$(lines c/formats.csv) == '12%,\"\$1,234.50\",2026-12-15,2026-12-16' ]]"
    "a kept formula the other format cannot carry: its result, and Save's note"
        "printf '2,=NOSUCHFN(A1)\\n' >kept.csv && gridcalc --convert-to ods --outdir a kept.csv && gridcalc --convert-to xlsx --outdir b a/kept.ods && gridcalc --convert-to csv --formulas --outdir c b/kept.xlsx"
        0 "gridcalc: kept.xlsx holds only the results of B1: their formulas, kept as the file they came from had them, are in another format's language"
        "[[ \$(lines c/kept.csv) == '2,#NAME?' ]]"
    "an .xlsx recalculated into its own format keeps what it shows"
        "gridcalc --convert-to xlsx --outdir out functions.xlsx && gridcalc --convert-to csv --outdir a functions.xlsx && gridcalc --convert-to csv --outdir b out/functions.xlsx"
        0 ""
        "cmp -s a/functions.csv b/functions.csv && [[ \$(head -c 2 out/functions.xlsx) == PK ]]"
    "an .ods recalculated in place"
        "cp functions.ods before.ods && gridcalc --convert-to ods functions.ods && gridcalc --convert-to csv --outdir a before.ods functions.ods"
        0 ""
        "cmp -s a/before.csv a/functions.csv && ! cmp -s before.ods functions.ods"
    "several sheets: the first into CSV, its lookup over the sheet Other worked out"
        "gridcalc --convert-to csv --outdir - three-sheets.xlsx >got"
        0 ""
        "[[ \$(lines got | head -n 1) == 'Item,Amount,Share,When' && \$(lines got | sed -n 4p | cut -d, -f3) == 2 ]]"
    "--sheet names the first sheet"
        "gridcalc --convert-to csv --sheet Budget --outdir out three-sheets.xlsx"
        0 ""
        "[[ \$(lines out/three-sheets.csv | head -n 1) == 'Item,Amount,Share,When' ]]"
    "--sheet '*': one file per sheet"
        "gridcalc --convert-to csv --sheet '*' --outdir out sums.csv"
        0 ""
        "[[ \$(lines out/sums-sums.csv) == \$'a,b\n1,2\n3,4' && ! -e out/sums.csv ]]"
    "--sheet names a later sheet"
        "gridcalc --convert-to csv --sheet Other --outdir out three-sheets.xlsx"
        0 ""
        "[[ \$(lines out/three-sheets.csv) == \$'a,1\nb,2' ]]"
    "--sheet names a later sheet of a PDF"
        "gridcalc --convert-to pdf --sheet Other --outdir out three-sheets.ods"
        0 ""
        "[[ \$(head -c 4 out/three-sheets.pdf) == %PDF ]]"
    "--sheet '*' of a workbook: every sheet into a file of its own"
        "gridcalc --convert-to csv --sheet '*' --outdir out three-sheets.xlsx"
        0 ""
        "[[ -s out/three-sheets-Budget.csv && \$(lines out/three-sheets-Other.csv) == \$'a,1\nb,2' && -s out/three-sheets-Notes.csv ]]"
    "--sheet of no such sheet"
        "gridcalc --convert-to csv --sheet Nope --outdir out three-sheets.xlsx"
        1 "gridcalc: three-sheets.xlsx holds no sheet Nope"
        "[[ ! -e out/three-sheets.csv ]]"
    "a workbook's other sheets are kept when it is converted to its own format"
        "gridcalc --convert-to xlsx --outdir out three-sheets.xlsx"
        0 ""
        "unzip -l out/three-sheets.xlsx | grep -q xl/worksheets/sheet3.xml && unzip -p out/three-sheets.xlsx xl/workbook.xml | grep -q 'name=\"Notes\"'"
    "a recalculation keeps the cells' styles"
        "gridcalc --convert-to xlsx --outdir out styles.xlsx"
        0 ""
        "unzip -p out/styles.xlsx xl/styles.xml | grep -q '<b/>' && unzip -p out/styles.xlsx xl/worksheets/sheet1.xml | grep -q ' s=\"[1-9]'"
    "a PDF of what the cells show"
        "gridcalc --convert-to pdf --outdir out sums.csv"
        0 ""
        "[[ \$(head -c 5 out/sums.pdf) == %PDF- ]] && pdftotext out/sums.pdf - | grep -qx 4 && ! pdftotext out/sums.pdf - | grep -q SUM"
    "an unknown option exits 2 with the usage"
        "gridcalc --convert-to csv --frobnicate sums.csv"
        2 "gridcalc: Unknown option 'frobnicate'.\nUsage: gridcalc --convert-to csv|xlsx|ods|pdf [--outdir DIR] [--sheet NAME|'*'] [--formulas] FILE...\nTry 'gridcalc --help'."
        "[[ \$(ls | wc -l) -eq 13 ]]"
    "a format gridcalc does not write"
        "gridcalc --convert-to doc sums.csv"
        2 "gridcalc: 'doc' is no format gridcalc writes.\nUsage: gridcalc --convert-to csv|xlsx|ods|pdf [--outdir DIR] [--sheet NAME|'*'] [--formulas] FILE...\nTry 'gridcalc --help'."
        "[[ \$(ls | wc -l) -eq 13 ]]"
    "no file"
        "gridcalc --convert-to csv --outdir out"
        2 "gridcalc: --convert-to needs a file to convert.\nUsage: gridcalc --convert-to csv|xlsx|ods|pdf [--outdir DIR] [--sheet NAME|'*'] [--formulas] FILE...\nTry 'gridcalc --help'."
        "[[ ! -e out ]]"
    "standard output takes CSV only"
        "gridcalc --convert-to xlsx --outdir - sums.csv"
        2 "gridcalc: --outdir - writes CSV only.\nUsage: gridcalc --convert-to csv|xlsx|ods|pdf [--outdir DIR] [--sheet NAME|'*'] [--formulas] FILE...\nTry 'gridcalc --help'."
        "true"
    "--formulas with another format"
        "gridcalc --convert-to pdf --formulas sums.csv"
        2 "gridcalc: --formulas goes with --convert-to csv.\nUsage: gridcalc --convert-to csv|xlsx|ods|pdf [--outdir DIR] [--sheet NAME|'*'] [--formulas] FILE...\nTry 'gridcalc --help'."
        "[[ ! -e sums.pdf ]]"
    "--sheet with a workbook format"
        "gridcalc --convert-to xlsx --sheet Budget three-sheets.xlsx"
        2 "gridcalc: --sheet goes with csv or pdf: xlsx and ods keep every sheet.\nUsage: gridcalc --convert-to csv|xlsx|ods|pdf [--outdir DIR] [--sheet NAME|'*'] [--formulas] FILE...\nTry 'gridcalc --help'."
        "true"
    "the window's options without --convert-to"
        "gridcalc -platform offscreen --outdir out sums.csv"
        1 "gridcalc: --outdir, --sheet and --formulas go with --convert-to.\nTry 'gridcalc --help'."
        "[[ ! -e out ]]"
)

lines() { tr -d '\r' <"$1"; }
export -f lines

n=0
for ((i = 0; i < ${#rows[@]}; i += 5)); do
    n=$((n + 1))
    name=${rows[i]}
    command=${rows[i + 1]}
    status=${rows[i + 2]}
    err=${rows[i + 3]}
    check=${rows[i + 4]}
    folder="$work/$n"
    mkdir -p "$folder"
    problem=""
    (
        cd "$folder"
        make_files
        set +e
        env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
            PATH="$(dirname "$gridcalc"):$PATH" bash -c "$command" 2>"$folder.err"
        echo $? >"$folder.status"
    )
    got=$(cat "$folder.status")
    [[ $got == "$status" ]] || problem+=" status $got, not $status;"
    want_err=$(printf '%b' "$err")
    [[ $(cat "$folder.err") == "$want_err" ]] || problem+=" standard error '$(cat "$folder.err")', not '$want_err';"
    (cd "$folder" && bash -c "$check") || problem+=" the check failed: $check;"
    if [[ -n $problem ]]; then
        echo "FAIL $name:$problem"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
done
[[ $failures -eq 0 ]]
