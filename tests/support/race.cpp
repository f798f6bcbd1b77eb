/*
 * Drives races of worker processes and gives the workers their side. run_race starts copies of the
 * test program with the race variables set, reads their merged output and counts each READY
 * marker; once every still-running worker has printed one more marker than the rounds released, it
 * writes a go line to all of them, which is what lets race_barrier return.
 * race_barrier_before_save moves that meeting point into the save itself through the statement
 * gate. RaceDialogs answers and counts a worker's dialogs and prints the counts when destroyed,
 * which race_dialog_count sums from the outputs; NumberChangedHeldOpen runs a one-worker race from
 * inside a message.
 */
#include "support/race.h"

#include "support/harness.h"

#include "core/data/db.h"
#include "core/data/statement_gate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {
// The marker a worker prints at each barrier; run_race counts every occurrence in a worker's
// output, so any other output containing it would count as a barrier too.
const char* const READY = "@@race-ready";
}

bool race_worker_mode()
{
    // A worker is recognised only by the database name run_race puts in its environment; with that
    // variable unset or empty this is the main run.
    return !qEnvironmentVariableIsEmpty("GERP_RACE_DATABASE");
}

int race_worker_index()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is missing or not a number, so the
    // main run reads as worker 0 with 0 rounds.
    return qEnvironmentVariableIntValue("GERP_RACE_INDEX");
}

int race_rounds()
{
    return qEnvironmentVariableIntValue("GERP_RACE_ROUNDS");
}

void race_barrier()
{
    // The leading newline keeps the marker on a line of its own; the flush is needed because
    // stdout to a pipe is buffered and run_race would otherwise not see the marker in time.
    std::printf("\n%s\n", READY);
    std::fflush(stdout);
    std::string line;
    // Blocks until run_race writes its go line to this worker's standard input; what the line says
    // is not checked.
    std::getline(std::cin, line);
}

void race_barrier_before_save(const QString& guarded)
{
    // These statics outlive each call and are read by the gate lambda, which captures nothing and
    // uses them directly.
    static bool meeting = false;  // waiting for the first statement of the guarded section
    static bool claiming = false;  // waiting for the guarded statement itself
    static bool pausing = false;   // the guarded statement ran: the next one waits a moment
    static QRegularExpression claim;
    // Still meeting means the gate from the previous call saw no matching statement before this
    // call replaced it.
    if (meeting)
        ADD_FAILURE() << "The last save never reached " << claim.pattern().toStdString();
    claim = QRegularExpression(guarded);
    meeting = claiming = true;
    // The gate runs before every statement and stays installed after the meeting; once meeting and
    // claiming are cleared, statements pass straight through apart from the single pause.
    set_statement_gate([](const QString& sql) {
        if (pausing) {
            // Every workstation has read what the guarded statement reads
            // before any of them writes: without their protection they would
            // all act on the same reading.
            pausing = false;
            QThread::msleep(50);
        }
        const bool claims = claiming && claim.match(sql).hasMatch();
        // The barrier fires at whichever comes first, the guarded statement or a named lock claim,
        // and only once per call.
        if (meeting && (claims || sql.startsWith("SELECT GET_LOCK("))) {
            meeting = false;
            race_barrier();
        }
        // claiming outlives a meeting at GET_LOCK, so the guarded statement run under the lock
        // still arms the pause for the statement after it.
        if (claims) {
            claiming = false;
            pausing = true;
        }
    });
}

int race_tag(int round)
{
    // Worker 1, round 0 gives 100 * 2 + 0 + 1 = 201; the workers' hundreds stay apart while round
    // + 1 stays below 100.
    return 100 * (race_worker_index() + 1) + round + 1;
}

QString race_date(int round)
{
    // Worker 0, round 2 gives day 01 and month 03, which RACE_DATE_TAG reads back as 1 * 100 + 3 =
    // 103, the same as race_tag(2).
    return QString("%1/%2/2026").arg(race_worker_index() + 1, 2, 10, QChar('0')).arg(round + 1, 2, 10, QChar('0'));
}

void expect_documents_apart(const QString& header_table, const QString& line_table, const QString& header_tag,
                            const QString& line_tag, int documents, int lines_each)
{
    const QString h = table_name(header_table);
    const QString d = table_name(line_table);
    // One query reads all five counts: headers, distinct numbers, distinct tags, lines, and lines
    // whose header is missing or whose tag differs from the line's; tags are compared as DECIMAL
    // so a text tag and a numeric one compare by value.
    const Row r = *db_first("SELECT (SELECT COUNT(*) FROM `" + h + "`), (SELECT COUNT(DISTINCT tran_no) FROM `" + h +
                            "`), (SELECT COUNT(DISTINCT " + header_tag + ") FROM `" + h + "` h), (SELECT COUNT(*) FROM `" +
                            d + "`), (SELECT COUNT(*) FROM `" + d + "` d LEFT JOIN `" + h +
                            "` h ON h.tran_no = d.tran_no WHERE h.id IS NULL OR CAST(" + header_tag +
                            " AS DECIMAL(20,4)) <> CAST(" + line_tag + " AS DECIMAL(20,4)))");
    EXPECT_EQ(r.integer(0), documents) << "documents stored";
    EXPECT_EQ(r.integer(1), documents) << "distinct document numbers";
    EXPECT_EQ(r.integer(2), documents) << "documents of distinct workstation rounds";
    EXPECT_EQ(r.integer(3), documents * lines_each) << "lines stored";
    EXPECT_EQ(r.integer(4), 0) << "lines under another document than their own";
}

QStringList run_race(const QString& worker_test, int workers, int rounds)
{
    // output gathers everything read so far, readies counts the markers in it, and running turns
    // false once the process has exited and its output is drained.
    struct Worker {
        std::unique_ptr<QProcess> process;
        QByteArray output;
        int readies = 0;
        bool running = true;
    };
    std::vector<Worker> all(workers);
    for (int i = 0; i < workers; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GERP_RACE_DATABASE", test_database_name());
        env.insert("GERP_RACE_INDEX", QString::number(i));
        env.insert("GERP_RACE_ROUNDS", QString::number(rounds));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        all[i].process = std::make_unique<QProcess>();
        all[i].process->setProcessEnvironment(env);
        all[i].process->setProcessChannelMode(QProcess::MergedChannels);
        // Each worker runs only the named test through the gtest filter, on the offscreen
        // platform, with stdout and stderr merged into one channel.
        all[i].process->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + worker_test});
    }
    int released = 0;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int running = 0;
        bool all_ready = true;
        for (Worker& w : all) {
            if (!w.running)
                continue;
            // The short wait keeps the loop polling each worker in turn instead of blocking on
            // one.
            w.process->waitForReadyRead(5);
            const QByteArray more = w.process->readAll();
            w.output += more;
            w.readies += more.count(READY);
            // A worker counts as finished only when it has exited and nothing is left unread, so
            // its last output is not dropped.
            if (w.process->state() == QProcess::NotRunning && w.process->bytesAvailable() == 0) {
                w.running = false;
                continue;
            }
            ++running;
            // released counts the barriers passed so far; a worker is ready for the next one when
            // its markers exceed that, so after one release each running worker needs 2.
            if (w.readies <= released)
                all_ready = false;
        }
        if (running == 0)
            break;
        // Workers that have exited do not hold the others back, so one that stops early does not
        // stall the rest at a barrier.
        if (all_ready) {
            ++released;
            for (Worker& w : all)
                if (w.running)
                    w.process->write("go\n");
        }
        // After four minutes in all, the workers still running are killed; their output is still
        // collected and judged below.
        if (clock.elapsed() > 240000) {
            ADD_FAILURE() << "The race " << worker_test.toStdString() << " did not finish";
            for (Worker& w : all)
                if (w.running)
                    w.process->kill();
            break;
        }
    }
    QStringList outputs;
    for (int i = 0; i < workers; ++i) {
        Worker& w = all[i];
        w.process->waitForFinished(10000);
        w.output += w.process->readAll();
        const QString text = QString::fromUtf8(w.output);
        outputs << text;
        // A worker passes only on a normal exit with code 0 and gtest's summary of one passed test
        // in its output.
        if (w.process->exitStatus() != QProcess::NormalExit || w.process->exitCode() != 0 ||
            !text.contains("[  PASSED  ] 1 test"))
            ADD_FAILURE() << "Workstation " << i << " of the race " << worker_test.toStdString()
                          << " failed:\n" << text.toStdString();
    }
    return outputs;
}

int race_dialog_count(const QStringList& outputs, const QString& title)
{
    int n = 0;
    // Sums the lines that RaceDialogs prints when destroyed, over all workers: counts of 2 and 3
    // for one title give 5.
    const QString mark = "@@race-dialog " + title + ": ";
    for (const QString& output : outputs)
        for (const QString& line : output.split('\n'))
            if (line.startsWith(mark))
                n += line.mid(mark.size()).trimmed().toInt();
    return n;
}

// ---------------------------------------------------------------- dialogs

RaceDialogs::RaceDialogs(std::map<QString, Answer> answers, QString input)
    : answers_(std::move(answers)), input_(std::move(input)), previous_(dialog_backend())
{
    // Installed for the object's lifetime and the previous backend restored in the destructor, so
    // nested backends must be destroyed in the reverse order of their creation.
    set_dialog_backend(this);
}

RaceDialogs::~RaceDialogs()
{
    set_dialog_backend(previous_);
    // Each title's count goes out as a marked line that race_dialog_count parses from the worker's
    // output.
    for (const auto& [title, n] : counts_)
        std::printf("@@race-dialog %s: %d\n", qUtf8Printable(title), n);
    std::fflush(stdout);
}

int RaceDialogs::count(const QString& title) const
{
    const auto it = counts_.find(title);
    return it == counts_.end() ? 0 : it->second;
}

Answer RaceDialogs::message(const DialogRequest& r)
{
    const auto it = answers_.find(r.title);
    if (it == answers_.end()) {
        ADD_FAILURE() << "Workstation " << race_worker_index() << " was shown \"" << r.title.toStdString()
                      << "\": " << r.text.toStdString();
        // An unexpected message still gets an answer so the worker can carry on: Ok for an Ok-only
        // message, No otherwise.
        return r.buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    ++counts_[r.title];
    return it->second;
}

std::optional<QString> RaceDialogs::text(const DialogRequest& r)
{
    // An input box without a title is counted under its text instead.
    ++counts_[r.title.isEmpty() ? r.text : r.title];
    return input_;
}

QString RaceDialogs::open_file(const DialogRequest& r)
{
    ADD_FAILURE() << "Unexpected open-file dialog " << r.title.toStdString();
    return {};
}

QString RaceDialogs::save_file(const DialogRequest& r)
{
    ADD_FAILURE() << "Unexpected save-file dialog " << r.title.toStdString();
    return {};
}

void RaceDialogs::refused_under_lock(const DialogRequest& r)
{
    ADD_FAILURE() << "\"" << r.title.toStdString() << "\" asked for under a database lock";
}

NumberChangedHeldOpen::NumberChangedHeldOpen(QString worker_test)
    : worker_test_(std::move(worker_test)), previous_(dialog_backend())
{
    set_dialog_backend(this);
}

NumberChangedHeldOpen::~NumberChangedHeldOpen()
{
    set_dialog_backend(previous_);
}

Answer NumberChangedHeldOpen::message(const DialogRequest& r)
{
    EXPECT_EQ(r.title, "Number Changed");
    shown_ = r.text;
    // The message is open: the other workstation saves meanwhile.
    run_race(worker_test_, 1, 1);
    return Answer::Ok;
}

void NumberChangedHeldOpen::refused_under_lock(const DialogRequest& r)
{
    ADD_FAILURE() << "\"" << r.title.toStdString() << "\" asked for under a database lock";
}
