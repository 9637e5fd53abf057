// The list a filter's drop-down button opens under a header: sort by the
// column, keep its top ten numbers, keep the rows whose text contains a
// text, or keep the checked values. OK hands the column's condition back
// (none when every value is checked and nothing else is asked).
#pragma once

#include <QFrame>
#include <optional>
#include <string>
#include <vector>

#include "sheet/AutoFilter.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

class TAutoFilterList : public QFrame {
    Q_OBJECT
public:
    // values as ColumnValues gives them; condition the column's now.
    TAutoFilterList(const std::vector<std::string>& values,
                    const std::optional<TColumnFilter>& condition, QWidget* parent);

    // The condition the list's choices make.
    std::optional<TColumnFilter> Condition() const;

signals:
    void Chosen(std::optional<TColumnFilter> condition);
    void SortAsked(bool descending);

private:
    void CheckAll(bool checked);
    void FollowChecks();

    std::vector<std::string> m_values;
    QCheckBox* m_top;
    QLineEdit* m_contains;
    QListWidget* m_list;
    bool m_following = false;
};
