// The user's preferences, kept in gridcalc's settings file.
#pragma once

struct TPreferences {
    // Enter closes the editor and moves down (Shift+Enter up); off, Enter
    // keeps the cell current.
    bool EnterMovesDown = true;
    // Tab closes the editor and moves right, Shift+Tab left; off, Tab leaves
    // the grid for the name box and the formula box.
    bool TabMovesRight = true;

    // As last saved; the defaults for what was never saved.
    static TPreferences Load();
    void Save() const;
};
