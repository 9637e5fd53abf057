// The window's icon, linked in as a resource: it must draw at the sizes a
// desktop asks for, with no image plugin beyond Qt's own.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

class tst_IconResource : public QObject {
    Q_OBJECT

private slots:
    void drawsAtDesktopSizes_data();
    void drawsAtDesktopSizes();
};

void tst_IconResource::drawsAtDesktopSizes_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("title bar") << 16;
    QTest::newRow("task bar") << 32;
    QTest::newRow("switcher") << 64;
    QTest::newRow("full resolution") << 256;
}

void tst_IconResource::drawsAtDesktopSizes() {
    QFETCH(int, size);
    const QIcon icon(":/gridcalc/gridcalc.png");
    const QImage image = icon.pixmap(size).toImage();
    QVERIFY2(!image.isNull(), "the resource :/gridcalc/gridcalc.png is missing or unreadable");
    QCOMPARE(image.size(), QSize(size, size));
    // Not blank: the sheet's outline and the "=" differ from its background.
    QVERIFY(image.pixelColor(size / 2, size / 2) != image.pixelColor(size / 8, size / 2));
}

QTEST_MAIN(tst_IconResource)
#include "IconResourceTest.moc"
