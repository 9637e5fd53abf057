// Export PDF through the window, read back with pdftotext: the used area
// (with a block selected too) or the selection when chosen, the column
// letters and row numbers, the texts as shown, and pages down a long list;
// the cells' styles and hidden rows as on screen (pdffonts, pdftoppm).
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

#include "PdfText.h"
#include "WindowFixture.h"
#include "document/SheetDocument.h"
#include "sheet/Chart.h"

// Types cells into a real window by scripts of keys and actions, exports what it holds to a PDF in
// a temporary folder, and judges the file by other tools rather than by the window's own state.
// PdfPages gives the text page by page, pdffonts the fonts, and pdftoppm an image whose pixels can
// be looked at. A slot ending in _data builds the rows that the slot of the same name fetches
// column by column. Selection and print settings have to be in place before ExportPdf is called,
// since they decide what reaches the page.
class tst_Print : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, not just around each function, so a row
    // types into a window opened for it.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void exportsWhatShows_data();
    void exportsWhatShows();
    void stylesShowOnThePage_data();
    void stylesShowOnThePage();
    void exportsTheChartsWhereTheyStand();
    void exportsEverySheetWhenAsked_data();
    void exportsEverySheetWhenAsked();

private:
    // What a tool of poppler's says of pdf; empty when it is missing.
    static QByteArray Run(const char* name, const QStringList& arguments) {
        const QString tool = QStandardPaths::findExecutable(name);
        // Empty bytes stand for a missing tool, so a caller that needs the tool must check for
        // them, as stylesShowOnThePage does for pdffonts.
        if (tool.isEmpty()) {
            return {};
        }
        QProcess process;
        process.start(tool, arguments);
        // Waiting comes first because the output is complete, and a file such as pdftoppm's image
        // is written, only once the tool has ended.
        process.waitForFinished();
        return process.readAllStandardOutput();
    }
};

void tst_Print::exportsWhatShows_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("shown");   // on the first page
    QTest::addColumn<QStringList>("absent");  // on no page
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("headers");    // File > Print Column Letters and Row Numbers
    QTest::addColumn<bool>("selection");  // the selection chosen instead of the sheet
    // B3 comes to 700 + 250.5 = 950.5. The last goto leaves A1 as the current cell, so that a row
    // which wants a block must select it itself.
    const QString budget =
        "goto 1,1; type Rent; key Down; type Food; key Down; type Total; "
        "goto 2,1; type 700; key Down; type 250.5; key Down; "
        "type =B1+B2; key Return; goto 1,1";
    // "3" is the number of the last used row, and "C" would be the letter of the first column past
    // the used area, so the two together pin where the area ends.
    QTest::newRow("the used area, formulas as their results")
        << budget << QStringList({"Rent", "Food", "Total", "700", "250.5", "950.5", "A", "B", "3"})
        << QStringList({"=B1+B2", "C"}) << 1 << true << false;
    // B2:B3 is selected but not chosen for export, so the expected words are the same as in the
    // row before.
    QTest::newRow("a block selected: the sheet all the same")
        << budget + "; goto 2,2; key Shift+Down"
        << QStringList({"Rent", "Food", "Total", "700", "250.5", "950.5", "A", "B", "3"})
        << QStringList({"=B1+B2", "C"}) << 1 << true << false;
    // The total still reads 950.5 although the 700 it adds is off the page: the selection limits
    // what is printed, not what is calculated.
    QTest::newRow("the selection only, when chosen")
        << budget + "; goto 2,2; key Shift+Down" << QStringList({"250.5", "950.5", "B", "2", "3"})
        << QStringList({"Rent", "700", "A"}) << 1 << true << true;
    // A1 and A120 are the only cells filled. The 3 is a lower bound on the pages, not an exact
    // count.
    QTest::newRow("a long list goes on over pages")
        << "goto 1,120; type tail; key Return; goto 1,1; type head; key Return"
        << QStringList({"head", "A", "1"}) << QStringList() << 3 << true << false;
    // No cell holds just "A", "B", "1" or "3", so finding one of them as a word would mean that a
    // header was printed.
    QTest::newRow("without the column letters and row numbers")
        << budget << QStringList({"Rent", "950.5"}) << QStringList({"A", "B", "1", "3"}) << 1
        << false << false;
    // The absent words are the plain numbers behind the formats: 1234.5 for the dollars, 0.12 for
    // 12% and 46371 as the day number of 2026-12-15.
    QTest::newRow("numbers by their formats, as they show")
        << "goto 1,1; type $1,234.50; key Return; goto 2,1; type 12%; key Return; "
           "goto 3,1; type 2026-12-15; key Return"
        << QStringList({"$1,234.50", "12%", "2026-12-15"})
        << QStringList({"1234.5", "0.12", "46371"}) << 1 << true << false;
}

void tst_Print::exportsWhatShows() {
    QFETCH(QString, steps);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    QFETCH(int, pages);
    QFETCH(bool, headers);
    QFETCH(bool, selection);
    // Set for both values, so that a row does not lean on the action's default.
    m_form->findChild<QAction*>("actPrintHeaders")->setChecked(headers);
    run(steps);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("sheet.pdf");
    QVERIFY(m_form->ExportPdf(pdf, selection));
    const QStringList text = PdfPages(pdf);
    // This also guards text.first() below, which must not be called on an empty list.
    QVERIFY2(text.size() >= pages, qPrintable(QString::number(text.size()) + " pages"));
    // Splitting at white space makes the checks match whole words: "3" is not found inside
    // "$1,234.50", nor "A" inside a longer text.
    const QStringList words = text.first().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const QString& word : shown) {
        QVERIFY2(words.contains(word), qPrintable(word + " is not in: " + text.first()));
    }
    const QStringList all = text.join(' ').split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const QString& word : absent) {
        QVERIFY2(!all.contains(word), qPrintable(word + " is in: " + text.join(' ')));
    }
    // "tail" stands in row 120, so it must come on a later page and not be squeezed onto the
    // first.
    if (pages > 1) {
        QVERIFY2(all.contains("tail") && !words.contains("tail"), qPrintable(text.join('|')));
    }
}

// The plain row is the control: each styled check must come out the other way there, so a page
// that had bold or yellow regardless would fail.
void tst_Print::stylesShowOnThePage_data() {
    QTest::addColumn<bool>("styled");
    QTest::newRow("a bold title, a yellow fill, a hidden row") << true;
    QTest::newRow("the same cells plain") << false;
}

void tst_Print::stylesShowOnThePage() {
    QFETCH(bool, styled);
    run("goto 1,1; type Title; key Return; goto 2,2; type filled; key Return; goto 1,3; "
        "type secret; key Return; goto 1,4; type after; key Return");
    if (styled) {
        run("goto 1,1; key Ctrl+B; goto 2,2; action actFillColor; goto 1,3; action actHideRows");
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath("sheet.pdf");
    QVERIFY(m_form->ExportPdf(pdf));
    const QByteArray fonts = Run("pdffonts", {pdf});
    QVERIFY2(!fonts.isEmpty(), "pdffonts is missing");
    QCOMPARE(fonts.contains("Bold"), styled);
    const QString text = PdfPages(pdf).join(' ');
    // "after" stands below the hidden row, which shows that hiding row 3 drops that row alone and
    // not the rest of the page.
    QVERIFY2(text.contains("after"), qPrintable(text));
    QCOMPARE(text.contains("secret"), !styled);
    // With -singlefile the tool writes one page and adds no page number, so the name is exactly
    // page.png. A low resolution is enough to find a filled cell.
    Run("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, folder.filePath("page")});
    const QImage page(folder.filePath("page.png"));
    QVERIFY(!page.isNull());
    bool yellow = false;
    for (int y = 0; y < page.height() && !yellow; ++y) {
        for (int x = 0; x < page.width() && !yellow; ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // Full yellow (255, 255, 0) passes; white fails on its blue and black text on its red.
            // The margins allow for slight changes of colour in rendering.
            yellow = pixel.red() > 240 && pixel.green() > 240 && pixel.blue() < 40;
        }
    }
    QCOMPARE(yellow, styled);
}

void tst_Print::exportsTheChartsWhereTheyStand() {
    TypeRows("Month|Rent;Jan|500;Feb|520");
    run("goto 1,1; key Shift+Right; key Shift+Down; key Shift+Down");
    m_form->findChild<QAction*>("actInsertChart")->trigger();
    QCoreApplication::processEvents();
    // The list is edited here and handed back through ChangeCharts; the document does not see the
    // new titles before that.
    TCharts charts = m_form->Document->Charts();
    QCOMPARE(charts.size(), std::size_t{1});
    charts.front().Title = "Quarterly";
    charts.front().YTitle = "Spent";
    // A second chart far down, past every cell: the used area reaches it.
    TChart far = charts.front();
    far.Title = "Faraway";
    far.Anchor = {1, 200};
    charts.push_back(far);
    m_form->Document->ChangeCharts(charts, "Charts");
    QCoreApplication::processEvents();
    QTemporaryDir folder;
    const QString pdf = folder.filePath("charts.pdf");
    QVERIFY(m_form->ExportPdf(pdf, false));
    const QStringList text = PdfPages(pdf);
    QVERIFY2(text.size() >= 2, qPrintable(text.join('|')));
    // The first chart's title, axis title, legend and categories beside the cells.
    const QStringList first = text.first().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // "Quarterly" and "Spent" are in no cell, so they prove that the chart itself was drawn;
    // "Month" comes from the cells.
    for (const QString word : {"Month", "Quarterly", "Spent", "Rent", "Jan", "Feb"}) {
        QVERIFY2(first.contains(word), qPrintable(word + " is not in: " + text.first()));
    }
    QVERIFY(!first.contains("Faraway"));
    QVERIFY2(text.last().contains("Faraway"), qPrintable(text.last()));
    // The selection alone holds no chart.
    run("goto 1,1");
    // The same path is written again, now with A1 alone selected, so the text read next is that of
    // the second export.
    QVERIFY(m_form->ExportPdf(pdf, true));
    QVERIFY(!PdfPages(pdf).join(' ').contains("Quarterly"));
}

void tst_Print::exportsEverySheetWhenAsked_data() {
    QTest::addColumn<bool>("workbook");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("left");
    // The order of the shown texts matters: the first is looked for on page one, the second on
    // page two, and their number is the number of pages expected.
    QTest::newRow("the workbook: every sheet, each from a new page")
        << true << QStringList{"apples", "pears"} << QStringList{};
    QTest::newRow("the sheet shown alone") << false << QStringList{"pears"}
                                           << QStringList{"apples"};
}

void tst_Print::exportsEverySheetWhenAsked() {
    QFETCH(bool, workbook);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, left);
    // pears goes into B3 of the new sheet, then B2 is made current, so the checks at the end
    // compare with a cell chosen on purpose.
    run("goto 1,1; type apples; key Return; action actInsertSheet; goto 2,3; "
        "type pears; key Return; goto 2,2");
    QCOMPARE(m_form->Document->ActiveSheet(), 1);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("book.pdf");
    QVERIFY(m_form->ExportPdf(pdf, false, workbook));
    const QStringList pages = PdfPages(pdf);
    // Comparing the sizes first keeps pages[page] within the list.
    QCOMPARE(pages.size(), shown.size());
    for (int page = 0; page < shown.size(); ++page) {
        QVERIFY2(pages[page].contains(shown[page]), qPrintable(pages.join('|')));
    }
    for (const QString& text : left) {
        QVERIFY2(!pages.join(' ').contains(text), qPrintable(pages.join('|')));
    }
    // The sheet that was shown is shown again, its current cell kept.
    QCOMPARE(m_form->Document->ActiveSheet(), 1);
    QCOMPARE(m_form->ExcelGrid->Col(), 2);
    QCOMPARE(m_form->ExcelGrid->Row(), 2);
}

// The .moc file is included after this because the Q_OBJECT class is defined in a .cpp file, where
// its generated code needs to see the class.
QTEST_MAIN(tst_Print)
#include "tst_Print.moc"
