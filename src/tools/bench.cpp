// The screen benchmark: opens every screen the way a user does on a company
// database (a generated year, see year_gen), shows its main content for a
// typical job card, supplier or document, and prints one table: the least,
// middle and greatest time the user waited over the runs, the statements and
// round trips the screen sent, the data rows it showed, and the floor: the
// time the same connection takes, in the same run, to stream the same rows and
// columns through the MariaDB client library (mysql_use_result and
// mysql_fetch_row: nothing stored, no value converted), or, for a print, the
// time of the print's own statements alone. Two cases type into a list of
// 80,000 entries (a master's, and a buyer's styles) and time each key
// (bench_typing.h). Two cases run
// each run in a fresh process of this program (its own option --fresh): the
// login window from the process's start until painted, and the first print of
// a run beside the next one in the same process.
//
//   garment-bench --database NAME --reports DIR [--host H] [--port P] [--user U] [--runs N]
//                 [--out DIR]   (keeps the prints there)
//                 [--only TEXT] (the cases whose screen names contain TEXT)
//                 [--smoke]     (fails only when a case cannot run)
//                 [--statements] (lists each case's SELECT statements, whole, under it)
//                 [--double NAME] (a doubled year: each case runs there too, its runs alternating with the year's)
//
// The password comes from the environment (GERP_DB_PASSWORD). Prints and
// exports go to a temporary folder of the run, removed at its end; every
// dialog is answered Yes / OK and counted. Exit status 0 when every case
// passed (see bench_verdict.h), 1 when one missed its bound, its floor, showed
// nothing or could not run. With --double (every case runs FLAT_RUNS times or
// more), a screen of one document or one job card that takes or reads more
// than a tenth more at 2x, or shows another document there, misses too
// (judge_flat); any other case misses when it misses at either scale, and a
// fill of many rows also when its time per row grows (judge_growth). Buttons
// are pressed by their Alt+letter, as a user does (bench::click).
// GERP_BENCH_UNTUNED set: the process keeps Qt's and the C library's defaults
// instead of tuning itself as the program does (tune_process), to measure what
// the tuning is worth.
#include "core/app/globals.h"
#include "core/app/frm_main.h"
#include "core/app/mainframe.h"
#include "core/data/paths.h"
#include "core/app/screen_host.h"
#include "core/app/startup.h"
#include "core/data/db.h"
#include "core/data/identifier.h"
#include "core/kit/dialogs.h"
#include "core/kit/held_master_names.h"
#include "core/kit/master_names.h"
#include "core/print/excel.h"
#include "core/print/report.h"
#include "core/print/report_preview.h"
#include "core/kit/first_paint.h"
#include "screens/all_screens.h"
#include "tools/bench_cases.h"
#include "tools/bench_floor.h"
#include "tools/bench_preview.h"
#include "tools/bench_typing.h"
#include "tools/bench_user.h"
#include "tools/bench_verdict.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace bench;

namespace {

// The login window, from the start of the program's process until it is on
// screen, may take this long.
constexpr double LOGIN_WINDOW_MS = 500;
// What a user spends on the main window before the first print (choosing the
// menu command, typing the number) at the least.
constexpr int FRESH_USER_MOMENT_MS = 2000;
// Started as main begins: what the process did before it is the loading of
// the program and its libraries.
QElapsedTimer since_main;

// Answers every dialog as a user who goes on: OK, Yes, the default text; no file.
class GoOnDialogs : public DialogBackend {
public:
    int count = 0;
    QStringList seen;
    Answer message(const DialogRequest& r) override
    {
        note(r);
        return r.buttons == Buttons::YesNo || r.buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> text(const DialogRequest& r) override
    {
        note(r);
        return r.initial;
    }
    QString open_file(const DialogRequest& r) override
    {
        note(r);
        return {};
    }
    QString save_file(const DialogRequest& r) override
    {
        note(r);
        return {};
    }

private:
    void note(const DialogRequest& r)
    {
        ++count;
        seen << r.title + ": " + r.text.left(60);
    }
};

// What the server counted for this connection: statements, and the prepares
// and closes of bound statements (each its own message to the server).
struct Sent {
    qlonglong statements = 0, prepares = 0, closes = 0;
};

Sent sent_so_far()
{
    Sent s;
    for (const Row& r : db_select("SHOW SESSION STATUS WHERE Variable_name IN "
                                  "('Questions', 'Com_stmt_prepare', 'Com_stmt_close')")) {
        const QString name = r.text(0);
        if (name.compare("Questions", Qt::CaseInsensitive) == 0)
            s.statements = r.integer(1);
        else if (name.compare("Com_stmt_prepare", Qt::CaseInsensitive) == 0)
            s.prepares = r.integer(1);
        else
            s.closes = r.integer(1);
    }
    return s;
}

StatementTally tally;

// The database the screens' statements go to, and the names the lists held
// on each of the others, put aside when it was left.
QString database_in_use;
QHash<QString, HeldMasterNames> names_aside;

// Sends the screens' statements to this database from now on. The year and
// the doubled year are read on one connection, switched between them: two
// connections are served by two server threads, and one of them can be a
// third quicker than the other through a whole run.
void use_database(const QString& name)
{
    close_all_screens();
    db_exec("USE " + quoted_identifier(name));
    refresh_table_names();
    // The names held for the lists are the other database's: they are put
    // aside with it, and this one's are held again as they were left, so a
    // screen meets the names as a program that stays on one company does.
    names_aside.insert(database_in_use, take_master_names());
    hold_master_names(names_aside.take(name));
    database_in_use = name;
}

// The events a step caused are done, paints included, and the window system
// has taken what they sent it (on an X server: the windows mapped, the
// painted pixels put on screen) before the clock stops.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QGuiApplication::sync();
        QCoreApplication::processEvents();
    }
}

// Counts the paint events of every widget while a case is timed.
class PaintCount : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct Result {
    CaseFigures figures;
    QStringList statements_seen;  // the SELECTs of the last run, with their ms and the rows the floor streamed
    std::vector<double> open, show;
    qlonglong statements = 0, trips = 0;
};

// One run of the case, its figures added to r's.
void run_once(const BenchCase& c, Result& r)
{
    r.figures.limit_ms = c.limit_ms;
    r.figures.limit_each = c.limit_each;
    close_all_screens();
    settle();
    try {
        Screen* s = nullptr;
        QElapsedTimer clock;
        double open_ms = 0;
        if (c.arrange)
            c.arrange();
        if (c.setup) {
            s = c.setup();
            settle();
        }
        // Settling paints what a step changed (the screen is shown and
        // painted on its first pass); a step that changed nothing on
        // screen paints nothing. A screen is painted once more only when
        // its opening painted nothing at all.
        PaintCount paints;
        qApp->installEventFilter(&paints);
        const Sent before = sent_so_far();
        tally.start();
        clock.start();
        if (!c.setup) {
            s = c.open();
            // A window the command showed paints once the window system has
            // put it on screen.
            if (s)
                QTest::qWaitForWindowExposed(s->window(), 5000);
            settle();
            if (s && paints.count == 0)
                s->repaint();
            open_ms = clock.nsecsElapsed() / 1e6;
            clock.restart();
        }
        const Shown shown = c.show(s);
        settle();
        const double show_ms = shown.waited_ms ? shown.waited_ms() : clock.nsecsElapsed() / 1e6;
        qApp->removeEventFilter(&paints);
        tally.stop();
        const Sent after = sent_so_far();
        const int rows = shown.count ? shown.count() : 0;
        // Questions counts the statement that read it.
        r.statements = after.statements - before.statements - 1;
        r.trips = r.statements + (after.prepares - before.prepares) + (after.closes - before.closes);
        r.figures.rows = rows;
        r.figures.document = QString("%1 rows shown").arg(rows) + (c.shape ? ", " + c.shape() : QString());
        r.open.push_back(open_ms);
        if (shown.keys_ms) {
            // Each key a figure of its own; the opening stands apart.
            for (double key_ms : shown.keys_ms()) {
                r.show.push_back(key_ms);
                r.figures.total.push_back(key_ms);
            }
        } else {
            r.show.push_back(show_ms);
            r.figures.total.push_back(open_ms + show_ms);
        }
        std::vector<Fetched> fetched;
        switch (c.floor) {
        case Floor::None:
            break;
        case Floor::Replay: {
            // What else the machine does only adds to a replay: the least of
            // a few is what the statements take. A few statements of a screen
            // of one document take a millisecond or two, about what a wake-up
            // of the server's thread can add, so they are replayed more often.
            const int replays = c.limit_ms <= ONE_DOCUMENT_MS ? FLOOR_REPLAYS : FILL_FLOOR_REPLAYS;
            double least = tally.replay_plainly(&fetched);
            for (int i = 1; i < replays; ++i)
                least = std::min(least, tally.replay_plainly());
            r.figures.floor.push_back(least);
            if (!fetched.empty()) {
                r.figures.read = 0;
                for (const Fetched& f : fetched)
                    r.figures.read += f.rows;
            }
            break;
        }
        case Floor::OwnStatements:
            r.figures.floor.push_back(tally.statements_ms());
            break;
        }
        r.statements_seen.clear();
        for (size_t i = 0; i < tally.selects().size(); ++i) {
            QStringList values;
            for (const QVariant& v : tally.selects()[i].second)
                values << v.toString();
            r.statements_seen << QString("%1 ms %2  %3%4")
                                     .arg(tally.select_ms()[i], 7, 'f', 2)
                                     .arg(i < fetched.size() ? QString("%1 rows").arg(fetched[i].rows, 6) : QString())
                                     .arg(tally.selects()[i].first.simplified())
                                     .arg(values.isEmpty() ? QString() : "  [" + values.join(", ") + "]");
        }
    } catch (const std::exception& e) {
        tally.stop();
        r.figures.error = QString::fromUtf8(e.what()).left(200);
    }
}

void print_row(const QStringList& cells)
{
    static const int widths[] = {26, 34, 6, 5, 5, 7, 7, 7, 7, 7, 7, 5, 7, 5, 9};
    constexpr int known = int(sizeof widths / sizeof widths[0]);
    QString line;
    for (int i = 0; i < cells.size(); ++i) {
        const int w = i < known ? widths[i] : 10;
        line += i == known - 1 ? cells[i] : i < 2 ? cells[i].left(w).leftJustified(w) : cells[i].rightJustified(w);
        line += ' ';
    }
    std::printf("%s\n", qPrintable(line.trimmed()));
}

QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

// The median's microseconds per data row shown.
QString per_row(double median_ms, int rows)
{
    const double us = 1000 * median_ms / rows;
    return QString::number(us, 'f', us < 10 ? 2 : us < 100 ? 1 : 0);
}

double median_of(const std::vector<double>& v)
{
    return spread_of(v).median;
}

// The process's resident memory now and at its highest (the kernel's VmRSS
// and VmHWM), for what keeping freed heap costs.
QString resident_memory()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return "unknown";
    QStringList parts;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:") || line.startsWith("VmHWM:"))
            parts << QString::fromLatin1(line.simplified());
    return parts.join(", ");
}

// ---- a fresh process: what the user meets first in a run of the program

// The child's side of a fresh case (--fresh): `login` shows the login window
// and writes "shown <ms since main began>" once it is painted; `print` opens the main window, waits
// a user's moment there, then prints invoice `invoice` twice as
// time_invoice_preview does, writing "first <ms> <rows>" and "next <ms> <rows>".
int run_fresh(const QString& what, int invoice)
{
    if (what == "login") {
        // As the program starts: its screens installed, then the window.
        register_all_screens();
        auto* login = new frm_main;
        if (!login->load_companies())
            return 1;
        QEventLoop shown;
        // Said as soon as the pass that painted it is done, before anything
        // queued behind it runs (QGuiApplication::sync would run that first).
        after_first_paint(login, [&shown] {
            std::printf("shown %.3f\n", since_main.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            shown.quit();
        });
        login->showMaximized();
        QTimer::singleShot(30000, &shown, &QEventLoop::quit);
        shown.exec();
        delete login;
        return 0;
    }
    if (what == "print") {
        g_company_code = db_value("SELECT code FROM company ORDER BY priority, id LIMIT 1").toString();
        g_user_name = "ADMIN";
        register_all_screens();
        mainframe::open();
        QTest::qWait(FRESH_USER_MOMENT_MS);
        for (const char* which : {"first", "next"}) {
            int rows = 0;
            const double ms = time_invoice_preview(invoice, &rows);
            std::printf("%s %.3f %d\n", which, ms, rows);
            std::fflush(stdout);
        }
        close_all_screens();
        delete mainframe::instance();
        return 0;
    }
    std::fprintf(stderr, "Unknown --fresh %s\n", qPrintable(what));
    return 2;
}

// The parent's side: runs this program again with `args` and returns each
// line it writes, with the ms from the start of the process to the line.
std::vector<std::pair<double, QStringList>> fresh_process(const QStringList& args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), args);
    std::vector<std::pair<double, QStringList>> lines;
    const auto take_lines = [&] {
        while (child.canReadLine())
            lines.emplace_back(clock.nsecsElapsed() / 1e6,
                               QString::fromUtf8(child.readLine()).simplified().split(' ', Qt::SkipEmptyParts));
    };
    while (child.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        child.waitForReadyRead(1000);
        take_lines();
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        throw BenchError("The fresh process " + args.join(' ') + " did not end within two minutes");
    }
    take_lines();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw BenchError(QString("The fresh process %1 ended with status %2").arg(args.join(' ')).arg(child.exitCode()));
    return lines;
}

const QStringList* find_line(const std::vector<std::pair<double, QStringList>>& lines, const QString& word,
                             double* at_ms = nullptr)
{
    for (const auto& [ms, words] : lines)
        if (!words.isEmpty() && words.front() == word) {
            if (at_ms)
                *at_ms = ms;
            return &words;
        }
    throw BenchError("The fresh process wrote no line \"" + word + "\"");
}

// The login window from the start of the program's process, and the first
// print of a run beside the next one: each run in a fresh process of its own
// (`child` the options that reach the same database).
void add_fresh_cases(std::vector<BenchCase>& cases, const QStringList& child, const BenchSubjects& s)
{
    {
        BenchCase c;
        c.screen = "Login window, fresh process";
        c.content = "process start to the window painted";
        c.limit_ms = LOGIN_WINDOW_MS;
        c.floor = Floor::None;
        c.setup = [] { return static_cast<Screen*>(nullptr); };
        auto in_main_ms = std::make_shared<std::vector<double>>();
        c.show = [child, in_main_ms](Screen*) {
            double ms = 0;
            const QStringList& line = *find_line(fresh_process(child + QStringList{"--fresh", "login"}), "shown", &ms);
            if (line.size() > 1)
                in_main_ms->push_back(line[1].toDouble());
            Shown shown{[] { return 1; }};
            shown.waited_ms = [ms] { return ms; };
            return shown;
        };
        c.note = [in_main_ms] {
            return QString("from main() to the window painted: median %1 ms (the rest is the loading of the "
                           "program and its libraries)")
                .arg(spread_of(*in_main_ms).median, 0, 'f', 1);
        };
        cases.push_back(c);
    }
    {
        auto next_ms = std::make_shared<std::vector<double>>();
        BenchCase c;
        c.screen = "First print of a run";
        c.content = QString("invoice %1: Print key to page 1, fresh process").arg(s.big_invoice);
        // The bound of every later print of the invoice (add_preview_cases).
        c.limit_ms = 500;
        c.floor = Floor::None;
        c.setup = [] { return static_cast<Screen*>(nullptr); };
        c.show = [child, next_ms, n = s.big_invoice](Screen*) {
            const auto lines = fresh_process(child + QStringList{"--fresh", "print", "--invoice", QString::number(n)});
            const QStringList& first = *find_line(lines, "first");
            const QStringList& next = *find_line(lines, "next");
            if (first.size() < 3 || next.size() < 3)
                throw BenchError("The fresh process wrote no time of its prints");
            next_ms->push_back(next[1].toDouble());
            const double ms = first[1].toDouble();
            const int rows = first[2].toInt();
            Shown shown{[rows] { return rows; }};
            shown.waited_ms = [ms] { return ms; };
            return shown;
        };
        c.note = [next_ms, s = c.content] {
            return QString("the next print in the same process: median %1 ms (the first after the main window "
                           "had been on screen %2 ms)")
                .arg(spread_of(*next_ms).median, 0, 'f', 1)
                .arg(FRESH_USER_MOMENT_MS);
        };
        cases.push_back(c);
    }
}

// Qt's notes on what the offscreen platform cannot do would bury the table.
void quiet_messages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int run_bench(const QStringList& args)
{
    QString host = "127.0.0.1", database, reports, out, only, doubled_database;
    ConnectionSettings settings;
    settings.password = qEnvironmentVariable("GERP_DB_PASSWORD");
    int runs = 5, invoice = 0;
    bool smoke = false, statements = false;
    QString fresh;
    for (int i = 1; i < args.size(); ++i) {
        const QString& key = args[i];
        if (key == "--smoke" || key == "--statements") {
            (key == "--smoke" ? smoke : statements) = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "Option %s needs a value\n", qPrintable(key));
            return 2;
        }
        const QString& value = args[++i];
        if (key == "--host")
            host = value;
        else if (key == "--port")
            settings.port = value;
        else if (key == "--user")
            settings.user = value;
        else if (key == "--database")
            database = value;
        else if (key == "--reports")
            reports = value;
        else if (key == "--only")
            only = value;
        else if (key == "--double")
            doubled_database = value;
        else if (key == "--out")
            out = value;
        else if (key == "--runs")
            runs = std::max(1, value.toInt());
        else if (key == "--fresh")
            fresh = value;
        else if (key == "--invoice")
            invoice = value.toInt();
        else {
            std::fprintf(stderr, "Unknown option %s\n", qPrintable(key));
            return 2;
        }
    }
    if (database.isEmpty() || reports.isEmpty()) {
        std::fprintf(stderr, "usage: garment-bench --database NAME --reports DIR [--host H] [--port P] "
                             "[--user U] [--runs N] [--out DIR] [--only TEXT] [--smoke] [--statements]\n");
        return 2;
    }

    // A workstation of its own: drives, templates at their fixed paths, prints
    // and exports in a temporary folder of this run.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "garment-bench: no temporary folder\n");
        return 1;
    }
    qputenv("GARMENT_ERP_DRIVES", (scratch.path() + "/drives").toLocal8Bit());
    QDir().mkpath(scratch.path() + "/tmp");
    qputenv("TMPDIR", (scratch.path() + "/tmp").toLocal8Bit());
    for (const auto& [path, base] : {std::pair<QString, QString>{"c:\\tobrin\\stock_regi.rpt", "stock_regi"},
                                     {"c:\\zalvo\\bill\\stkout.rpt", "stkout"},
                                     {"c:\\zalvo\\bill\\job.rpt", "despatch_instruction"}}) {
        const QString target = resolve_path(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(reports + "/" + base + ".rpt", target);
    }
    g_report_dir = QDir(reports).absolutePath();
    if (out.isEmpty())
        out = scratch.path() + "/out";
    QDir().mkpath(out);
    set_report_output_folder(out);
    set_excel_open_handler([](const QString&) { return true; });
    GoOnDialogs dialogs;
    set_dialog_backend(&dialogs);

    if (!fresh.isEmpty()) {
        try {
            open_connection(host, database, settings);
            const int status = run_fresh(fresh, invoice);
            set_dialog_backend(nullptr);
            return status;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "garment-bench --fresh %s: %s\n", qPrintable(fresh), e.what());
            set_dialog_backend(nullptr);
            return 1;
        }
    }

    std::vector<BenchCase> cases, doubled;
    BenchSubjects subjects;
    try {
        open_connection(host, database, settings);
        database_in_use = database;
        subjects = find_subjects();
        if (!doubled_database.isEmpty()) {
            // The doubled year's own subjects: its job cards of the middle of
            // the year, and documents of the shapes of the year's.
            use_database(doubled_database);
            doubled = bench_cases(find_subjects(&subjects));
            use_database(database);
        }
        g_company_code = db_value("SELECT code FROM company ORDER BY priority, id LIMIT 1").toString();
        g_user_name = "ADMIN";
        register_all_screens();
        // The main window on screen, and what it readies once shown done,
        // before the first case is timed.
        (void)QTest::qWaitForWindowExposed(mainframe::open(), 5000);
        for (int i = 0; i < 100 && !report_engine_prepared(); ++i)
            QTest::qWait(50);
        cases = bench_cases(subjects);
        // After the cases of both years: they run on the year alone.
        add_typing_case(cases);
        add_dependent_typing_case(cases);
        QStringList child{"--host", host, "--port", settings.port, "--user", settings.user, "--database", database,
                          "--reports", reports};
        add_fresh_cases(cases, child, subjects);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "garment-bench: %s\n", e.what());
        return 1;
    }

    if (!doubled.empty() && !smoke && runs < FLAT_RUNS) {
        // Fewer runs do not tell a screen of one document that grows from one
        // that had a quick or slow run.
        std::printf("With a doubled year every case runs %d times (asked: %d).\n", FLAT_RUNS, runs);
        runs = FLAT_RUNS;
    }
    std::printf("Database %s, job card %s, %d run(s) each; times in ms.\n", qPrintable(database),
                qPrintable(subjects.job_card), runs);
    std::printf(
        "Rows: data rows shown (captions, blank and total rows left out). Stmts: statements the screen sent; "
        "Trips: those plus\nthe prepare and close of each bound statement. Open: the menu command until the "
        "screen is painted; Show: the user's\nsteps until the content is painted (medians). Min / Median / Max: "
        "Open + Show over the runs (a case that types: each key's wait, over the keys of every run). Floor: the median, over the runs, of the least of a few replays: the time the\nsame connection takes to stream the same rows and "
        "columns through the client library, nothing stored or converted (a print:\nits own statements alone). Ratio: Median / Floor, held to %g for fills of "
        "%d rows or more. us/row: Median in microseconds per row shown. OK: \"yes\", or why not (slow: median over Limit; ratio; empty: no rows).\n\n",
        RATIO_LIMIT, RATIO_ROWS);
    print_row({"Screen", "Content", "Rows", "Stmts", "Trips", "Open", "Show", "Min", "Median", "Max", "Floor",
               "Ratio", "us/row", "Limit", "OK"});
    std::vector<Verdict> verdicts;
    QStringList misses;
    int failures = 0, judged = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const BenchCase& c = cases[i];
        if (!only.isEmpty() && !c.screen.contains(only, Qt::CaseInsensitive))
            continue;
        ++judged;
        const int dialogs_before = dialogs.count;
        // The runs on the two years alternate, so that what else the machine
        // does weighs on both alike.
        Result r, r2;
        for (int run = 0; run < runs && r.figures.error.isEmpty() && r2.figures.error.isEmpty(); ++run) {
            run_once(c, r);
            if (i < doubled.size()) {
                use_database(doubled_database);
                run_once(doubled[i], r2);
                use_database(database);
            }
        }
        close_all_screens();
        if (c.tidy) {
            try {
                c.tidy();
            } catch (const std::exception& e) {
                r.figures.error = QString::fromUtf8(e.what()).left(200);
            }
        }
        const CaseVerdict v = judge_case(r.figures);
        CaseVerdict v2;
        Verdict verdict = v.verdict;
        if (i < doubled.size()) {
            v2 = judge_case(r2.figures);
            verdict = c.limit_ms <= ONE_DOCUMENT_MS ? judge_flat(v, v2) : judge_growth(v, v2);
        }
        verdicts.push_back(verdict);
        if (verdict == Verdict::CannotRun) {
            ++failures;
            print_row({c.screen, "FAILED: " + (r.figures.error.isEmpty() ? r2.figures.error : r.figures.error)});
            continue;
        }
        if (verdict != Verdict::Ok)
            misses << c.screen + " (" + verdict_text(verdict).mid(4) + ")";
        auto row = [&](const QString& screen, const QString& content, const Result& res, const CaseVerdict& cv,
                       Verdict shown) {
            const bool floor = !res.figures.floor.empty();
            print_row({screen, content, QString::number(res.figures.rows), QString::number(res.statements),
                       QString::number(res.trips), ms(median_of(res.open)), ms(median_of(res.show)),
                       ms(cv.total.min), ms(cv.total.median), ms(cv.total.max), floor ? ms(cv.floor.median) : "-",
                       floor ? QString::number(cv.ratio, 'f', 1) + (cv.held_to_ratio ? "" : "*") : "-",
                       res.figures.rows > 0 ? per_row(cv.total.median, res.figures.rows) : "-",
                       QString::number(c.limit_ms, 'f', 0) + (c.limit_each ? " each" : ""), verdict_text(shown)});
        };
        row(c.screen, c.content, r, v, i < doubled.size() ? v.verdict : verdict);
        if (i < doubled.size()) {
            // The growth of the least and of the median: "+3/+1 %".
            const auto growth = [](const Spread& one, const Spread& two) {
                const auto percent = [](double a, double b) {
                    return QString("%1%2").arg(b >= a ? "+" : "").arg(100 * (b / a - 1), 0, 'f', 0);
                };
                return one.min > 0 ? percent(one.min, two.min) + "/" + percent(one.median, two.median) + " %"
                                   : QString("-");
            };
            row("  at 2x", QString("time %1, floor %2").arg(growth(v.total, v2.total), growth(v.floor, v2.floor)),
                r2, v2, verdict);
        }
        if (i < doubled.size() && c.limit_ms <= ONE_DOCUMENT_MS &&
            (r.figures.document != r2.figures.document || c.content != doubled[i].content))
            std::printf("    shown: %s (%s); at 2x: %s (%s)\n", qPrintable(c.content), qPrintable(r.figures.document),
                        qPrintable(doubled[i].content), qPrintable(r2.figures.document));
        if (c.note)
            std::printf("    %s\n", qPrintable(c.note()));
        if (dialogs.count > dialogs_before) {
            QStringList seen = dialogs.seen.mid(dialogs_before);
            seen.removeDuplicates();
            std::printf("    dialogs answered: %s\n", qPrintable(seen.join(" | ")));
        }
        if (statements) {
            for (const QString& line : r.statements_seen)
                std::printf("    %s\n", qPrintable(line));
            if (!r2.statements_seen.isEmpty())
                std::printf("    at 2x:\n");
            for (const QString& line : r2.statements_seen)
                std::printf("    %s\n", qPrintable(line));
        }
    }
    close_all_screens();
    delete mainframe::instance();
    std::printf("\n* not held to the ratio (fewer than %d rows).\n", RATIO_ROWS);
    if (!doubled.empty())
        std::printf("At 2x: the same case on %s, its runs alternating with the year's; a screen of one document "
                    "(Limit %g) misses when its time or its floor grows more than %g %%, by the least and by the median "
                    "alike over %d runs or more\n(\"NO: grows\"; the line shows how much they grew: least/median), "
                    "and when it showed another document there (\"NO: another document\": other rows or lines).\n",
                    qPrintable(doubled_database), ONE_DOCUMENT_MS, 100 * FLAT_GROWTH, FLAT_RUNS);
    if (!doubled.empty())
        std::printf("A fill of %d rows or more misses when its time per row at 2x is more than %g %% above the one "
                    "at 1x, by the least and by the median alike\n(\"NO: grows faster than its rows\").\n",
                    RATIO_ROWS, 100 * ROW_GROWTH);
    std::printf("Missed: %s\n", misses.isEmpty() ? "none" : qPrintable(misses.join(", ")));
    std::printf("%d case(s) of %d could not run.%s\n", failures, judged,
                smoke ? " Smoke run: only a case that cannot run fails it." : "");
    std::printf("Memory of the bench's process at its end: %s.\n", qPrintable(resident_memory()));
    set_dialog_backend(nullptr);
    return run_status(verdicts, smoke);
}

} // namespace

int main(int argc, char** argv)
{
    since_main.start();
    qInstallMessageHandler(quiet_messages);
    // The screens are timed on the desktop they are made for: scripts/bench.sh
    // runs the bench on an X server of 1,366 x 768, as the program runs;
    // offscreen (the tests) on a desktop of that size too. On a smaller one a
    // window wider than the screen is widened and painted again whenever its
    // layout changes.
    QTemporaryDir platform_dir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", headless_desktop_platform(platform_dir.path()));
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("GERP_BENCH_UNTUNED"))
        tune_process();
    return run_bench(app.arguments());
}
