#pragma once
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QFrame;

// The login window: the active companies, user name and password. A successful
// login keeps the company code and the user name, hides this window for good
// and opens the main window.
class frm_main : public QWidget {
    Q_OBJECT
public:
    frm_main();

    // Fills the company list; false (after telling the user) when no company is active.
    bool load_companies();
    void start_focus();
    void do_login();

    QFrame* login_frame;
    QComboBox* company_list;
    QLineEdit* user_name_box;
    QLineEdit* password_box;
    QComboBox* year_list;
    QLineEdit* today_box;
    QPushButton* ok_button;
    QPushButton* exit_button;
};
