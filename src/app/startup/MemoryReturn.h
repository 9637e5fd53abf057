// Memory of huge texts goes back to the system once the window idles. A
// long text's edits make and free blocks of megabytes; the allocator keeps
// them at hand while the user works, so that the next key or F2 reuses
// them instead of faulting in fresh pages, and gives them back after a
// short quiet.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>

class TMemoryReturn : public QObject {
    Q_OBJECT
public:
    // Sets the process's allocator to keep freed blocks of up to 32 MiB for
    // reuse (glibc; elsewhere nothing changes).
    explicit TMemoryReturn(QObject* parent = nullptr);

    // Something may have freed a block of about bytes: when it is large,
    // what is free goes back to the system once nothing else has happened
    // for kQuietMs. Smaller blocks the allocator reuses as they come.
    void Freed(std::size_t bytes);
    // What is free goes back to the system at once: after a whole sheet was
    // let go, with no edit to come that could reuse it.
    void ReturnNow();

    static constexpr int kQuietMs = 1000;
    static constexpr std::size_t kLargeBlock = 128 * 1024;

private:
    QTimer m_quiet;
};
