// Memory of huge texts goes back to the system once the window idles. A
// long text's edits make and free blocks of megabytes; the allocator keeps
// them at hand while the user works, so that the next key or F2 reuses
// them instead of faulting in fresh pages, and gives them back after a
// short quiet.
#pragma once

#include <QObject>
#include <QTimer>

class TMemoryReturn : public QObject {
    Q_OBJECT
public:
    // Sets the process's allocator to keep freed blocks of up to 32 MiB for
    // reuse (glibc; elsewhere nothing changes).
    explicit TMemoryReturn(QObject* parent = nullptr);

    // Something may have freed a large block: what is free goes back to the
    // system once nothing else has happened for kQuietMs.
    void Freed();

    static constexpr int kQuietMs = 1000;

private:
    QTimer m_quiet;
};
