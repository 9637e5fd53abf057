// The one-line editor for texts of any length: what each editing key does
// to the text, the caret and the selection, and that a long text comes back
// whole.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "grid/TextLine.h"

// Drives one visible TTextLine with real key and input-method events and compares its text, caret,
// selection and change signals afterwards. Qt Test calls init and cleanup around each data row, so
// each row gets a new widget. A row of editingKeys_data pairs a starting text with a small script;
// editingKeys loads the text, hands the script to Run and compares the outcome. The test of a long
// text uses the same scripts.
class tst_TextLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_line.reset(); }
    void editingKeys_data();
    void editingKeys();
    void longTextStaysWhole();

private:
    // Runs steps separated by ";": "type abc", a key sequence such as
    // "Shift+Left", "caret 2", or "commit text" from an input method.
    void Run(const QString& steps);

    // Set from init to cleanup. The widget has no parent, so this pointer is its only owner.
    std::unique_ptr<TTextLine> m_line;
};

void tst_TextLine::init() {
    m_line = std::make_unique<TTextLine>();
    m_line->resize(200, 24);
    m_line->show();
    // A failed check here returns from init, and Qt Test then skips the test function for that
    // row.
    QVERIFY(QTest::qWaitForWindowExposed(m_line.get()));
}

void tst_TextLine::Run(const QString& steps) {
    // The separator can't be escaped, so no step can type a ";". Trimming also means that typed or
    // committed text can't end in a blank.
    for (const QString& raw : steps.split(u';', Qt::SkipEmptyParts)) {
        const QString step = raw.trimmed();
        if (step.startsWith("type ")) {
            QTest::keyClicks(m_line.get(), step.mid(5));
        } else if (step.startsWith("commit ")) {
            // An input method delivers finished text as an event of its own, not as key presses.
            // sendEvent returns once the widget has handled it, so the next step sees the result.
            QInputMethodEvent event;
            event.setCommitString(step.mid(7));
            QApplication::sendEvent(m_line.get(), &event);
        } else if (step.startsWith("caret ")) {
            m_line->setCursorPosition(step.mid(6).toInt());
        } else {
            // What has no known prefix is read as a portable key name, and only its first chord is
            // pressed: "Shift+Left" gives the key Left with the Shift modifier.
            const QKeyCombination key = QKeySequence::fromString(step)[0];
            QTest::keyClick(m_line.get(), key.key(), key.keyboardModifiers());
        }
    }
}

void tst_TextLine::editingKeys_data() {
    // Names and types here must match the QFETCH lines in editingKeys.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");  // what a paste finds; empty leaves it

    QTest::newRow("typing goes in at the caret") << "abc"
                                                 << "caret 1; type XY"
                                                 << "aXYbc" << 3 << ""
                                                 << "";
    QTest::newRow("Backspace removes the character before the caret") << "abc"
                                                                      << "caret 2; Backspace"
                                                                      << "ac" << 1 << ""
                                                                      << "";
    QTest::newRow("Delete removes the character after it") << "abc"
                                                           << "caret 1; Del"
                                                           << "ac" << 1 << ""
                                                           << "";
    QTest::newRow("Backspace at the start does nothing") << "abc"
                                                         << "caret 0; Backspace"
                                                         << "abc" << 0 << ""
                                                         << "";
    // A row without a "caret" step relies on setText leaving the caret at the end. Here it goes
    // from 3 to 1, selecting "bc", and Z takes their place, which leaves the caret at 2.
    QTest::newRow("Shift with Left selects; typing replaces the selection")
        << "abc"
        << "Shift+Left; Shift+Left; type Z"
        << "aZ" << 2 << ""
        << "";
    // The selection runs from 2 to 4, so a plain Left lands on 2, not one further on at 1.
    QTest::newRow("Left with a selection goes to its start and drops it")
        << "abcd"
        << "Shift+Left; Shift+Left; Left"
        << "abcd" << 2 << ""
        << "";
    QTest::newRow("Home and End") << "abc"
                                  << "caret 1; End"
                                  << "abc" << 3 << ""
                                  << "";
    QTest::newRow("Shift+Home selects back to the start") << "abc"
                                                          << "Shift+Home"
                                                          << "abc" << 0 << "abc"
                                                          << "";
    // From 0 the caret passes "ab" and both blanks and stops at 4, before the "c".
    QTest::newRow("Ctrl+Right passes a word and the blanks after it") << "ab  cd"
                                                                      << "caret 0; Ctrl+Right"
                                                                      << "ab  cd" << 4 << ""
                                                                      << "";
    QTest::newRow("Ctrl+Left goes back to a word's start") << "ab cd"
                                                           << "Ctrl+Left"
                                                           << "ab cd" << 3 << ""
                                                           << "";
    QTest::newRow("Ctrl+A selects all, and typing replaces it") << "abc"
                                                                << "Ctrl+A; type x"
                                                                << "x" << 1 << ""
                                                                << "";
    // Positions count UTF-16 units. The middle character is a surrogate pair at 1 and 2, so Left
    // from 3 must reach 1; stopping at 2 would split the pair.
    QTest::newRow("a character outside the basic plane is one step")
        << QString("a") + QString::fromUtf8("\xF0\x9F\x98\x80") + "b"
        << "caret 3; Left" << QString("a") + QString::fromUtf8("\xF0\x9F\x98\x80") + "b" << 1 << ""
        << "";
    QTest::newRow("Backspace removes a character outside the basic plane whole")
        << QString("a") + QString::fromUtf8("\xF0\x9F\x98\x80") + "b"
        << "caret 3; Backspace"
        << "ab" << 1 << ""
        << "";
    // CR LF becomes a single blank and the tab stays, so five units go in and the caret moves from
    // 1 to 6.
    QTest::newRow("a paste goes in at the caret as one line") << "ab"
                                                              << "caret 1; Ctrl+V"
                                                              << "ax y\tzb" << 6 << ""
                                                              << "x\r\ny\tz";
    QTest::newRow("an input method's committed text goes in at the caret")
        << "ab"
        << "caret 1; commit \u00e9t\u00e9"
        << QString("a") + QString::fromUtf8("\xC3\xA9t\xC3\xA9") + "b" << 4 << ""
        << "";
    QTest::newRow("Ctrl+X cuts the selection") << "abc"
                                               << "Shift+Left; Ctrl+X"
                                               << "ab" << 2 << ""
                                               << "";
}

void tst_TextLine::editingKeys() {
    QFETCH(QString, start);
    QFETCH(QString, steps);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);

    // The clipboard belongs to the whole application and outlives the widget. It must be filled
    // before Run, since Ctrl+V reads it there.
    if (!clipboard.isEmpty()) {
        QApplication::clipboard()->setText(clipboard);
    }
    m_line->setText(start);
    // Created after setText, so that loading the starting text can't count as an edit.
    QSignalSpy edits(m_line.get(), &TTextLine::textEdited);
    Run(steps);
    QCOMPARE(m_line->text(), text);
    QCOMPARE(m_line->cursorPosition(), caret);
    QCOMPARE(m_line->selectedText(), selected);
    // Every change the keys made was told, and nothing else was.
    QCOMPARE(!edits.isEmpty(), text != start);
    // A script may report several edits; only the last must carry the final text.
    if (!edits.isEmpty()) {
        QCOMPARE(edits.last().at(0).toString(), text);
    }
}

void tst_TextLine::longTextStaysWhole() {
    // 1 << 20 is 1,048,576 characters. A length limit such as QLineEdit's default of 32,767 would
    // fail the size check below.
    const QString megabyte(1 << 20, u'7');
    m_line->setText(megabyte);
    // The 8 goes to the end, where setText left the caret, and the 6 to the front. Both ends are
    // then checked along with the size, which has grown by two.
    Run("type 8; Home; type 6");
    QCOMPARE(m_line->text().size(), megabyte.size() + 2);
    QVERIFY(m_line->text().startsWith("67"));
    QVERIFY(m_line->text().endsWith("78"));
    // The copy of all of it is all of it.
    Run("Ctrl+A; Ctrl+C");
    QCOMPARE(QApplication::clipboard()->text(), m_line->text());
    m_line->grab();  // paints without laying out the whole text
}

// Makes the application object that the widget and the clipboard need. The .moc include after it
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_TextLine)
#include "tst_TextLine.moc"
