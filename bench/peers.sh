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
numbers_csv() {
    awk 'BEGIN { srand(42); for (r = 0; r < 1499; r++) { line = "";
          for (c = 0; c < 1499; c++) line = line (c ? "," : "") \
              sprintf("%d.%03d", 1000 + int(rand() * 9000), int(rand() * 1000));
          print line } }'
}
