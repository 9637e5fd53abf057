// The locale's ways of writing numbers, money and dates, read from Qt for
// the Qt-free formatting and reading of typed texts (sheet/NumberForms.h).
#pragma once

#include <QLocale>
#include <QString>

#include "QtText.h"
#include "sheet/NumberForms.h"

// Qt's short date pattern ("M/d/yy") in the date patterns' letters
// ("m/d/yy"); a locale whose short date names months or days gives none.
inline std::string ShortDatePattern(const QLocale& locale) {
    const QString qt = locale.dateFormat(QLocale::ShortFormat);
    std::string pattern;
    for (const QChar c : qt) {
        if (c == u'M') {
            pattern += 'm';
        } else if (c == u'd' || c == u'y' || (c.unicode() < 0x80 && !c.isLetter())) {
            pattern += static_cast<char>(c.unicode());
        } else {
            return {};
        }
    }
    return pattern.find("ddd") == std::string::npos && pattern.find("mmm") == std::string::npos
               ? pattern
               : std::string();
}

inline TNumberForms NumberFormsOf(const QLocale& locale) {
    TNumberForms forms;
    forms.DecimalSeparator = DecimalSeparatorOf(locale);
    forms.GroupSeparator = locale.groupSeparator().toStdString();
    if (forms.GroupSeparator.empty() || forms.GroupSeparator[0] == forms.DecimalSeparator) {
        forms.GroupSeparator.assign(1, forms.DecimalSeparator == ',' ? '.' : ',');
    }
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    if (!symbol.isEmpty()) {
        forms.CurrencySymbol = symbol.toStdString();
        forms.CurrencyAfter = locale.toCurrencyString(1.0).endsWith(symbol);
    }
    forms.ShortDate = ShortDatePattern(locale);
    return forms;
}
