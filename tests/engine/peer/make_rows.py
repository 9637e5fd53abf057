#!/usr/bin/env python3
"""Works out the expected values of a category's rows in both peers.

Reads tests/engine/peer/<category>.rows:
    cell<TAB>A1<TAB>3                       a cell of the grid the rows read
    row<TAB>=PMT(0.05;10;1000)<TAB>rule     a formula as gridcalc writes it
    row<TAB>=...<TAB>rule<TAB>gnumeric      ... following the named peer
and writes <category>.expected, a tab-separated table the engine's test reads:
    cell  name  text
    row   formula  calc  gnumeric  follow  rule
Both peers read one CSV of the grid with the formulas in column AD
(LibreOffice Calc: soffice --headless with its CSV filter evaluating
formulas; Gnumeric: ssconvert). Calc shows 15 significant digits, Gnumeric
up to 20. Run from anywhere: make_rows.py statistical financial ...
"""
import csv
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FORMULA_COLUMN = 30  # AD


def column_index(letters):
    n = 0
    for c in letters:
        n = n * 26 + ord(c) - ord('A') + 1
    return n


def peer_syntax(formula):
    """gridcalc's ';' between arguments is the peers' ',' in English CSV."""
    out, quoted = [], False
    for c in formula:
        if c == '"':
            quoted = not quoted
        out.append(',' if c == ';' and not quoted else c)
    return ''.join(out)


def read_rows(path):
    cells, rows = [], []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            parts = line.split('\t')
            if parts[0] == 'cell':
                cells.append((parts[1], parts[2] if len(parts) > 2 else ''))
            elif parts[0] == 'row':
                follow = parts[3] if len(parts) > 3 else ''
                rows.append((parts[1], parts[2], follow))
            else:
                sys.exit('%s: no such line kind: %s' % (path, line))
    return cells, rows


def grid_csv(cells, rows):
    grid = {}
    for name, text in cells:
        m = re.fullmatch(r'([A-Z]+)([0-9]+)', name)
        grid[(int(m.group(2)), column_index(m.group(1)))] = text
    for i, (formula, _, _) in enumerate(rows):
        grid[(i + 1, FORMULA_COLUMN)] = peer_syntax(formula)
    # Gnumeric writes its CSV from the first column used: use column A.
    grid[(len(rows) + 2, 1)] = 'end'
    height = max(r for r, _ in grid)
    width = max(c for _, c in grid)
    return [[grid.get((r, c), '') for c in range(1, width + 1)] for r in range(1, height + 1)]


def peer_results(table, count):
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, 'grid.csv')
        with open(source, 'w', newline='', encoding='utf-8') as f:
            csv.writer(f, quoting=csv.QUOTE_ALL).writerows(table)
        out = os.path.join(work, 'calc')
        subprocess.run(['soffice', '--headless',
                        '--infilter=CSV:44,34,76,1,,1033,false,false,false,false,false,false,true',
                        '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true,false,false,false',
                        '--outdir', out, source], check=True, capture_output=True)
        gnumeric = os.path.join(work, 'gnumeric.csv')
        subprocess.run(['ssconvert', source, gnumeric], check=True, capture_output=True)

        def column(path):
            with open(path, encoding='utf-8') as f:
                lines = list(csv.reader(f))
            return [lines[i][FORMULA_COLUMN - 1] if i < len(lines) and len(lines[i]) >= FORMULA_COLUMN
                    else '' for i in range(count)]
        return column(os.path.join(out, 'grid.csv')), column(gnumeric)


def main():
    for category in sys.argv[1:]:
        cells, rows = read_rows(os.path.join(HERE, category + '.rows'))
        calc, gnumeric = peer_results(grid_csv(cells, rows), len(rows))
        with open(os.path.join(HERE, category + '.expected'), 'w', encoding='utf-8') as f:
            f.write('# Made by make_rows.py from %s.rows; do not edit.\n' % category)
            for name, text in cells:
                f.write('cell\t%s\t%s\n' % (name, text))
            for (formula, rule, follow), c, g in zip(rows, calc, gnumeric):
                f.write('row\t%s\t%s\t%s\t%s\t%s\n' % (formula, c, g, follow, rule))


if __name__ == '__main__':
    main()
