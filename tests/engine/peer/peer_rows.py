#!/usr/bin/env python3
"""Has both peers, LibreOffice Calc and Gnumeric, work rows of formulas
out; the engine's tests take their expected values from what this makes.
A rows file is of one of two kinds.

A category's rows (database.rows, financial.rows, ...: the categories whose
tests read tests/engine/PeerRows.h) give their own grid:
    cell<TAB>A1<TAB>3                       a cell of the grid the rows read
    row<TAB>=PMT(0.05;10;1000)<TAB>rule     a formula as gridcalc writes it
    row<TAB>=...<TAB>rule<TAB>gnumeric      ... following the named peer
and this writes <category>.expected beside them, a tab-separated table:
    cell  name  text
    row   formula  calc  gnumeric  follow  rule
Both peers read one CSV of the grid with the formulas in column AD. Calc
shows 15 significant digits, Gnumeric up to 20.

    tests/engine/peer/peer_rows.py statistical financial ...

A list of formulas over the grid of tests/engine/LanguageSheet.h (math.rows,
text.rows, ...) holds one formula a line, as gridcalc writes it
("=SUM(A1:A2)", ";" between arguments), optionally followed by a tab and
the rule the row shows, and by another tab and the formula the peers are
given instead, where they spell the function otherwise (FORMULA for
FORMULATEXT) or lack it and an equivalent formula stands for it (INDEX and
MATCH for XLOOKUP). Each formula stands in AD30 of a CSV of its own that
holds the grid, where the tests work theirs out; an array formula
("{=...}", which a CSV cannot carry) stands in a flat OpenDocument file
instead. This prints each row with the peers' result, as the test's table
writes it, marking where they differ:

    tests/engine/peer/peer_rows.py tests/engine/peer/math.rows

In both, the peers are given the formulas in their own syntax (Office Open
XML's function names, "," between arguments); Calc (soffice --headless, its
CSV filter evaluating formulas) and Gnumeric (ssconvert) each work the CSVs
out and write them back as shown. "#" starts a comment line."""

import csv
import html
import os
import re
import subprocess
import sys
import tempfile

# The cells of LanguageSheet.h.
GRID = {
    "A1": 3, "A2": 4, "A3": "apple", "A5": -2.5, "A6": "3+4", "A7": 10,
    "H1": "Fruit", "I1": "Qty", "J1": "Price",
    "H2": "apples", "I2": 10, "J2": 0.5,
    "H3": "pears", "I3": 4, "J3": 0.75,
    "H4": "figs", "I4": 0, "J4": 2,
    "H5": "kiwis", "I5": 7, "J5": 1.25,
    "L1": 0, "M1": "F", "L2": 10, "M2": "D", "L3": 20, "M3": "C",
    "L4": 50, "M4": "B", "L5": 100, "M5": "A",
    "N1": "  hello   world  ", "N2": "Straße", "N3": "ığüşöç", "N4": "İstanbul",
    "N5": "ÉCOLE élève", "N6": "a-b c's",
    "B30": 5, "B31": 6, "AD28": 7, "P1": "=1/0", "P2": 4,
}
HERE = os.path.dirname(os.path.abspath(__file__))
FIRST_ROW = 30
COLUMN = 30  # AD
# Calc's CSV export: UTF-8, the cells as shown.
CALC_CSV = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true,false,false,false"


def column_number(letters):
    n = 0
    for c in letters:
        n = n * 26 + ord(c) - 64
    return n


def column_letters(n):
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


REF = re.compile(r"(\$?[A-Z]{1,3}\$?\d+(?::\$?[A-Z]{1,3}\$?\d+)?|\$?[A-Z]{1,3}:\$?[A-Z]{1,3}|\$?\d+:\$?\d+)")


def to_odf(formula):
    """gridcalc's formula as OpenFormula: references bracketed."""
    out = []
    parts = re.split(r'("[^"]*")', formula[1:])
    for i, part in enumerate(parts):
        if i % 2:
            out.append(part)
            continue

        def bracket(m):
            text = m.group(0)
            start = m.start()
            if start > 0 and (part[start - 1].isalnum() or part[start - 1] in "._"):
                return text
            end = m.end()
            if end < len(part) and part[end] == "(":
                return text  # a function name such as LOG10
            return "[" + ":".join("." + p for p in text.split(":")) + "]"

        out.append(REF.sub(bracket, part))
    return "of:=" + "".join(out)


# Functions OpenFormula spells otherwise.
ODF_NAMES = {"TEXTJOIN": "COM.MICROSOFT.TEXTJOIN", "CONCAT": "COM.MICROSOFT.CONCAT"}


def odf_names(formula):
    return re.sub(r"\b([A-Z][A-Z0-9.]*)\(",
                  lambda m: ODF_NAMES.get(m.group(1), m.group(1)) + "(", formula)


def cell_xml(value):
    if value is None:
        return "<table:table-cell/>"
    if isinstance(value, str) and value.startswith("{="):
        # An array formula of one cell.
        return ('<table:table-cell table:formula="%s" table:number-matrix-columns-spanned="1" '
                'table:number-matrix-rows-spanned="1"/>'
                % html.escape(odf_names(to_odf(value[1:-1]))))
    if isinstance(value, str) and value.startswith("="):
        return '<table:table-cell table:formula="%s"/>' % html.escape(to_odf(value))
    if isinstance(value, bool):
        return ('<table:table-cell office:value-type="boolean" office:boolean-value="%s"/>'
                % ("true" if value else "false"))
    if isinstance(value, (int, float)):
        return '<table:table-cell office:value-type="float" office:value="%r"/>' % value
    return ('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
            % html.escape(value))


def table(name, cells):
    rows = max(r for (_, r) in cells)
    columns = max(c for (c, _) in cells)
    lines = []
    for r in range(1, rows + 1):
        lines.append("<table:table-row>" +
                     "".join(cell_xml(cells.get((c, r))) for c in range(1, columns + 1)) +
                     "</table:table-row>")
    return '<table:table table:name="%s">\n%s\n</table:table>' % (name, "\n".join(lines))


def fods(tables):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
            'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" '
            'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
            '<office:body><office:spreadsheet>\n' + "\n".join(tables) +
            "\n</office:spreadsheet></office:body></office:document>\n")


def peer_syntax(formula):
    """gridcalc's ";" between arguments is the peers' "," in English CSV; an
    array constant's ";" between rows stays."""
    out, quoted, braces = [], False, 0
    for c in formula:
        if c == '"':
            quoted = not quoted
        elif not quoted and c in "{}":
            braces += 1 if c == "{" else -1
        out.append("," if c == ";" and not quoted and braces == 0 else c)
    return "".join(out)


def agreed(calc, gnumeric):
    """The two peers' texts, Calc's kept as it shows where both mean the
    same: Gnumeric's longer digits rounded to Calc's 15, Calc's 1 and 0 for
    Gnumeric's TRUE and FALSE (Calc's CSV writes truth values as numbers),
    and Calc's exponent form (1.5E+15) as gridcalc writes it (1.5E15)."""
    m = re.fullmatch(r"(-?\d(?:\.\d+)?)E([+-]\d+)", calc)
    if m:
        calc = "%sE%d" % (m.group(1), int(m.group(2)))
    if (calc, gnumeric) in (("1", "TRUE"), ("0", "FALSE")):
        return gnumeric, gnumeric
    if calc != gnumeric and fifteen_digits(calc) == fifteen_digits(gnumeric):
        return calc, calc
    return calc, gnumeric


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def fifteen_digits(text):
    """A peer's number text to 15 significant digits, as gridcalc shows it."""
    if re.match(r"-?0\d", text):
        return text  # a numeral's leading zeros (BASE), no number
    try:
        value = float(text)
    except ValueError:
        return text
    if value == 0:
        return "0"
    shown = "%.15g" % value
    if "e" in shown:
        mantissa, exponent = shown.split("e")
        if "." in mantissa:
            mantissa = mantissa.rstrip("0").rstrip(".")
        return "%sE%d" % (mantissa, int(exponent))
    if "." in shown:
        shown = shown.rstrip("0").rstrip(".")
    return shown


def main():
    for argument in sys.argv[1:]:
        path = argument if argument.endswith(".rows") else os.path.join(HERE, argument + ".rows")
        if is_category(path):
            write_expected(path)
        else:
            print_rows(path)


def print_rows(path):
    rows = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        formula, _, rest = line.partition("\t")
        rule, _, spelled = rest.partition("\t")
        rows.append((formula, rule, spelled or formula))
    grid = {}
    for name, value in GRID.items():
        m = re.match(r"([A-Z]+)(\d+)", name)
        grid[(column_number(m.group(1)), int(m.group(2)))] = value
    if rows and all(formula.startswith("{=") for formula, _, _ in rows):
        calc, gnumeric = array_results(rows, grid)
    else:
        calc, gnumeric = formula_results(rows, grid)
    for i, (formula, rule, _) in enumerate(rows):
        c, g = agreed(calc[i], gnumeric[i])
        mark = "" if c == g else "   DIFFER: Gnumeric " + g
        print('{%s, %s, %s},%s' % (json_text(formula), json_text(c), json_text(rule), mark))


def formula_results(rows, grid):
    """Each formula in AD30 of a CSV of its own that holds the grid: what
    Calc and Gnumeric show there."""
    with tempfile.TemporaryDirectory() as work:
        # One CSV a formula, the grid's cells and the formula in AD30.
        sources = []
        for i, (_, _, spelled) in enumerate(rows):
            cells = dict(grid)
            cells[(COLUMN, FIRST_ROW)] = peer_syntax(spelled)
            source = os.path.join(work, "r%d.csv" % (i + 1))
            with open(source, "w", newline="", encoding="utf-8") as f:
                csv.writer(f, quoting=csv.QUOTE_ALL).writerows(
                    [["" if cells.get((c, r)) is None else str(cells[(c, r)])
                      for c in range(1, COLUMN + 1)] for r in range(1, FIRST_ROW + 1)])
            sources.append(source)
        calc, gnumeric = worked_out(sources, work)
    return [cell_at(sheet) for sheet in calc], [cell_at(sheet) for sheet in gnumeric]


def worked_out(sources, work):
    """Each CSV as Calc and as Gnumeric work it out: two lists of sheets,
    each a list of rows of shown texts."""
    calc_dir = os.path.join(work, "calc")
    # The import filter's last field evaluates formulas; the export writes
    # the cells as shown.
    subprocess.run(["soffice", "--headless",
                    "--infilter=CSV:44,34,76,1,,1033,false,false,false,false,false,false,true",
                    "--convert-to", CALC_CSV,
                    "--outdir", calc_dir] + sources, check=True, capture_output=True)
    calc, gnumeric = [], []
    for i, source in enumerate(sources):
        calc.append(read_csv(os.path.join(calc_dir, os.path.basename(source))))
        target = os.path.join(work, "gnumeric-%d.csv" % (i + 1))
        subprocess.run(["ssconvert", source, target], check=True, capture_output=True)
        gnumeric.append(read_csv(target))
    return calc, gnumeric


def is_category(path):
    """Whether a rows file gives its own grid (cell and row lines)."""
    with open(path, encoding="utf-8") as f:
        return any(line.startswith(("cell\t", "row\t")) for line in f)


def read_category(path):
    cells, rows = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if parts[0] == "cell":
                cells.append((parts[1], parts[2] if len(parts) > 2 else ""))
            elif parts[0] == "row":
                follow = parts[3] if len(parts) > 3 else ""
                rows.append((parts[1], parts[2], follow))
            else:
                sys.exit("%s: no such line kind: %s" % (path, line))
    return cells, rows


def write_expected(path):
    """A category's rows worked out into <category>.expected beside them:
    one CSV of its grid, the formulas down column AD from row 1."""
    category = os.path.splitext(os.path.basename(path))[0]
    cells, rows = read_category(path)
    grid = {}
    for name, text in cells:
        m = re.fullmatch(r"([A-Z]+)([0-9]+)", name)
        grid[(int(m.group(2)), column_number(m.group(1)))] = text
    for i, (formula, _, _) in enumerate(rows):
        grid[(i + 1, COLUMN)] = peer_syntax(formula)
    # Gnumeric writes its CSV from the first column used: use column A.
    grid[(len(rows) + 2, 1)] = "end"
    height = max(r for r, _ in grid)
    width = max(c for _, c in grid)
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "grid.csv")
        with open(source, "w", newline="", encoding="utf-8") as f:
            csv.writer(f, quoting=csv.QUOTE_ALL).writerows(
                [[grid.get((r, c), "") for c in range(1, width + 1)]
                 for r in range(1, height + 1)])
        (calc,), (gnumeric,) = worked_out([source], work)

    def column(sheet):
        return [sheet[i][COLUMN - 1] if i < len(sheet) and len(sheet[i]) >= COLUMN else ""
                for i in range(len(rows))]

    with open(os.path.join(os.path.dirname(path), category + ".expected"), "w",
              encoding="utf-8") as f:
        f.write("# Made by peer_rows.py from %s.rows; do not edit.\n" % category)
        for name, text in cells:
            f.write("cell\t%s\t%s\n" % (name, text))
        for (formula, rule, follow), c, g in zip(rows, column(calc), column(gnumeric)):
            f.write("row\t%s\t%s\t%s\t%s\t%s\n" % (formula, c, g, follow, rule))


def array_results(rows, grid):
    """Array formulas, which a CSV cannot carry: each in AD30 of a flat
    OpenDocument file of the grid. Calc works it out as it converts the file
    to CSV; Gnumeric reads the .xlsx Calc writes of it (t="array") and works
    it out again (--recalc)."""
    calc, gnumeric = [], []
    with tempfile.TemporaryDirectory() as work:
        sources = []
        for i, (formula, _, spelled) in enumerate(rows):
            cells = dict(grid)
            cells[(COLUMN, FIRST_ROW)] = spelled
            source = os.path.join(work, "r%d.fods" % (i + 1))
            with open(source, "w", encoding="utf-8") as f:
                f.write(fods([table("Sheet1", cells)]))
            sources.append(source)
        for kind in (CALC_CSV, "xlsx"):
            subprocess.run(["soffice", "--headless", "--convert-to", kind, "--outdir", work]
                           + sources, check=True, capture_output=True)
        for source in sources:
            stem = source[:-len(".fods")]
            calc.append(cell_at(read_csv(stem + ".csv")))
            subprocess.run(["ssconvert", "--recalc", stem + ".xlsx", stem + "-g.csv"],
                           check=True, capture_output=True)
            gnumeric.append(cell_at(read_csv(stem + "-g.csv")))
    return calc, gnumeric


def cell_at(sheet):
    if FIRST_ROW - 1 < len(sheet) and COLUMN - 1 < len(sheet[FIRST_ROW - 1]):
        return sheet[FIRST_ROW - 1][COLUMN - 1]
    return ""


def json_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


if __name__ == "__main__":
    main()
