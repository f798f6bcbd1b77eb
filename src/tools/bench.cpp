// The screen benchmark: opens every screen the way a user does on a company
// database (a generated year, see year_gen), shows its main content for a
// typical job card, supplier or document, and prints one table of medians:
// the time to open and to show, the statements the screen sent, and the
// server's own time for the plain statements that fetch the same rows
// (SHOW PROFILES, measured in the same run on the same connection).
//
//   garment-bench --database NAME --reports DIR [--host H] [--port P] [--user U] [--runs N]
//                 [--out DIR]   (keeps the prints there)
//                 [--only TEXT] (the cases whose screen names contain TEXT)
//
// The password comes from the environment (GERP_DB_PASSWORD). Prints and
// exports go to a temporary folder; every dialog is answered Yes / OK and
// counted. Exit status 0 when every case ran (whatever its times), 1 when a
// case failed to run.
#include "core/app/globals.h"
#include "core/app/mainframe.h"
#include "core/app/paths.h"
#include "core/app/screen_host.h"
#include "core/app/startup.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/print/excel.h"
#include "core/print/report.h"
#include "screens/all_screens.h"
#include "tools/bench_cases.h"
#include "tools/bench_user.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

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

// Plain SQL below this many ms is not held to the ratio.
constexpr double RATIO_FLOOR_MS = 5;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

qlonglong statements_sent()
{
    // Questions counts this statement too.
    return db_first("SHOW SESSION STATUS LIKE 'Questions'")->integer(1);
}

// The server's time in ms for the statements, from its own profile of them.
double server_ms(const QStringList& sql)
{
    if (sql.isEmpty())
        return 0;
    db_exec("SET SESSION profiling_history_size = 100");
    db_exec("SET SESSION profiling = 1");
    for (const QString& statement : sql)
        db_select(statement);
    const Rows profiles = db_select("SHOW PROFILES");
    db_exec("SET SESSION profiling = 0");
    double seconds = 0;
    const int first = std::max(0, int(profiles.size()) - int(sql.size()));
    for (int i = first; i < int(profiles.size()); ++i)
        seconds += profiles[size_t(i)].number("Duration");
    return seconds * 1000;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct Result {
    std::vector<double> open, show, sql;
    qlonglong statements = 0;
    int rows = 0;
    QString error;
};

Result run_case(const BenchCase& c, int runs, GoOnDialogs& dialogs)
{
    Result r;
    for (int run = 0; run < runs && r.error.isEmpty(); ++run) {
        close_all_screens();
        settle();
        try {
            Screen* s = nullptr;
            QElapsedTimer clock;
            double open_ms = 0;
            if (c.setup) {
                s = c.setup();
                settle();
            }
            const qlonglong before = statements_sent();
            clock.start();
            if (!c.setup) {
                s = c.open();
                settle();
                if (s)
                    s->repaint();
                open_ms = clock.nsecsElapsed() / 1e6;
                clock.restart();
            }
            const int rows = c.show(s);
            settle();
            if (s && s->isVisible())
                s->repaint();
            const double show_ms = clock.nsecsElapsed() / 1e6;
            r.statements = statements_sent() - before - 1;
            r.rows = rows;
            r.open.push_back(open_ms);
            r.show.push_back(show_ms);
            r.sql.push_back(server_ms(c.sql));
        } catch (const std::exception& e) {
            r.error = QString::fromUtf8(e.what()).left(200);
        }
    }
    (void)dialogs;
    return r;
}

void print_row(const QStringList& cells)
{
    static const int widths[] = {26, 34, 7, 6, 9, 9, 9, 9, 7, 7, 4};
    QString line;
    for (int i = 0; i < cells.size(); ++i) {
        const int w = i < 11 ? widths[i] : 10;
        line += i < 2 ? cells[i].left(w).leftJustified(w) : cells[i].rightJustified(w);
        line += ' ';
    }
    std::printf("%s\n", qPrintable(line.trimmed()));
}

QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

// Qt's notes on what the offscreen platform cannot do would bury the table.
void quiet_messages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet_messages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString host = "127.0.0.1", database, reports, out, only;
    ConnectionSettings settings;
    settings.password = qEnvironmentVariable("GERP_DB_PASSWORD");
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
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
        else if (key == "--out")
            out = value;
        else if (key == "--runs")
            runs = std::max(1, value.toInt());
        else {
            std::fprintf(stderr, "Unknown option %s\n", qPrintable(key));
            return 2;
        }
    }
    if (database.isEmpty() || reports.isEmpty()) {
        std::fprintf(stderr, "usage: garment-bench --database NAME --reports DIR [--host H] [--port P] "
                             "[--user U] [--runs N] [--out DIR] [--only TEXT]\n");
        return 2;
    }

    // A workstation of its own: drives, templates at their fixed paths, prints
    // and exports in a temporary folder.
    QTemporaryDir scratch;
    qputenv("GARMENT_ERP_DRIVES", (scratch.path() + "/drives").toLocal8Bit());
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

    std::vector<BenchCase> cases;
    BenchSubjects subjects;
    try {
        open_connection(host, database, settings);
        subjects = find_subjects();
        g_company_code = db_value("SELECT code FROM company ORDER BY priority, id LIMIT 1").toString();
        g_user_name = "ADMIN";
        register_all_screens();
        mainframe::open();
        cases = bench_cases(subjects);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "garment-bench: %s\n", e.what());
        return 1;
    }

    std::printf("Database %s, job card %s, %d run(s) each; times in ms, medians.\n", qPrintable(database),
                qPrintable(subjects.job_card), runs);
    std::printf("Open: the menu command until the screen is painted. Show: the user's steps until the content "
                "is painted.\nSQL: the server's own time for the plain statements that fetch the same rows. "
                "Stmts: statements the screen sent.\nRatio: Show / SQL, held to 2 where the plain SQL takes "
                "%g ms or more (below that the fixed cost of keys and painting decides).\n\n",
                RATIO_FLOOR_MS);
    print_row({"Screen", "Content", "Rows", "Stmts", "Open", "Show", "Total", "SQL", "Ratio", "Limit", "OK"});
    int failures = 0;
    QStringList misses;
    for (const BenchCase& c : cases) {
        if (!only.isEmpty() && !c.screen.contains(only, Qt::CaseInsensitive))
            continue;
        const int dialogs_before = dialogs.count;
        const Result r = run_case(c, runs, dialogs);
        if (!r.error.isEmpty()) {
            ++failures;
            print_row({c.screen, "FAILED: " + r.error});
            continue;
        }
        const double open = median(r.open), show = median(r.show), sql = median(r.sql);
        const double total = open + show;
        const double ratio = sql > 0 ? show / sql : 0;
        const bool ok = total <= c.limit_ms && (sql < RATIO_FLOOR_MS || ratio <= 2);
        if (!ok)
            misses << c.screen;
        print_row({c.screen, c.content, QString::number(r.rows), QString::number(r.statements), ms(open), ms(show),
                   ms(total), sql > 0 ? ms(sql) : "-", sql > 0 ? QString::number(ratio, 'f', 1) : "-",
                   QString::number(c.limit_ms, 'f', 0), ok ? "yes" : "NO"});
        if (dialogs.count > dialogs_before) {
            QStringList seen = dialogs.seen.mid(dialogs_before);
            seen.removeDuplicates();
            std::printf("    dialogs answered: %s\n", qPrintable(seen.join(" | ")));
        }
    }
    close_all_screens();
    std::printf("\nMissed: %s\n", misses.isEmpty() ? "none" : qPrintable(misses.join(", ")));
    std::printf("%d case(s) of %d could not run.\n", failures, int(cases.size()));
    return failures == 0 ? 0 : 1;
}
