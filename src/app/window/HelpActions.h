// The Help menu: User Guide (F1), the README's guide to using gridcalc shown
// in a window of its own from a copy built into the program, so that it
// reads offline and matches the program; and About, its version and licence.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenuBar;
class QWidget;

class THelpActions : public QObject {
    Q_OBJECT
public:
    explicit THelpActions(QWidget& window);
    void AddMenu(QMenuBar& menuBar);

    QAction* UserGuide;
    QAction* About;

    // The guide's text (Markdown): the README's "Using gridcalc" section.
    static QString GuideText();

private:
    void ShowGuide();
    void ShowAbout();

    QWidget& m_window;
};
