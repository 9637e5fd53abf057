/*
 * Serves header labels as views into static character tables. StandardLabel checks the ranges and
 * picks the table: column labels are built all together on first use, row labels one block at a
 * time, when a row of that block is first asked for. Once built, a table is not written again, so
 * the views stay valid and reading a label needs no lock of its own.
 */
#include "HeaderLabels.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SheetLimits.h"
#include "engine/uniFonksiyon.h"

namespace {

// Each label in a slot of its own, its size in the slot's last byte: XFD is
// three letters, 1048576 seven digits.
constexpr int kColumnSlot = 4;
constexpr int kRowSlot = 8;
constexpr int kRowsPerBlock = 4096;
// Rounded up, so a last block that is only partly used still counts.
constexpr int kRowBlocks = (kMaxSheetRows + kRowsPerBlock - 1) / kRowsPerBlock;

std::string_view Slot(const char* slot, int size) {
    return {slot, static_cast<std::size_t>(static_cast<unsigned char>(slot[size - 1]))};
}

const std::vector<char>& ColumnLabels() {
    static const std::vector<char> labels = [] {
        std::vector<char> made(static_cast<std::size_t>(kMaxSheetColumns) * kColumnSlot);
        for (int col = 1; col < kMaxSheetColumns; ++col) {
            const std::string label = uniFonksiyon::ColumnLabel(col);
            char* slot = made.data() + static_cast<std::size_t>(col) * kColumnSlot;
            label.copy(slot, kColumnSlot - 1);
            slot[kColumnSlot - 1] = static_cast<char>(label.size());
        }
        return made;
    }();
    return labels;
}

struct TRowBlocks {
    std::array<std::once_flag, kRowBlocks> Made;
    std::array<std::unique_ptr<char[]>, kRowBlocks> Labels;
};

std::string_view RowLabel(int row) {
    static TRowBlocks blocks;
    const int block = row / kRowsPerBlock;
    // A thread that finds its block being made waits here, so the block's labels are complete
    // before the read below.
    std::call_once(blocks.Made[static_cast<std::size_t>(block)], [&] {
        auto labels = std::make_unique<char[]>(static_cast<std::size_t>(kRowsPerBlock) * kRowSlot);
        for (int i = 0; i < kRowsPerBlock; ++i) {
            const std::string label = std::to_string(block * kRowsPerBlock + i);
            char* slot = labels.get() + static_cast<std::size_t>(i) * kRowSlot;
            label.copy(slot, kRowSlot - 1);
            slot[kRowSlot - 1] = static_cast<char>(label.size());
        }
        blocks.Labels[static_cast<std::size_t>(block)] = std::move(labels);
    });
    // Row 5000 lies in block 1 at index 904, so its slot begins 7232 bytes in.
    return Slot(blocks.Labels[static_cast<std::size_t>(block)].get() +
                    static_cast<std::size_t>(row % kRowsPerBlock) * kRowSlot,
                kRowSlot);
}

}  // namespace

std::string_view StandardLabel(int col, int row) {
    if (row == 0 && col >= 1 && col < kMaxSheetColumns) {
        return Slot(ColumnLabels().data() + static_cast<std::size_t>(col) * kColumnSlot,
                    kColumnSlot);
    }
    if (col == 0 && row >= 1 && row < kMaxSheetRows) {
        return RowLabel(row);
    }
    return {};
}
