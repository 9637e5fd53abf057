#!/usr/bin/env python3
"""Writes the sweeps' rows (sweep_distributions.rows, sweep_rates.rows):
the distributions and their inverses, and the rates RATE, IRR and XIRR
solve for, over a spread of arguments, in the older names both peers know.
peer_rows.py then has the peers work them out."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, comment, cells, rows):
    with open(os.path.join(HERE, name + '.rows'), 'w') as f:
        f.write('# ' + comment + ' Made by make_sweeps.py.\n')
        for cell, value in cells:
            f.write('cell\t%s\t%s\n' % (cell, value))
        for formula in rows:
            f.write('row\t%s\tsweep\n' % formula)


def g(x):
    return ('%.6g' % x).replace('e-0', 'E-').replace('e-', 'E-').replace('e+0', 'E').replace('e+', 'E')


rows = []
for x in [-37, -30, -20, -10, -5, -3, -2, -1.5, -1, -0.5, -0.1, 0, 0.1, 0.5, 1, 2, 3, 5, 8]:
    rows.append('=NORMSDIST(%s)' % g(x))
for p in [1e-300, 1e-100, 1e-20, 1e-10, 1e-5, 0.001, 0.01, 0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.95, 0.99, 0.999]:
    rows.append('=NORMSINV(%s)' % g(p))
for df in [1, 2, 3, 5, 10, 30, 100]:
    for x in [0.1, 0.5, 1, 2, 3, 5, 10, 30]:
        rows.append('=TDIST(%s;%d;1)' % (g(x), df))
    for p in [1e-6, 0.001, 0.01, 0.05, 0.2, 0.5, 0.9]:
        rows.append('=TINV(%s;%d)' % (g(p), df))
for df in [1, 2, 3, 5, 10, 30, 100]:
    for x in [0.01, 0.5, 1, 2, 5, 10, 20, 50, 100]:
        rows.append('=CHIDIST(%s;%d)' % (g(x), df))
    for p in [1e-6, 0.001, 0.05, 0.5, 0.95, 0.999]:
        rows.append('=CHIINV(%s;%d)' % (g(p), df))
for d1, d2 in [(1, 1), (2, 5), (5, 2), (6, 4), (10, 30), (30, 10)]:
    for x in [0.1, 0.5, 1, 2, 5, 20]:
        rows.append('=FDIST(%s;%d;%d)' % (g(x), d1, d2))
    for p in [0.001, 0.05, 0.5, 0.95]:
        rows.append('=FINV(%s;%d;%d)' % (g(p), d1, d2))
for a, b in [(0.5, 0.5), (1, 3), (2, 5), (8, 10), (30, 2)]:
    for x in [0.01, 0.2, 0.5, 0.8, 0.99]:
        rows.append('=BETADIST(%s;%s;%s)' % (g(x), g(a), g(b)))
    for p in [0.001, 0.1, 0.5, 0.9, 0.999]:
        rows.append('=BETAINV(%s;%s;%s)' % (g(p), g(a), g(b)))
for a, s in [(0.5, 1), (1, 2), (3, 0.5), (9, 2), (50, 1)]:
    for x in [0.01, 0.5, 1, 5, 20, 80]:
        rows.append('=GAMMADIST(%s;%s;%s;TRUE)' % (g(x), g(a), g(s)))
    for p in [0.001, 0.1, 0.5, 0.9, 0.999]:
        rows.append('=GAMMAINV(%s;%s;%s)' % (g(p), g(a), g(s)))
for n, p in [(10, 0.5), (100, 0.01), (1000, 0.3)]:
    for k in [0, 1, n // 10, n // 3, n // 2, n - 1]:
        rows.append('=BINOMDIST(%d;%d;%s;TRUE)' % (k, n, g(p)))
        rows.append('=BINOMDIST(%d;%d;%s;FALSE)' % (k, n, g(p)))
for m in [0.1, 1, 5, 50, 500]:
    for k in [0, 1, 5, 50, 500, 1000]:
        rows.append('=POISSON(%d;%s;TRUE)' % (k, g(m)))
write('sweep_distributions', 'The distributions and inverses over a spread of arguments.', [], rows)

cells = []
rates = []
for n, pmt, pv in [(10, -100, 800), (36, -300, 9000), (360, -1073.64, 200000), (5, -200, 900),
                   (12, -10, 100), (60, 500, -20000), (24, -50, 1500), (4, -300, 1000)]:
    rates.append('=RATE(%d;%s;%s)' % (n, g(pmt), g(pv)))
    rates.append('=RATE(%d;%s;%s;0;1)' % (n, g(pmt), g(pv)))
flows = [[-1000, 300, 400, 500, 200], [-500, 100, 100, 100, 100, 100, 100], [-100, 30, 35, 40, 45],
         [-2000, 100, 100, 100, 3000], [-1000, 1100], [-1000, 10, 10, 10, 1100]]
dates = [45292, 45383, 45474, 45566, 45658, 45900, 46100]
for j, flow in enumerate(flows):
    column = chr(ord('A') + j)
    for i, v in enumerate(flow):
        cells.append(('%s%d' % (column, i + 1), v))
    rng = '%s1:%s%d' % (column, column, len(flow))
    rates.append('=IRR(%s)' % rng)
    cells += [('H%d' % (i + 1), d) for i, d in enumerate(dates)] if j == 0 else []
    rates.append('=XIRR(%s;H1:H%d)' % (rng, len(flow)))
write('sweep_rates', 'The rates RATE, IRR and XIRR solve for; flows in A to G, dates in H.',
      cells, rates)
