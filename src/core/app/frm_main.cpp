#include "core/kit/inputs.h"
#include "core/kit/guarded.h"
#include "core/app/frm_main.h"

#include "core/data/db.h"
#include "core/kit/enter_chain.h"
#include "core/kit/first_paint.h"
#include "core/kit/dialogs.h"
#include "core/app/globals.h"
#include "core/app/mainframe.h"
#include "core/app/password.h"
#include "core/app/screen_host.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const int MAX_COMPANIES = 10;

QLabel* make_label(const QString& text, QWidget* parent, int point_size = 0, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    if (point_size > 0)
        f.setPointSize(point_size);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

frm_main::frm_main()
{
    setObjectName("frm_main");
    setWindowTitle("Production Management System");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Every control, the banner and the notes included, sits in one borderless
    // frame, centred horizontally: its left edge is half the screen width less
    // half its own width.
    auto* outer = new QVBoxLayout(this);
    login_frame = new QFrame(this);
    login_frame->setObjectName("login_frame");
    login_frame->setFrameShape(QFrame::NoFrame);
    auto* frame_layout = new QVBoxLayout(login_frame);
    frame_layout->addWidget(
        make_label("Garment Order Processing and Production Management System", login_frame, 20, true));
    frame_layout->addWidget(
        make_label("A Customised Business Software Solution for Garment Manufactureres", login_frame, 12));
    frame_layout->addSpacing(24);

    company_list = new QComboBox(login_frame);
    company_list->setObjectName("cmb_company");
    company_list->setEditable(false);
    user_name_box = new QLineEdit(login_frame);
    user_name_box->setObjectName("tuname");
    user_name_box->setAlignment(Qt::AlignCenter);
    password_box = new QLineEdit(login_frame);
    password_box->setObjectName("TPASS");
    password_box->setAlignment(Qt::AlignCenter);
    password_box->setEchoMode(QLineEdit::Password);
    password_box->setStyleSheet("lineedit-password-character: 42;");  // "*" for each character
    year_list = new QComboBox(login_frame);
    year_list->setObjectName("cmb_fin");
    today_box = new QLineEdit(login_frame);
    today_box->setObjectName("edate");
    // What the login reads; none of it is stored.
    const Field& company = declare_master(company_list);
    const Field& user_name = declare_filter(user_name_box);
    const Field& password = declare_filter(password_box);
    declare_fixed_list(year_list);
    declare_filter(today_box);
    ok_button = new QPushButton("&Login", login_frame);
    ok_button->setObjectName("bok");
    exit_button = new QPushButton("E&xit", login_frame);
    exit_button->setObjectName("bexit");

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel("Company ", login_frame), row, 0);
    grid->addWidget(company_list, row++, 1, 1, 2);
    grid->addWidget(new QLabel("User Name", login_frame), row, 0);
    grid->addWidget(user_name_box, row++, 1, 1, 2);
    grid->addWidget(new QLabel("Password", login_frame), row, 0);
    grid->addWidget(password_box, row++, 1, 1, 2);
    grid->addWidget(new QLabel("Financial Year", login_frame), row, 0);
    grid->addWidget(year_list, row++, 1, 1, 2);
    grid->addWidget(new QLabel("Effective Date", login_frame), row, 0);
    grid->addWidget(today_box, row++, 1, 1, 2);
    grid->addWidget(ok_button, row, 1);
    grid->addWidget(exit_button, row, 2);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(2, 150);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    frame_layout->addLayout(centred);

    frame_layout->addSpacing(24);
    frame_layout->addWidget(make_label("Best Viewed at screen Resolution 1366 x 768", login_frame, 9));

    outer->addStretch(1);
    outer->addWidget(login_frame, 0, Qt::AlignHCenter);
    outer->addStretch(2);

    today_box->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    year_list->addItem("20172018");
    year_list->setCurrentIndex(0);

    // Enter walks company, user name and password, where it logs in; Up moves back.
    auto* chain = new EnterChain(this);
    chain->add(company).add(user_name, true).add(password, true);
    chain->on_enter(password, [this] {
        do_login();
        return false;
    });
    connect(ok_button, &QPushButton::clicked, this, guarded([this] { do_login(); }));
    connect(exit_button, &QPushButton::clicked, this, [] { quit_program(0); });
    // Made once the window is on screen, so that no login attempt pays for it
    // and the window does not wait for it.
    after_first_paint(this, [] { dummy_password_hash(); });
}

bool frm_main::load_companies()
{
    company_list->clear();
    Rows rows;
    try {
        rows = db_select("Select * from company where active = 1   order by priority");
    } catch (const DbError& e) {
        show_db_error(e);
        return false;
    }
    if (rows.empty()) {
        message_box("Please Contact Software Vendor", "No Active Company Defined", Icon::Error);
        return false;
    }
    for (size_t i = 0; i < rows.size() && i < MAX_COMPANIES; ++i)
        company_list->addItem(rows[i].text("name"), rows[i].text("code"));
    company_list->setCurrentIndex(0);
    return true;
}

void frm_main::start_focus()
{
    user_name_box->setFocus(Qt::OtherFocusReason);
}

void frm_main::do_login()
{
    const QString user = user_name_box->text().trimmed().toUpper();
    const QString typed_password = password_box->text();
    const Rows rows = db_select(
        "SELECT * FROM `user` WHERE UPPER(name) = ? AND CHAR_LENGTH(name) = ?", {user, user.size()});
    bool accepted = false;
    bool hash_verified = false;
    for (const Row& r : rows) {
        const QString stored = r.text("password");
        hash_verified = hash_verified || is_password_hash(stored);
        if (password_matches(stored, typed_password)) {
            accepted = true;
            // A password kept in clear text by an earlier installation, or
            // hashed with older settings, is stored in the current form from
            // its next successful login on.
            if (password_needs_rehash(stored))
                db_exec("UPDATE `user` SET password = ? WHERE id = ?", {hash_password(typed_password), r.integer("id")});
            break;
        }
    }
    // A name that is no user (or keeps its password in clear text) costs what
    // a wrong password costs, so the time taken does not tell which names exist.
    if (!accepted && !hash_verified)
        password_matches(dummy_password_hash(), typed_password);
    if (!accepted) {
        message_box("Invalid User", "Login Attempt Failed", Icon::Error);
        user_name_box->clear();
        user_name_box->setFocus(Qt::OtherFocusReason);
        password_box->clear();
        return;
    }
    hide();
    g_company_code = company_list->currentData().toString();
    g_user_name = user_name_box->text();
    mainframe::open();
}
