#pragma once
#include <QMainWindow>
#include <functional>

class QMenu;

// The screen the main window opens by itself once shown, for the user who
// logged in (the user name trimmed and upper-cased, as a shop-floor login
// goes straight to its stage): registered at start-up; nothing without one.
void register_start_screen(std::function<void(const QString& user)> open);

// What the program readies once the main window is first on screen (work no
// screen needs to open but the user's first steps would wait for): registered
// at start-up; nothing without it.
void register_main_window_shown(std::function<void()> ready);

// The main window: the menu from which every screen is opened (menu_table.h).
// Opened once, by the login; its close box ends the program like "Quit".
class mainframe : public QMainWindow {
    Q_OBJECT
public:
    // Creates the main window once, shows it and runs its load.
    static mainframe* open();
    static mainframe* instance();

    // Opens the screen registered for the user who logged in, if any.
    void load();

    // The menu item (QAction) of an object name, or nullptr.
    QAction* menu_action(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    mainframe();
    void build_menu();
};
