// The Format menu's actions: General, Number, Percent, Currency (the
// locale's symbol, €, $, £), Date, Time, Date-time and Text for the selected
// block, Ctrl+Shift+1 to 5 for Number, Time, Date, Currency and Percent, and
// a decimal more or fewer. The actions only say what was asked; the window
// connects them to what it does.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "sheet/CellFormat.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class TFormatActions : public QObject {
    Q_OBJECT
public:
    // Makes the actions, each also a shortcut of window.
    explicit TFormatActions(QWidget& window);

    // The Format menu after the menus already in menuBar.
    void AddMenu(QMenuBar& menuBar);
    // The grid's context menu takes the Format menu as one entry.
    QAction* ContextEntry() const;

    QAction* General;
    QAction* Number;
    QAction* Percent;
    QAction* Currency;
    QAction* CurrencyEuro;
    QAction* CurrencyDollar;
    QAction* CurrencyPound;
    QAction* Date;
    QAction* Time;
    QAction* DateTime;
    QAction* Text;
    QAction* DecimalsMore;
    QAction* DecimalsFewer;

signals:
    // A format action was taken: the format it sets, given the locale's
    // currency symbol and whether it stands after the amount.
    void FormatChosen(const TCellFormat& format);
    // A decimals action: more or fewer.
    void DecimalsStepped(bool more);

private:
    // An action named name that, taken, asks for the format make gives.
    QAction* Make(const QString& text, const char* name, const QKeySequence& key,
                  std::function<TCellFormat()> make);

    QWidget& m_window;
    QMenu* m_menu = nullptr;
};
