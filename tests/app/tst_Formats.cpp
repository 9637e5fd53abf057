// Formats through the window, driven with real keys, the real clipboard and
// the Format menu's keys: typed and pasted texts read into a value and a
// format, formats on a selected block, decimals, dates in formulas, and each
// change undone as one step.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUndoStack>

#include "WindowFixture.h"
#include "document/SheetDocument.h"
#include "sheet/CellFormat.h"

// Drives the sheet's window by scripted keys and checks what each entry leaves behind: the stored
// text, the value the grid gives, the cell's format and the undo stack. Each test sends steps
// through run(), which act on m_form, then reads the result back through the small readers
// FormatAt, Stored and Shown. Cells are named column first and counted from 1, so 2,2 is B2. A
// window is opened before and closed after each test and data row, and the checks that count undo
// steps from zero rely on that.
class tst_Formats : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the cells, formats or undo steps of the one before.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void typedTextsAreRead_data();
    void typedTextsAreRead();
    void formatKeysSetTheSelectedBlock_data();
    void formatKeysSetTheSelectedBlock();
    void decimalsMoreAndFewer();
    void aDatePlusDaysShowsADate();
    void pastedTextsAreReadAsOneStep();
    void formulaBoxReadsAsTyped();
    void csvKeepsValuesAndShownFormats();
    void copyCarriesWhatCellsDraw();
    void pastedHtmlGivesItsCells();
    void datesTypedUnderEachLocale_data();
    void datesTypedUnderEachLocale();

private:
    // Goes through m_form at each call instead of keeping a reference, so a check made after
    // OpenFile reads the sheet that is open then.
    const TCellFormats& Formats() const { return m_form->Document->Sheet().Formats(); }
    // Gives the format set on the cell as one code: kind, decimals, grouping mark, symbol, and
    // "after" when the symbol follows the number. "Currency;2;,;$;;" is two decimals, grouped by
    // commas, with $ in front; General stands alone. For the format a formula's result is shown
    // in, the tests ask Formats().Shown instead.
    QString FormatAt(int col, int row) const {
        return QString::fromStdString(FormatCode(Formats().SetFormat(col, row)));
    }
    // Reads the Formulas table, not the window's document, so it gives the cell's text as stored:
    // an apostrophe that marks a text is part of it.
    QString Stored(int col, int row) const {
        return QString::fromStdString(std::string(Formulas[col][row].View()));
    }
    // What the grid holds for the cell before its format is applied: 0.12 for a cell typed as 12%,
    // and a day number for a date. For a formula it is the result.
    QString Shown(int col, int row) const {
        return QString::fromStdString(std::string(m_form->ExcelGrid->Cells(col, row)));
    }
};

void tst_Formats::typedTextsAreRead_data() {
    QTest::addColumn<bool>("text");  // B2 is made Text first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");

    // Without a sign, a group or a date in it, a number sets no format, not even one for its
    // single decimal.
    QTest::newRow("a plain number stays") << false << "7.5"
                                          << "7.5"
                                          << "General";
    // The value is divided by a hundred, and the format takes the decimals typed, here none.
    QTest::newRow("percent") << false << "12%"
                             << "0.12"
                             << "Percent;0;;;;";
    // The two decimals come from the typed ".00", which the value itself drops. The format groups
    // by commas although none was typed.
    QTest::newRow("dollars") << false << "$12.00"
                             << "12"
                             << "Currency;2;,;$;;";
    // Keys type ASCII only; the table of typed texts has "12.00 €".
    QTest::newRow("a symbol after") << false << "12.00 $"
                                    << "12"
                                    << "Currency;2;,;$;after;";
    // The comma and the last zero leave the value and live on in the format, as grouping and two
    // decimals.
    QTest::newRow("grouped") << false << "1,234.50"
                             << "1234.5"
                             << "Number;2;,;;;";
    // A date is stored as a day number, with day 0 on 1899-12-30, so 2026-12-15 is 46371.
    QTest::newRow("an ISO date") << false << "2026-12-15"
                                 << "46371"
                                 << "Date;0;;;;";
    // Neither a date nor 555 minus 1234: the dash alone must not turn the entry into a number.
    QTest::newRow("a phone number stays as typed") << false << "555-1234"
                                                   << "555-1234"
                                                   << "General";
    QTest::newRow("a phone number into Text is marked a text") << true << "555-1234"
                                                               << "'555-1234"
                                                               << "Text";
    // Under General the same entry would become a day number; the Text format set beforehand wins,
    // and the apostrophe is added to what was typed.
    QTest::newRow("a date into Text too") << true << "2024-03-05"
                                          << "'2024-03-05"
                                          << "Text";
    // Here the apostrophe is typed, not added, and the format stays General: the mark alone keeps
    // the date from being read.
    QTest::newRow("an apostrophe keeps a date a text") << false << "'2024-03-05"
                                                       << "'2024-03-05"
                                                       << "General";
}

void tst_Formats::typedTextsAreRead() {
    QFETCH(bool, text);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(QString, format);
    run("goto 2,2");
    if (text) {
        m_form->findChild<QAction*>("actFormatText")->trigger();
    }
    // Taken after the Text format is set, so that only what the typing adds is counted below.
    const int steps = m_form->Document->UndoStack().index();
    run("type " + typed + "; key Return");
    QCOMPARE(Stored(2, 2), value);
    QCOMPARE(Shown(2, 2), value);
    QCOMPARE(FormatAt(2, 2), format);
    // The value and the format it brings must share one step; with two, a single Ctrl+Z would
    // leave the cell half changed.
    QCOMPARE(m_form->Document->UndoStack().index(), steps + 1);
    run("key Ctrl+Z");
    QCOMPARE(Stored(2, 2), QString());
    // Undo goes back to the format the cell had before the typing, so the rows made Text first are
    // Text again, not General.
    QCOMPARE(FormatAt(2, 2), QString(text ? "Text" : "General"));
}

void tst_Formats::formatKeysSetTheSelectedBlock_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("format");
    QTest::newRow("Ctrl+Shift+1 numbers") << "Ctrl+Shift+1"
                                          << "Number;2;,;;;";
    QTest::newRow("Ctrl+Shift+2 times") << "Ctrl+Shift+2"
                                        << "Time;0;;;;";
    QTest::newRow("Ctrl+Shift+3 dates") << "Ctrl+Shift+3"
                                        << "Date;0;;;;";
    QTest::newRow("Ctrl+Shift+5 percentages") << "Ctrl+Shift+5"
                                              << "Percent;0;;;;";
}

void tst_Formats::formatKeysSetTheSelectedBlock() {
    QFETCH(QString, key);
    QFETCH(QString, format);
    // The 5 goes into A1 first, so the stack holds an earlier step that the undo below must leave
    // alone. The block is then B2 to C4, six cells.
    run("type 5; key Return; click 2,2; shiftclick 3,4; key " + key);
    for (int col = 2; col <= 3; ++col) {
        for (int row = 2; row <= 4; ++row) {
            QCOMPARE(FormatAt(col, row), format);
        }
    }
    // A2 and B5 touch the block's left and lower edges, so a range one cell too wide or too long
    // shows here.
    QCOMPARE(FormatAt(1, 2), QString("General"));
    QCOMPARE(FormatAt(2, 5), QString("General"));
    // One undo must clear the whole block; C4, the corner farthest from where the selection began,
    // stands for it.
    run("key Ctrl+Z");
    QCOMPARE(FormatAt(3, 4), QString("General"));
    QCOMPARE(Stored(1, 1), QString("5"));  // the step before stays
}

void tst_Formats::decimalsMoreAndFewer() {
    // B2 is selected again after Return, so that the decimals key acts on the number just typed.
    run("goto 2,2; type 7.5; key Return; goto 2,2; key Ctrl+Shift+.");
    QCOMPARE(FormatAt(2, 2), QString("Number;2;;;;"));  // one more than 7.5 shows
    // From two decimals the presses give 1, then 0, and the third finds nothing left to take away.
    run("key Ctrl+Shift+,; key Ctrl+Shift+,; key Ctrl+Shift+,");
    QCOMPARE(FormatAt(2, 2), QString("Number;0;;;;"));  // never fewer than none
    QCOMPARE(Stored(2, 2), QString("7.5"));             // the value keeps its digits
}

void tst_Formats::aDatePlusDaysShowsADate() {
    // A12 holds a date, B12 the date plus a number, C12 a date minus a date. Were the date taken
    // as a subtraction, 2024-3-5 would be 2016 and B12 would give 2046.
    run("goto 1,12; type 2024-03-05; key Return; goto 2,12; type =A12+30; key Return;"
        "goto 3,12; type =A12-A12; key Return");
    QCOMPARE(Shown(1, 12), QString("45356"));
    QCOMPARE(Shown(2, 12), QString("45386"));  // 30 days later, not 2046
    QCOMPARE(Formats().Shown(2, 12).Kind, FormatKind::Date);
    // Both columns widened to show their dates whole, not as ###.
    const QFontMetrics metrics(m_form->ExcelGrid->font());
    // columnWidth counts columns from 0, unlike Cells, so 0 and 1 are A and B.
    for (int col = 0; col < 2; ++col) {
        QVERIFY(m_form->ExcelGrid->columnWidth(col) > metrics.horizontalAdvance("2026-12-15"));
    }
    // Column C holds only a 0 and E is empty: equal widths show that C was not widened along with
    // A and B.
    QCOMPARE(m_form->ExcelGrid->columnWidth(2), m_form->ExcelGrid->columnWidth(4));
    QCOMPARE(Shown(3, 12), QString("0"));
    QCOMPARE(Formats().Shown(3, 12).Kind, FormatKind::General);  // days between dates
    // YEAR gives 2024 and DAYS gives 30, which add up to 2054: both functions take the cells' day
    // numbers.
    run("goto 4,12; type =YEAR(A12)+DAYS(B12,A12); key Return");
    QCOMPARE(Shown(4, 12), QString("2054"));
}

void tst_Formats::pastedTextsAreReadAsOneStep() {
    // Tabs part the cells and the newline parts the rows, so this fills B2 to D3 with two rows of
    // three.
    QApplication::clipboard()->setText("$1,234.50\t12%\tapple\n2026-12-15\t7\t1,5");
    run("goto 2,2; key Ctrl+V");
    QCOMPARE(Stored(2, 2), QString("1234.5"));
    QCOMPARE(FormatAt(2, 2), QString("Currency;2;,;$;;"));
    QCOMPARE(Stored(3, 2), QString("0.12"));
    QCOMPARE(Stored(4, 2), QString("apple"));
    QCOMPARE(Stored(2, 3), QString("46371"));
    QCOMPARE(FormatAt(2, 3), QString("Date;0;;;;"));
    QCOMPARE(Stored(4, 3), QString("1,5"));  // not a group of three
    // Six cells and their formats make one step, and nothing else has been pushed since the window
    // opened.
    QCOMPARE(m_form->Document->UndoStack().count(), 1);
    run("key Ctrl+Z");
    QCOMPARE(Stored(2, 2), QString());
    QCOMPARE(FormatAt(2, 2), QString("General"));
    QCOMPARE(FormatAt(2, 3), QString("General"));
}

void tst_Formats::formulaBoxReadsAsTyped() {
    run("goto 2,2");
    // Focus is moved after the goto, so the keys that follow go to the box and not to the grid.
    m_form->edFormul->setFocus();
    run("type 12.5 %; key Return");
    // The space before the sign is accepted, and the one decimal typed sets the format's: 12.5 %
    // is 0.125, shown with one decimal.
    QCOMPARE(Stored(2, 2), QString("0.125"));
    QCOMPARE(FormatAt(2, 2), QString("Percent;1;;;;"));
}

void tst_Formats::csvKeepsValuesAndShownFormats() {
    // D1 and E1 try both sides of the rule for plain decimals. One fewer makes 7.456 show as 7.46,
    // which loses a digit; one more makes 7.5 show as 7.50, which reads back as the same number.
    run("goto 1,1; type 12%; key Return; goto 2,1; type $1,234.50; key Return;"
        "goto 3,1; type 2026-12-15; key Return; goto 4,1; type 7.456; key Return;"
        "goto 5,1; type 7.5; key Return; goto 5,1; key Ctrl+Shift+.; goto 4,1; key Ctrl+Shift+,");
    QTemporaryDir folder;
    const QString path = folder.filePath("kept.csv");
    // The columns widened to show the dates and amounts: a CSV keeps no
    // widths, and the save says so.
    bool asked = false;
    // The answer is arranged before SaveFile, because the question comes up inside that call;
    // asked then tells whether it was put at all.
    Click("CsvLosesBox", "KeepCsv", &asked);
    QVERIFY(m_form->SaveFile(path));
    QVERIFY(asked);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // 7.456 would read back as 7.46: its value is kept instead.
    QCOMPARE(file.readAll(), QByteArray("12%,\"$1,234.50\",2026-12-15,7.456,7.50\r\n"));
    // Opening the file just written shows what survives the round trip. Formats come back only as
    // far as the texts in the file imply them.
    QVERIFY(m_form->OpenFile(path));
    const QStringList values = {"0.12", "1234.5", "46371", "7.456", "7.50"};
    // 7.456, kept as it is, and 7.50, a plain number, come back General: a
    // CSV has no place for plain decimals.
    const QStringList formats = {"Percent;0;;;;", "Currency;2;,;$;;", "Date;0;;;;", "General",
                                 "General"};
    for (int col = 1; col <= 5; ++col) {
        QCOMPARE(Stored(col, 1), values[col - 1]);
        QCOMPARE(FormatAt(col, 1), formats[col - 1]);
    }
    // Formats worked out while opening a file must not count as a change by the user.
    QVERIFY(!m_form->Document->IsModified());
}

// The main function and the moc output need only the class declared above; the tests defined
// further down run too, since Qt Test finds them by their declarations as slots.
QTEST_MAIN(tst_Formats)
#include "tst_Formats.moc"

// A date typed under a locale, then =A3+1 beside it: the date is read as the
// locale writes dates, or else stays a text that arithmetic refuses, naming
// it; the formula box shows the date, not its day number.
void tst_Formats::datesTypedUnderEachLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");   // A3's
    QTest::addColumn<QString>("box");     // the formula box on A3
    QTest::addColumn<QString>("sum");     // A4 =A3+1
    QTest::addColumn<QString>("status");  // on A4
    const QLocale c = QLocale::c();
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Read as April 1, day 46478. The British row types the same text and gets January 4, day
    // 46391.
    QTest::newRow("C: month/day/year") << c << "04/01/2027"
                                       << "46478"
                                       << "2027-04-01"
                                       << "46479"
                                       << "";
    QTest::newRow("C: ISO") << c << "2027-01-04"
                            << "46391"
                            << "2027-01-04"
                            << "46392"
                            << "";
    QTest::newRow("British: day/month/year, shown as typed") << british << "04/01/2027"
                                                             << "46391"
                                                             << "04/01/2027"
                                                             << "46392"
                                                             << "";
    // The two-digit year 27 is taken as 2027, giving the same day number as the ISO row below.
    QTest::newRow("German: its own short date") << german << "04.01.27"
                                                << "46391"
                                                << "04.01.27"
                                                << "46392"
                                                << "";
    // Locale and day number match the row above, yet the box shows ISO: its text does not follow
    // from those two alone.
    QTest::newRow("German: ISO everywhere") << german << "2027-01-04"
                                            << "46391"
                                            << "2027-01-04"
                                            << "46392"
                                            << "";
    // The entry is stored without an apostrophe and still counts as a text, so =A3+1 gives an
    // error instead of a sum.
    QTest::newRow("German: a date of slashes stays a text, never divided")
        << german << "04/01/2027"
        << "04/01/2027"
        << "04/01/2027"
        << "#VALUE!"
        << "A3 holds the text '04/01/2027', which is not a number";
    // A time is a part of a day: 14.5 hours / 24 = 0.604166666666667, and adding 1 moves it by a
    // whole day. The box shows it on the twenty-four-hour clock.
    QTest::newRow("C: a time of the twelve-hour clock") << c << "2:30 PM"
                                                        << "0.604166666666667"
                                                        << "14:30:00"
                                                        << "1.60416666666667"
                                                        << "";
}

void tst_Formats::datesTypedUnderEachLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    // Set before anything is typed, since the locale decides how the entry is read.
    m_form->setLocale(locale);
    run("goto 1,3; type " + typed + "; key Return; goto 1,4; type =A3+1; key Return");
    QTEST(Shown(1, 4), "sum");
    QTEST(m_form->lbStatus->text(), "status");
    // The #VALUE! row must tell its reason in the status line alone, with no report raised.
    QVERIFY(m_reports.isEmpty());
    run("goto 1,3");
    QTEST(Stored(1, 3), "value");
    QTEST(m_form->edFormul->text(), "box");
    // The editor opens on what the box shows, and taking it unchanged keeps
    // the value.
    run("key F2");
    QTEST(m_form->edFormul->text(), "box");
    run("key Return");
    QTEST(Stored(1, 3), "value");
    // A date typed into the box is taken as typed into the cell.
    m_form->edFormul->setFocus();
    run("goto 1,3");
    // Selecting everything makes the new date replace the text in the box instead of being added
    // to it.
    m_form->edFormul->selectAll();
    QTest::keyClicks(m_form->edFormul, "2027-02-01");
    QTest::keyClick(m_form->edFormul, Qt::Key_Return);
    // An ISO date is read alike under each locale of the table, so one day number serves all rows.
    QCOMPARE(Stored(1, 3), QString("46419"));
    QCOMPARE(m_form->edFormul->text(), QString("2027-02-01"));
    m_form->setLocale(QLocale::c());
}

// Other programs get what the cells draw, as text and as an HTML table;
// gridcalc itself gets back what they store.
void tst_Formats::copyCarriesWhatCellsDraw() {
    run("goto 1,1; type $1,084.35; key Return; goto 2,1; type 2.8%; key Return; goto 3,1; "
        "type 2027-01-04; key Return; goto 4,1; type a <b> & c; key Return; goto 1,1; "
        "shiftclick 4,1; key Ctrl+C");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    // Plain text carries the brackets and the ampersand as they are; only the HTML form escapes
    // them.
    QCOMPARE(data->text(), QString("$1,084.35\t2.8%\t2027-01-04\ta <b> & c\n"));
    const QString table = data->html();
    // Amounts, percentages and dates are aligned right, and a text cell has no align attribute, so
    // the table also tells numbers from texts.
    for (const QString& cell :
         {QString("<td align=\"right\">$1,084.35</td>"), QString("<td align=\"right\">2.8%</td>"),
          QString("<td align=\"right\">2027-01-04</td>"),
          QString("<td>a &lt;b&gt; &amp; c</td>")}) {
        QVERIFY2(table.contains(cell), qPrintable(table));
    }
    // Pasting two rows down leaves the copied cells in place to compare with.
    run("goto 1,3; key Ctrl+V");
    QCOMPARE(Stored(1, 3), Stored(1, 1));
    QCOMPARE(Stored(2, 3), QString("0.028"));
    QCOMPARE(Stored(3, 3), QString("46391"));
    QCOMPARE(Stored(4, 3), QString("a <b> & c"));
}

// A block a peer copied: its HTML table's cells, read as typed.
void tst_Formats::pastedHtmlGivesItsCells() {
    auto* data = new QMimeData;
    // Only HTML is set, with no plain text beside it, so the cells have to come from the table. It
    // has an unquoted attribute, entities and a cell holding nothing but a line break.
    data->setHtml(
        "<html><body><table><tr><td>Item</td><td align=right sdval=\"84.35\">84.35 "
        "&euro;</td></tr><tr><td>fig &amp; pear</td><td><br></td></tr></table>"
        "</body></html>");
    // The clipboard takes ownership of data here, so the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    run("goto 2,2; key Ctrl+V");
    QCOMPARE(Stored(2, 2), QString("Item"));
    QCOMPARE(Stored(3, 2), QString("84.35"));
    // The &euro; entity is decoded before the text is read, and as it follows the number the
    // format notes "after".
    QCOMPARE(FormatAt(3, 2), QString("Currency;2;,;€;after;"));
    QCOMPARE(Stored(2, 3), QString("fig & pear"));
    // The cell with only a line break comes in empty, not as a text of one newline.
    QCOMPARE(Stored(3, 3), QString());
    QCOMPARE(m_form->Document->UndoStack().count(), 1);
    QVERIFY(m_reports.isEmpty());
}
