#!/bin/bash
# Opening a sheet of 1,499 by 1,499 8-character numbers (1234.567) in
# gridcalc and in two peers from Debian's archive, LibreOffice Calc and
# Gnumeric, side by side under one Xvfb, the three programs alternating run
# by run: as CSV (about 20 MB), or as .xlsx or .ods saved by Calc itself from
# that CSV. Not part of CI or `make test`: it installs the peers (as root or
# through sudo).
#
# Each run starts the program with the file and ends when its window, titled
# with the file's name, is mapped and the program has gone idle. Two times
# are taken from the start: to its window showing (bench_window_shown asks
# the display every 5 ms; the sheet is drawn as the window maps, in Calc a
# few tenths of a second after)
# and to the last tick of processor time it used (sampled every 50 ms, idle
# after 1 s without a tick), which counts the work Calc goes on with after
# showing the sheet; the memory is the peak resident size (VmHWM) of its
# largest process. One warm-up run of each program is not
# counted (LibreOffice makes its profile then). Medians are printed.
#
# Usage: bench/open_peers.sh [runs] [csv|xlsx|ods]     (4 runs of the CSV by default)
#   SHAPE=long                  1,000,000 rows by 5 columns of short numbers instead
#   SHAPE=mixed                 100,000 rows by 20 columns of texts, numbers and dates
#   GRIDCALC=path/to/gridcalc   the program to measure (build/release/src/app/gridcalc)
#   WINDOW_SHOWN=path           the waiter (build/release/bench/app/bench_window_shown)
#   PROGRAMS="gridcalc calc"    leaves Gnumeric out (it takes minutes a run)
set -eu

RUNS=${1:-4}
FORMAT=${2:-csv}
PROGRAMS=${PROGRAMS:-gridcalc calc gnumeric}
GRIDCALC=${GRIDCALC:-build/release/src/app/gridcalc}
WINDOW_SHOWN=${WINDOW_SHOWN:-build/release/bench/app/bench_window_shown}
WORK=$(mktemp -d /tmp/gridcalc-open-bench.XXXXXX)
FILE=$WORK/bench.$FORMAT
DISPLAY_NUMBER=${DISPLAY_NUMBER:-93}

. "$(dirname "$0")/peers.sh"
install_missing libreoffice-calc gnumeric xvfb xdotool
[ -x "$GRIDCALC" ] || { echo "no gridcalc at $GRIDCALC (make bench builds it)" >&2; exit 1; }
[ -x "$WINDOW_SHOWN" ] || { echo "no waiter at $WINDOW_SHOWN (make bench builds it)" >&2; exit 1; }

# The file: numbers_csv's, as CSV or saved by Calc.
case ${SHAPE:-square} in
    long) long_csv > "$WORK/bench.csv" ;;
    mixed) mixed_csv > "$WORK/bench.csv" ;;
    *) numbers_csv > "$WORK/bench.csv" ;;
esac
if [ "$FORMAT" != csv ]; then
    soffice "-env:UserInstallation=file://$WORK/lo-profile" --headless \
        --convert-to "$FORMAT" --outdir "$WORK" "$WORK/bench.csv" >/dev/null 2>&1
    [ -s "$FILE" ] || { echo "LibreOffice Calc made no $FILE" >&2; exit 1; }
fi

Xvfb ":$DISPLAY_NUMBER" -screen 0 1920x1080x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
export DISPLAY=":$DISPLAY_NUMBER"
sleep 1

# The clock as bash keeps it: reading it starts no process. Every process
# this script starts while a program opens its file takes processor time
# from that program on a small machine, so the wait for its window starts
# one waiter and nothing else.
now() { echo "$EPOCHREALTIME"; }

# Processor ticks used so far by pid and its children.
ticks() {
    total=0
    for p in $1 $(pgrep -P "$1" 2>/dev/null); do
        [ -r "/proc/$p/stat" ] || continue
        t=$(awk '{ print $14 + $15 }' "/proc/$p/stat" 2>/dev/null || echo 0)
        total=$((total + t))
    done
    echo "$total"
}

# The largest VmHWM, in KiB, among pid and its children.
peak() {
    best=0
    for p in $1 $(pgrep -P "$1" 2>/dev/null); do
        k=$(awk '/VmHWM/ { print $2 }' "/proc/$p/status" 2>/dev/null || echo 0)
        [ "${k:-0}" -gt "$best" ] && best=$k
    done
    echo "$best"
}

# measure NAME COMMAND...: prints "seconds_to_last_tick peak_MiB seconds_to_window".
measure() {
    name=$1
    shift
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 &
    pid=$!
    # The window titled with the file's name, mapped; a start that shows
    # no window in two minutes (a peer's start can hang) fails the run.
    if ! "$WINDOW_SHOWN" bench "$pid" 120; then
        kill -0 "$pid" 2>/dev/null || { echo "$name exited early" >&2; return 1; }
        echo "$name showed no window in 120 s" >&2
        pkill -KILL -P "$pid" 2>/dev/null || true
        kill -KILL "$pid" 2>/dev/null || true
        return 1
    fi
    shown=$EPOCHREALTIME
    last=$(ticks "$pid")
    last_time=$(now)
    idle_since=$(now)
    while :; do
        sleep 0.05
        t=$(ticks "$pid")
        if [ "$t" != "$last" ]; then
            last=$t
            last_time=$(now)
            idle_since=$last_time
        elif [ "$(echo "$(now) - $idle_since > 1" | bc)" -eq 1 ]; then
            break
        fi
    done
    mem=$(peak "$pid")
    pkill -KILL -P "$pid" 2>/dev/null || true
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    while xdotool search --name "bench" >/dev/null 2>&1; do sleep 0.1; done
    echo "$(echo "$last_time - $start" | bc) $(echo "$mem / 1024" | bc) $(echo "$shown - $start" | bc)"
}

# A folder of its own for the journals: one left by a killed run would be
# offered back at the next start.
run_gridcalc() {
    rm -rf "$WORK/data"
    XDG_DATA_HOME=$WORK/data measure gridcalc "$GRIDCALC" "$FILE"
}
run_calc() {
    if [ "$FORMAT" = csv ]; then
        set -- "--infilter=Text - txt - csv (StarCalc):44,34,76,1"
    else
        set --
    fi
    measure calc soffice --calc --norestore --nologo --nodefault \
        "-env:UserInstallation=file://$WORK/lo-profile" "$@" "$FILE"
}
run_gnumeric() { HOME=$WORK measure gnumeric gnumeric --no-splash "$FILE"; }

# Calc now and then leaves at once, having handed the file to an instance
# still going away: such a run is started again, twice at most.
attempt() {
    "$@" || { sleep 2; "$@"; } || { sleep 2; "$@"; }
}
for prog in $PROGRAMS; do attempt "run_$prog" >/dev/null; done
for i in $(seq "$RUNS"); do
    for prog in $PROGRAMS; do
        attempt "run_$prog" >> "$WORK/$prog.txt"
    done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
case ${SHAPE:-square} in
    long) what="1,000,000 by 5 $FORMAT of short numbers" ;;
    mixed) what="100,000 by 20 $FORMAT of texts, numbers and dates" ;;
    *) what="1,499 by 1,499 $FORMAT of 8-character numbers" ;;
esac
echo "opening a $what ($(du -h "$FILE" | cut -f1)), medians of $RUNS alternating runs"
for prog in $PROGRAMS; do
    s=$(cut -d' ' -f1 "$WORK/$prog.txt" | median)
    m=$(cut -d' ' -f2 "$WORK/$prog.txt" | median)
    w=$(cut -d' ' -f3 "$WORK/$prog.txt" | median)
    printf '%-9s %6.2f s to its window, %6.2f s to its last tick  %6.0f MiB peak\n' "$prog" "$w" "$s" "$m"
    eval "${prog}_s=$s ${prog}_m=$m ${prog}_w=$w"
done
budget=$( [ "$FORMAT" = ods ] && echo 4 || echo 5 )
# A long or mixed sheet, where the lead should be widest: 10 times, 40%.
memory=50
[ "${SHAPE:-square}" = square ] || { budget=10; memory=40; }
printf 'gridcalc is %.1f times as fast as LibreOffice Calc to the window showing the sheet (budget %s), %.1f times to the last tick, with %.0f%% of its peak memory (budget under %s%%)\n' \
    "$(echo "$calc_w / $gridcalc_w" | bc -l)" "$budget" "$(echo "$calc_s / $gridcalc_s" | bc -l)" \
    "$(echo "100 * $gridcalc_m / $calc_m" | bc -l)" "$memory"
