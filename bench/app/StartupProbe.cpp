// Opens one window and exits as soon as it has been painted, printing
// "painted". "gridcalc" opens the spreadsheet window as main() does; "floor"
// opens a bare window of the same size with a 1500 by 1500 table over an
// empty model, the least a window like it can cost.
#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/window/Unit1.h"
#include "grid/StringGrid.h"

namespace {

class TEmptyModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1500; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : 1500;
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
};

// Reports the first paint of the table once the paint has gone through.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(QWidget* watched) : m_watched(watched) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_watched && event->type() == QEvent::Paint) {
            m_watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::puts("painted");
                    std::fflush(stdout);
                    // Tearing down is not part of starting up.
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_watched;
};

}  // namespace

int main(int argc, char* argv[]) {
    const bool floor = argc > 1 && std::strcmp(argv[1], "floor") == 0;
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    QWidget* table = nullptr;
    if (floor) {
        window = std::make_unique<QWidget>();
        window->move(239, 156);
        window->resize(870, 500);
        auto* view = new QTableView(window.get());
        view->setModel(new TEmptyModel);
        view->setGeometry(20, 35, 811, 401);
        table = view->viewport();
    } else {
        auto form = std::make_unique<TForm1>();
        table = form->ExcelGrid->viewport();
        window = std::move(form);
    }
    TFirstPaint firstPaint(table);
    window->show();
    // As main does: the journals left behind are looked for before the loop.
    if (auto* form = dynamic_cast<TForm1*>(window.get())) {
        form->OpenAtStart(QString());
    }
    return application.exec();
}
