/*
 * Builds the number-format commands and leaves their effect to whoever receives the signals. Each
 * format action holds a small function that makes its TCellFormat when the action is triggered,
 * and the result goes out through FormatChosen; the two decimals actions send a direction through
 * DecimalsStepped instead. The constructor creates the actions and registers them with the window,
 * and AddMenu then arranges the same objects in a menu. AddMenu has to run before ContextEntry,
 * which reads the menu it stores.
 */
#include "FormatActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "grid/NumberFormsOf.h"

TFormatActions::TFormatActions(QWidget& window) : QObject(&window), m_window(window) {
    General = Make(tr("&General"), "actFormatGeneral", QKeySequence("Ctrl+Shift+`"),
                   [] { return TCellFormat::General(); });
    Number = Make(tr("&Number 1,234.50"), "actFormatNumber", QKeySequence("Ctrl+Shift+1"),
                  [] { return TCellFormat::Number(2, true); });
    Percent = Make(tr("&Percent 12%"), "actFormatPercent", QKeySequence("Ctrl+Shift+5"),
                   [] { return TCellFormat::Percent(0); });
    // The locale is read when the action is triggered, not when it is built, so a later change of
    // the window's locale counts from the next use. The three currency actions after this one fix
    // the symbol and its side instead: € after the amount, $ and £ before it.
    Currency = Make(tr("&Currency"), "actFormatCurrency", QKeySequence("Ctrl+Shift+4"), [this] {
        const TNumberForms forms = NumberFormsOf(m_window.locale());
        return TCellFormat::Currency(2, forms.CurrencySymbol, forms.CurrencyAfter);
    });
    CurrencyEuro = Make(tr("Currency &€"), "actFormatCurrencyEuro", {},
                        [] { return TCellFormat::Currency(2, "€", true); });
    CurrencyDollar = Make(tr("Currency &$"), "actFormatCurrencyDollar", {},
                          [] { return TCellFormat::Currency(2, "$", false); });
    CurrencyPound = Make(tr("Currency &£"), "actFormatCurrencyPound", {},
                         [] { return TCellFormat::Currency(2, "£", false); });
    Date = Make(tr("&Date 2026-12-15"), "actFormatDate", QKeySequence("Ctrl+Shift+3"),
                [] { return TCellFormat::Dated(FormatKind::Date); });
    Time = Make(tr("&Time 14:30:00"), "actFormatTime", QKeySequence("Ctrl+Shift+2"),
                [] { return TCellFormat::Dated(FormatKind::Time); });
    DateTime = Make(tr("Date and T&ime"), "actFormatDateTime", {},
                    [] { return TCellFormat::Dated(FormatKind::DateTime); });
    Text = Make(tr("Te&xt"), "actFormatText", {}, [] { return TCellFormat::Text(); });

    DecimalsMore = new QAction(tr("&More Decimals"), this);
    DecimalsMore->setObjectName("actDecimalsMore");
    DecimalsMore->setShortcut(QKeySequence("Ctrl+Shift+."));
    DecimalsFewer = new QAction(tr("&Fewer Decimals"), this);
    DecimalsFewer->setObjectName("actDecimalsFewer");
    DecimalsFewer->setShortcut(QKeySequence("Ctrl+Shift+,"));
    // These two carry no format and so are not built by Make; adding them to the window here is
    // what lets their shortcuts work outside the menu.
    for (QAction* action : {DecimalsMore, DecimalsFewer}) {
        m_window.addAction(action);
    }
    connect(DecimalsMore, &QAction::triggered, this, [this] { emit DecimalsStepped(true); });
    connect(DecimalsFewer, &QAction::triggered, this, [this] { emit DecimalsStepped(false); });
}

QAction* TFormatActions::Make(const QString& text, const char* name, const QKeySequence& key,
                              std::function<TCellFormat()> make) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    m_window.addAction(action);
    // The maker is moved into the connected lambda, which keeps it for as long as the connection
    // lasts.
    connect(action, &QAction::triggered, this,
            [this, make = std::move(make)] { emit FormatChosen(make()); });
    return action;
}

void TFormatActions::AddMenu(QMenuBar& menuBar) {
    m_menu = menuBar.addMenu(tr("F&ormat"));
    m_menu->setObjectName("menuFormat");
    m_menu->menuAction()->setObjectName("actFormatMenu");
    m_menu->addActions({General, Number, Percent});
    QMenu* currency = m_menu->addMenu(tr("C&urrency"));
    currency->setObjectName("menuFormatCurrency");
    currency->addActions({Currency, CurrencyEuro, CurrencyDollar, CurrencyPound});
    m_menu->addActions({Date, Time, DateTime, Text});
    m_menu->addSeparator();
    m_menu->addActions({DecimalsMore, DecimalsFewer});
}

// Hands out the menu's own action, so the submenu opened through it is the same QMenu, not a copy.
QAction* TFormatActions::ContextEntry() const {
    return m_menu->menuAction();
}
