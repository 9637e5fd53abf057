// Keys that the grid and the window's handlers read alike.
#pragma once

#include <Qt>

// Return on the main keyboard or Enter on the keypad; Qt's key codes.
inline bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
