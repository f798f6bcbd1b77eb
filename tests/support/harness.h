#pragma once
#include "core/data/db.h"
#include "core/app/startup.h"
#include "support/dialog_script.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

class Field;

class mainframe;

// ---- the private test server and this executable's own database

// Connection settings of the private server started by scripts/test.sh.
ConnectionSettings test_server_settings();
QString test_server_host();
// The database of this test executable (created at start, dropped at the end).
QString test_database_name();
// The folder that stands for the drives of the settings files during the tests.
QString test_drives_dir();
// The source tree (schema/, reports/).
QString source_dir();
// The password tool of this build, as an installation runs it.
QString passwd_tool();

// Copies the templates that the program reads from a fixed path (such as
// c:\tobrin\stock_regi.rpt) from reports/ into the test drives, as
// scripts/start.sh does for a workstation.
void install_fixed_templates();

// Runs every schema/*.sql file on the current connection.
void load_schema();
// Reopens g_connection (a fresh session: no temporary tables, no locks) and
// empties every table.
void clean_database();
// Another workstation: a second connection to the same database.
QSqlDatabase open_workstation(const QString& connection_name);
// Another workstation runs `statements` on its own connection, then closes it.
// False (with the failing statement reported) when one of them fails.
bool run_on_other_workstation(const QStringList& statements);

// ---- fixture

// Every GUI and database test derives from this: each test starts on an empty
// database with start values in every shared value, scripted dialogs, and no
// open screens; quit_program is recorded instead of ending the test.
class ErpTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the main window as after a login of `user`.
    mainframe* main_window(const QString& user = "ADMIN");
    // Chooses a menu item by its object name (opening the main window if needed).
    void run_menu(const QString& name);

    ScriptedDialogs dialogs;
    std::vector<int> quit_calls;
};

// ---- finding controls and acting as a user

QWidget* find_widget(QWidget* parent, const QString& name);

template <class T = QWidget>
T* control(QWidget* parent, const QString& name)
{
    QWidget* w = find_widget(parent, name);
    T* t = qobject_cast<T*>(w);
    if (!t)
        ADD_FAILURE() << "No control " << name.toStdString() << " of the expected kind";
    return t;
}

// The field its screen declared on a box, as a sweep meets the box walking
// the window: one of the window's fields (fields_of); nullptr for none.
Field* declared_field(const QWidget* box);

// Gives the widget the keyboard focus in an active window.
void focus_on(QWidget* w);
// Types text (any characters) into the widget as key presses.
void type_text(QWidget* w, const QString& text);
// Selects all of a text box and types over it.
void retype(QWidget* w, const QString& text);
// Presses a key.
void press_key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void click(QAbstractButton* button);
// Presses a button as a user does: by its access key (Alt and the letter its
// caption marks), sent to the widget that has the focus, which keeps it; a
// button with no access key is clicked. The press must have run when the key
// returns (a key acts at once): a fault is reported when it has not, unless
// the key was answered with a message (a number typed into the number box
// refused before the button acts).
void press_by_key(QAbstractButton* button);

// ---- fixtures in the database

int insert_company(const QString& code, const QString& name, int priority, int active = 1);
void insert_user(const QString& name, const QString& stored_password);

// Writes a file under the test drives, given its Windows path ("c:\zalvo\IP.DAT").
QString write_drive_file(const QString& windows_path, const QByteArray& content);

// Every non-empty cell of the first sheet of an .xlsx, by reference ("A1"):
// its text as the sheet shows it (a number cell through its number format),
// or with_types [value, openpyxl data type] ("s" for text, "n" for a number).
QJsonObject read_workbook(const QString& path, bool with_types = false);

// A column of the first row (as text) of a query; fails the test when there is no row.
QString first_text(const QString& sql, const QVariantList& values = {});
int count_rows(const QString& table, const QString& where = "1=1", const QVariantList& values = {});
