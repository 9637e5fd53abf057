// The user's preferences, kept with QSettings under the user's configuration.
#pragma once

struct TPreferences {
    // Enter closes the editor and moves down (Shift+Enter up).
    bool EnterMovesDown = false;
    // Tab closes the editor and moves right, Shift+Tab left, instead of going
    // to the name box.
    bool TabMovesRight = false;

    // As last saved; the defaults when never saved.
    static TPreferences Load();
    void Save() const;
};
