#!/bin/bash
# Converting files with no window: gridcalc --convert-to against two peers
# from Debian's archive, LibreOffice Calc (soffice --headless --convert-to)
# and Gnumeric (ssconvert), the three alternating run by run. Not part of CI
# or `make test`: it installs the peers (as root or through sudo).
#
#   numbers  the 1,499 by 1,499 sheet of 8-character numbers (1234.567) of
#            bench/open_peers.sh, saved by Calc as .xlsx, to CSV
#   formulas the workbook of 100,366 mixed formulas (products, running sums,
#            IF, VLOOKUP, SUMIF... bench/document/FormulaMix.h) as .xlsx, to
#            .xlsx with every formula worked out afresh: Calc's profile is set
#            to recalculate on load (by default it keeps an .xlsx's cached
#            results), Gnumeric is given --recalc
#   pdf      a sheet of 1,000 numbers (40 rows by 25 columns) saved by Calc
#            as .xlsx, to PDF
#   start    a one-cell CSV to CSV: the cost of starting, beside a bare
#            QCoreApplication made and gone (bench_core_floor) in the same run
#
# Each run is timed from its start to its exit, the output written (wall
# time, from bash's clock), with the peak resident size of its largest
# process (GNU time's maximum resident set size, which for Calc is its
# soffice.bin). One warm-up run of each program is not counted (Calc makes
# its profile then). Medians are printed, with the machine's load.
#
# Usage: bench/convert_peers.sh [runs] [tasks]   (5 runs; "numbers formulas pdf start")
#   GRIDCALC=path/to/gridcalc        (build/release/src/app/gridcalc)
#   BENCH=path/to/build/release/bench (bench_formula_mix_csv, bench_core_floor)
#   PROGRAMS="gridcalc calc"          leaves Gnumeric out
#   PIN=CPUS                          runs every program under taskset -c CPUS
set -eu

RUNS=${1:-5}
TASKS=${2:-numbers formulas pdf start}
PROGRAMS=${PROGRAMS:-gridcalc calc gnumeric}
GRIDCALC=$(realpath "${GRIDCALC:-build/release/src/app/gridcalc}")
BENCH=$(realpath "${BENCH:-build/release/bench}")
WORK=$(mktemp -d /tmp/gridcalc-convert-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

. "$(dirname "$0")/peers.sh"
install_missing libreoffice-calc gnumeric
[ -x "$GRIDCALC" ] || { echo "no gridcalc at $GRIDCALC (make bench builds it)" >&2; exit 1; }
for tool in document/bench_formula_mix_csv app/bench_core_floor; do
    [ -x "$BENCH/$tool" ] || { echo "no $BENCH/$tool (make bench builds it)" >&2; exit 1; }
done
PIN_WITH=()
[ -z "${PIN:-}" ] || PIN_WITH=(taskset -c "$PIN")

# No display for any of them.
unset DISPLAY WAYLAND_DISPLAY
export HOME=$WORK XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$WORK/runtime"
PROFILE=$WORK/lo-profile
lo() { soffice "-env:UserInstallation=file://$PROFILE" --headless "$@" >/dev/null 2>&1; }

# The files.
cd "$WORK"
numbers_csv > numbers.csv
awk 'BEGIN { srand(7); for (r = 0; r < 40; r++) { line = "";
      for (c = 0; c < 25; c++) line = line (c ? "," : "") sprintf("%d.%02d", int(rand() * 10000), int(rand() * 100));
      print line } }' > pdf.csv
lo --convert-to xlsx --outdir "$WORK" numbers.csv pdf.csv
"$BENCH/document/bench_formula_mix_csv" > formulas.csv
"$GRIDCALC" --convert-to xlsx --outdir "$WORK" formulas.csv
echo 42 > start.csv
for f in numbers.xlsx pdf.xlsx formulas.xlsx; do
    [ -s "$f" ] || { echo "no $f was made" >&2; exit 1; }
done
# Calc works every formula of an .xlsx and an .ods out on load.
xcu=$PROFILE/user/registrymodifications.xcu
[ -f "$xcu" ] || { echo "Calc made no profile at $PROFILE" >&2; exit 1; }
sed -i 's|</oor:items>|<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>\n<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>\n</oor:items>|' "$xcu"

# The task's input and output format.
input() { case $1 in numbers) echo numbers.xlsx ;; formulas) echo formulas.xlsx ;; pdf) echo pdf.xlsx ;; start) echo start.csv ;; esac; }
output() { case $1 in numbers | start) echo csv ;; formulas) echo xlsx ;; pdf) echo pdf ;; esac; }

# One run of PROGRAM on TASK: prints "seconds peak_MiB", having checked the
# output was written.
run() {
    local prog=$1 task=$2 in out dir start end kib
    in=$(input "$task")
    out=$(output "$task")
    dir=$WORK/out-$prog
    rm -rf "$dir"
    mkdir -p "$dir"
    case $prog in
        gridcalc) set -- "$GRIDCALC" --convert-to "$out" --outdir "$dir" "$in" ;;
        calc) set -- soffice "-env:UserInstallation=file://$PROFILE" --headless --convert-to "$out" --outdir "$dir" "$in" ;;
        gnumeric)
            if [ "$task" = formulas ]; then
                set -- ssconvert --recalc "$in" "$dir/${in%.*}.$out"
            else
                set -- ssconvert "$in" "$dir/${in%.*}.$out"
            fi
            ;;
        floor) set -- "$BENCH/app/bench_core_floor" ;;
    esac
    start=$EPOCHREALTIME
    "${PIN_WITH[@]}" /usr/bin/time -f %M -o "$WORK/kib" "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    kib=$(tail -n 1 "$WORK/kib")
    if [ "$prog" != floor ] && [ ! -s "$dir/${in%.*}.$out" ]; then
        echo "$prog wrote no ${in%.*}.$out for $task" >&2
        return 1
    fi
    echo "$(echo "$end - $start" | bc) $(echo "scale=1; $kib / 1024" | bc)"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
echo "$(nproc) processors, load average at the start: $(cut -d' ' -f1-3 /proc/loadavg); $RUNS alternating runs each, medians${PIN:+; pinned to processors $PIN}"
for task in $TASKS; do
    programs=$PROGRAMS
    [ "$task" = start ] && programs="$PROGRAMS floor"
    for prog in $programs; do run "$prog" "$task" >/dev/null; done
    for i in $(seq "$RUNS"); do
        for prog in $programs; do
            run "$prog" "$task" >> "$WORK/$task-$prog.txt"
        done
    done
    echo "$task: $(input "$task") ($(du -h "$(input "$task")" | cut -f1)) to $(output "$task")"
    g=$(cut -d' ' -f1 "$WORK/$task-gridcalc.txt" | median)
    gm=$(cut -d' ' -f2 "$WORK/$task-gridcalc.txt" | median)
    for prog in $programs; do
        s=$(cut -d' ' -f1 "$WORK/$task-$prog.txt" | median)
        m=$(cut -d' ' -f2 "$WORK/$task-$prog.txt" | median)
        if [ "$prog" = gridcalc ]; then
            printf '  %-9s %8.3f s %8.1f MiB\n' "$prog" "$s" "$m"
        elif [ "$prog" = floor ]; then
            printf '  %-9s %8.3f s %8.1f MiB   (gridcalc %.3f s more)\n' "$prog" "$s" "$m" "$(echo "$g - $s" | bc -l)"
        else
            printf '  %-9s %8.3f s %8.1f MiB   gridcalc %.1f times as fast, with %.0f%% of its peak memory\n' \
                "$prog" "$s" "$m" "$(echo "$s / $g" | bc -l)" "$(echo "100 * $gm / $m" | bc -l)"
        fi
    done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
