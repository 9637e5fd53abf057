# What the scripts that time gridcalc beside its peers share; sourced.

# Installs whichever of the Debian packages named are missing (as root or
# through sudo).
install_missing() {
    local sudo missing="" p
    sudo=$( [ "$(id -u)" -eq 0 ] || echo sudo )
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    if [ -n "$missing" ]; then
        $sudo apt-get update -q
        # shellcheck disable=SC2086 # the names are words
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
    fi
}

# The sheet of 1,499 by 1,499 8-character numbers as CSV on standard output:
# from a fixed seed, every one with three decimals (1234.567), which a peer
# saving the sheet writes out in full.
# 1,000,000 rows by 5 columns of short numbers (about 30 MB): a long export.
long_csv() {
    awk 'BEGIN { srand(7); for (r = 0; r < 1000000; r++)
          printf "%d,%d,%d.%02d,%d\n", r + 1, int(rand() * 1000), int(rand() * 100),
                 int(rand() * 100), int(rand() * 50000) }'
}

# 100,000 rows by 20 columns of texts, numbers and dates, a year's shop export.
mixed_csv() {
    awk 'BEGIN { srand(11); split("north south east west centre", region, " ");
          for (r = 0; r < 100000; r++) { line = "";
            for (c = 0; c < 20; c++) {
              k = c % 4
              if (k == 0) v = "item" int(rand() * 5000)
              else if (k == 1) v = sprintf("%d.%02d", int(rand() * 900), int(rand() * 100))
              else if (k == 2) v = sprintf("2024-%02d-%02d", 1 + int(rand() * 12), 1 + int(rand() * 28))
              else v = region[1 + int(rand() * 5)]
              line = line (c ? "," : "") v }
            print line } }'
}

numbers_csv() {
    awk 'BEGIN { srand(42); for (r = 0; r < 1499; r++) { line = "";
          for (c = 0; c < 1499; c++) line = line (c ? "," : "") \
              sprintf("%d.%03d", 1000 + int(rand() * 9000), int(rand() * 1000));
          print line } }'
}
