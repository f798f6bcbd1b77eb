/*
 * Test support for GUI and database tests: connection settings from environment variables, a
 * per-executable database built from the schema files and emptied before each test, second
 * connections that act as another workstation, a fixture that resets screens, shared values and
 * quit handling, helpers that find controls and drive them with real key and mouse events, and
 * small database and workbook readers. A fixture's SetUp must run before the other helpers,
 * because it opens g_connection, which the data helpers and load_schema use.
 */
#include "support/harness.h"

#include "support/other_workstation.h"
#include "support/race.h"

#include "core/app/globals.h"
#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/data/paths.h"
#include "core/app/screen_host.h"
#include "core/kit/fields.h"
#include "core/kit/item_combo.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QKeySequence>
#include <QLineEdit>
#include <QProcess>
#include <QSqlError>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {
// Ends the whole test process with status 1 when the variable is unset or empty, since no test can
// run without the server it names.
QString env(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty()) {
        std::fprintf(stderr,
                     "%s is not set: the tests need the private database server that scripts/test.sh "
                     "starts.\n",
                     name);
        std::exit(1);
    }
    return v;
}
} // namespace

ConnectionSettings test_server_settings()
{
    ConnectionSettings s;
    s.user = env("GERP_TEST_DB_USER");
    // The password is read without env(), so an empty password is allowed where user and port are
    // required.
    s.password = qEnvironmentVariable("GERP_TEST_DB_PASSWORD");
    s.port = env("GERP_TEST_DB_PORT");
    s.options = "3";
    return s;
}

QString test_server_host()
{
    return env("GERP_TEST_DB_HOST");
}

QString test_database_name()
{
    // A race worker works on the database of the test that started it.
    if (race_worker_mode())
        return qEnvironmentVariable("GERP_RACE_DATABASE");
    // Built once per process from the executable's file name and process id, so two test
    // executables, or two runs of one, never share a database.
    static const QString name = QString("t_%1_%2")
                                    .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                    .arg(QCoreApplication::applicationPid());
    return name;
}

QString test_drives_dir()
{
    return qEnvironmentVariable("GARMENT_ERP_DRIVES");
}

QString source_dir()
{
    return QString(GERP_SOURCE_DIR);
}

QString passwd_tool()
{
    return QString(GERP_PASSWD_TOOL);
}

void install_fixed_templates()
{
    const QStringList fixed = {"c:\\tobrin\\stock_regi.rpt"};
    for (const QString& path : fixed) {
        // resolve_path maps the Windows path onto the test drives folder.
        const QString target = resolve_path(path);
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
        QFile::remove(target);
        // The source is looked up by the target's file name alone, so stock_regi.rpt comes from
        // reports/stock_regi.rpt.
        const QString source = source_dir() + "/reports/" + QFileInfo(target).fileName();
        if (!QFile::copy(source, target)) {
            std::fprintf(stderr, "Cannot copy %s to %s\n", source.toLocal8Bit().constData(),
                         target.toLocal8Bit().constData());
            std::exit(1);
        }
    }
}

void load_schema()
{
    const QDir dir(source_dir() + "/schema");
    // Sorted by name, so the files run in name order and a later file can rely on tables an
    // earlier one made.
    const QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError("Cannot read " + f.fileName());
        QString statement;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Only whole lines that start with "--" are skipped; a comment after code on the same
            // line stays in the statement.
            if (line.trimmed().startsWith("--"))
                continue;
            statement += line + "\n";
            // A statement ends at a line whose last character is ';', which is chopped before
            // execution: "CREATE TABLE a (", "id INT", ");" runs as one statement ending in ")". A
            // ';' in the middle of a line does not split it.
            if (line.trimmed().endsWith(';')) {
                db_exec(statement.trimmed().chopped(1));
                statement.clear();
            }
        }
        // Text after the last ';' still runs, as one statement.
        if (!statement.trimmed().isEmpty())
            db_exec(statement);
    }
    // Called after every file has run, so refresh_table_names sees every table the schema made.
    refresh_table_names();
}

void clean_database()
{
    // Reopening the connection drops session state such as temporary tables and locks before the
    // rows are deleted.
    open_connection(test_server_host(), test_database_name(), test_server_settings());
    // Base tables only, so views are left alone. DELETE keeps each table's structure.
    const Rows tables = db_select("SELECT table_name FROM information_schema.tables "
                                  "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'");
    for (const Row& t : tables)
        db_exec("DELETE FROM `" + t.text(0) + "`");
}

QSqlDatabase open_workstation(const QString& connection_name)
{
    const ConnectionSettings s = test_server_settings();
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", connection_name);
    db.setHostName(test_server_host());
    db.setDatabaseName(test_database_name());
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setPort(s.port.toInt());
    // CLIENT_FOUND_ROWS makes MySQL report matched rows rather than changed rows, so an update
    // that writes the same values still counts as one row.
    db.setConnectOptions("CLIENT_FOUND_ROWS");
    // HighPrecision keeps decimal columns from being read as doubles.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open())
        ADD_FAILURE() << "Second workstation could not connect: " << db.lastError().text().toStdString();
    else
        QSqlQuery(db).exec(QString("SET SESSION sql_mode = '%1'").arg(STRICT_SQL_MODE));
    return db;
}

// Swaps g_connection for a second connection while act() runs, so any code that uses the global
// acts as another workstation. Either way, the original connection is back before the call returns
// or rethrows.
void on_other_workstation(const std::function<void()>& act)
{
    {
        const QSqlDatabase ours = g_connection;
        g_connection = open_workstation("acting_workstation");
        try {
            act();
        } catch (...) {
            g_connection.close();
            g_connection = ours;
            // removeDatabase is only called once g_connection no longer holds the acting
            // connection, so no handle to it is left.
            QSqlDatabase::removeDatabase("acting_workstation");
            throw;
        }
        g_connection.close();
        g_connection = ours;
    }
    QSqlDatabase::removeDatabase("acting_workstation");
}

bool run_on_other_workstation(const QStringList& statements)
{
    bool ok = true;
    {
        QSqlDatabase other = open_workstation("other_workstation");
        QSqlQuery q(other);
        for (const QString& sql : statements) {
            if (!q.exec(sql)) {
                ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
                ok = false;
                // Stops at the first failing statement; later statements do not run.
                break;
            }
        }
        other.close();
    }
    // Outside the inner scope, so other and q are destroyed before the connection name is removed.
    QSqlDatabase::removeDatabase("other_workstation");
    return ok;
}

// ---------------------------------------------------------------- fixture

void ErpTest::SetUp()
{
    // The main window is a singleton left over from an earlier test, so it is deleted here to make
    // main_window() open a fresh one.
    close_all_screens();
    if (mainframe* m = mainframe::instance())
        delete m;
    reset_shared_values();
    // A call to quit_program only records its status in quit_calls, so the test process keeps
    // running.
    set_quit_handler([this](int status) { quit_calls.push_back(status); });
    // A race worker shares the database of the test that started it, so it only connects and must
    // not empty the tables that test relies on.
    if (race_worker_mode())
        open_connection(test_server_host(), test_database_name(), test_server_settings());
    else
        clean_database();
}

void ErpTest::TearDown()
{
    close_all_screens();
    if (mainframe* m = mainframe::instance())
        delete m;
    // Collected first: deleting a login window also deletes top-level windows
    // it owns (its lists' pop-ups), which a running loop over the top-level
    // widgets would then touch.
    QList<QPointer<QWidget>> logins;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frm_main")
            logins << w;
    // A QPointer turns null when an earlier delete has already removed that window, and deleting a
    // null pointer does nothing.
    for (const QPointer<QWidget>& w : logins)
        delete w.data();
    // Runs after every screen is closed, so dialogs raised while closing are checked too.
    dialogs.verify();
    set_quit_handler({});
}

// Opens only when no main window exists, so a second call returns the first window and ignores
// `user`.
mainframe* ErpTest::main_window(const QString& user)
{
    if (mainframe* m = mainframe::instance())
        return m;
    g_user_name = user;
    // A company code already set by the test is kept; only an empty code becomes DEMO.
    if (g_company_code.isEmpty())
        g_company_code = "DEMO";
    return mainframe::open();
}

void ErpTest::run_menu(const QString& name)
{
    mainframe* m = main_window();
    QAction* a = m->menu_action(name);
    // ASSERT_* returns from this function on failure, so a missing or disabled item is never
    // triggered.
    ASSERT_NE(a, nullptr) << "No menu item " << name.toStdString();
    ASSERT_TRUE(a->isEnabled()) << "Menu item " << name.toStdString() << " is disabled";
    a->trigger();
}

// ---------------------------------------------------------------- controls

Field* declared_field(const QWidget* box)
{
    if (!box)
        return nullptr;
    // Searches only the fields declared on the box's top-level window.
    for (Field* f : fields_of(const_cast<QWidget*>(box)->window()))
        if (f->box() == box)
            return f;
    return nullptr;
}

QWidget* find_widget(QWidget* parent, const QString& name)
{
    if (!parent) {
        ADD_FAILURE() << "No window to look for " << name.toStdString() << " in";
        return nullptr;
    }
    // The parent itself can match, so a window can be looked up by its own name.
    if (parent->objectName() == name)
        return parent;
    // findChild searches every level below the parent and returns one match when names repeat.
    QWidget* w = parent->findChild<QWidget*>(name);
    if (!w)
        ADD_FAILURE() << "No control named " << name.toStdString() << " in "
                      << parent->objectName().toStdString();
    return w;
}

void focus_on(QWidget* w)
{
    if (!w)
        return;
    QWidget* top = w->window();
    // A hidden window is shown first, because focus cannot move into a window that is not visible.
    if (!top->isVisible())
        top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    // A window activation the headless platform still holds arrives first
    // (the screen's own activation, which may move its focus), then the click.
    QCoreApplication::processEvents();
    w->setFocus(Qt::OtherFocusReason);
    // Processes the events of the focus change before the caller's next key arrives.
    QCoreApplication::processEvents();
}

void type_text(QWidget* w, const QString& text)
{
    if (!w)
        return;
    // A key can close the screen and delete w, so the loop stops as soon as the widget is gone.
    QPointer<QWidget> live = w;
    for (const QChar c : text) {
        if (!live)
            return;
        // Printable ASCII is sent as its own key. Any other character goes as Key_unknown carrying
        // the text, which a line edit still inserts.
        if (c.unicode() < 128 && c.unicode() >= 32)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void retype(QWidget* w, const QString& text)
{
    // A line edit selects all directly; other widgets get Ctrl+A.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    else
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    // Typing over the selection replaces it, while empty text needs Delete to clear it.
    if (!text.isEmpty())
        type_text(w, text);
    else
        press_key(w, Qt::Key_Delete);
}

void press_key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!w)
        return;
    QTest::keyClick(w, key, modifiers);
}

void click(QAbstractButton* button)
{
    if (!button)
        return;
    // The failure is reported and the click still runs, so the test also sees what the click does.
    if (!button->isEnabled() || !button->isVisible())
        ADD_FAILURE() << "Button " << button->objectName().toStdString() << " cannot be clicked";
    button->click();
}

void press_by_key(QAbstractButton* button)
{
    if (!button)
        return;
    if (!button->isEnabled() || !button->isVisible()) {
        ADD_FAILURE() << "Button " << button->objectName().toStdString() << " cannot be pressed";
        return;
    }
    // The access key comes from the '&' in the caption: "&Save" gives Alt+S. A caption with no '&'
    // gives an empty sequence.
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    if (key.isEmpty()) {
        button->click();
        return;
    }
    // An access key answers in the active window only.
    QWidget* window = button->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
    }
    // The key goes to the focused widget of the button's window, so the focus stays where the user
    // left it; the window itself receives it when nothing there has focus.
    QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != window)
        to = window;
    // The action may close the window and take the button with it: that too
    // is a press that ran.
    const QPointer<QAbstractButton> live = button;
    bool pressed = false;
    // The button is the connection's context, so the connection goes away if the button is deleted
    // during the press.
    const auto heard = QObject::connect(button, &QAbstractButton::clicked, button, [&pressed] { pressed = true; });
    // A number typed into the number box is opened before the button acts;
    // a refusal there, told, keeps the button from acting: the key was answered.
    const auto* script = dynamic_cast<const ScriptedDialogs*>(dialog_backend());
    // Counts the dialogs shown before the key, so any dialog the key raises can be detected
    // afterwards.
    const size_t said = script ? script->seen().size() : 0;
    QTest::keyClick(to, key[0].key(), key[0].keyboardModifiers());
    // The button was deleted by its own action, so the press ran.
    if (!live)
        return;
    QObject::disconnect(heard);
    // No click, but a new dialog appeared: the key was answered by a refusal, which is not a
    // failure.
    if (!pressed && script && script->seen().size() > said)
        return;
    if (!pressed)
        ADD_FAILURE() << key.toString().toStdString() << " did not press " << button->objectName().toStdString()
                      << " \"" << button->text().toStdString() << "\" before the key returned";
}

// ---------------------------------------------------------------- data

int insert_company(const QString& code, const QString& name, int priority, int active)
{
    // db_insert returns the new row's id.
    return static_cast<int>(db_insert("INSERT INTO company (code, name, priority, active) VALUES (?,?,?,?)",
                                      {code, name, priority, active}));
}

void insert_user(const QString& name, const QString& stored_password)
{
    db_insert("INSERT INTO `user` (name, password) VALUES (?,?)", {name, stored_password});
}

// Returns the resolved host path, so a test can read back or remove the file it wrote.
QString write_drive_file(const QString& windows_path, const QByteArray& content)
{
    const QString path = resolve_path(windows_path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "Cannot write " << path.toStdString();
    f.write(content);
    return path;
}

QString first_text(const QString& sql, const QVariantList& values)
{
    const auto row = db_first(sql, values);
    // A missing row is reported as a test failure and returns an empty string, so the caller goes
    // on.
    if (!row) {
        ADD_FAILURE() << "No row for " << sql.toStdString();
        return {};
    }
    return row->text(0);
}

int count_rows(const QString& table, const QString& where, const QVariantList& values)
{
    // The table name goes through table_name, while `where` is pasted in as given; only `values`
    // are bound.
    return db_value("SELECT COUNT(*) FROM " + table_name(table) + " WHERE " + where, values).toInt();
}

QJsonObject read_workbook(const QString& path, bool with_types)
{
    // Untyped, a number cell reads as the text its number format shows
    // ("0.00" shows 12.5 as "12.50", "#.00" shows 0.5 as ".50").
    const char* script =
        "import json, re, sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "typed = sys.argv[2] == '1'\n"
        "def shown(c):\n"
        "    v = c.value\n"
        "    if c.data_type != 'n' or isinstance(v, bool):\n"
        "        return v\n"
        "    m = re.fullmatch(r'([0#])(?:\\.(0+))?', c.number_format)\n"
        "    if not m:\n"
        "        return '%.15g' % v\n"
        "    t = '%.*f' % (len(m.group(2) or ''), v)\n"
        "    if m.group(1) == '#':\n"
        "        t = re.sub(r'^(-?)0\\.', r'\\1.', t)\n"
        "    return t\n"
        "print(json.dumps({c.coordinate: ([c.value, c.data_type] if typed else shown(c)) "
        "for row in ws.iter_rows() for c in row if c.value is not None}))\n";
    QProcess p;
    // Python's openpyxl reads the sheet; argv[2] selects typed pairs or the shown text.
    p.start("/usr/bin/python3", {"-c", script, path, with_types ? "1" : "0"});
    // The process gets 60 seconds; a timeout or a non-zero exit fails the test with Python's
    // stderr and returns an empty object.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "Cannot read " << path.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    // Cells with no value are left out by the script, so a missing key means an empty cell. A
    // format other than a plain 0 or # with zero decimals falls to %.15g: "#,##0.00" shows 1234.5
    // as "1234.5". "#" with no decimals keeps its leading zero, so 0.4 shows as "0".
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
