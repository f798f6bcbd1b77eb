#pragma once
#include <QMainWindow>

class QMenu;

// The main window: the menu from which every screen is opened (menu_table.cpp).
// Opened once, by the login; its close box ends the program like "Quit".
class mainframe : public QMainWindow {
    Q_OBJECT
public:
    // Creates the main window once, shows it and runs its load.
    static mainframe* open();
    static mainframe* instance();

    // The shop-floor shortcut of the users CUT and STICH.
    void load();

    // The menu item (QAction) of an object name, or nullptr.
    QAction* menu_action(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    mainframe();
    void build_menu();
};
