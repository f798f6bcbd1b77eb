#pragma once
// Real races between workstations. A test starts copies of its own program as
// other workstations on its database; each copy runs one worker test (a test
// of a suite whose name ends in "RaceWorker", left out of the normal run) that
// opens a screen as a user does and saves in rounds. At every round the
// workers wait for each other at race_barrier(), so their saves start at the
// same moment, each on a connection (and a process) of its own.

#include "core/kit/dialogs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

// Runs `worker_test` ("Suite.Name") in `workers` processes at once for
// `rounds` rounds and waits for all of them; a worker that fails, crashes or
// does not finish fails the calling test. Returns each worker's output.
QStringList run_race(const QString& worker_test, int workers, int rounds);
// How often the workers of a race were shown a dialog of `title` in all.
int race_dialog_count(const QStringList& outputs, const QString& title);

// In a worker: whether this program runs as one, its number (0 up) and the rounds to run.
bool race_worker_mode();
int race_worker_index();
int race_rounds();
// In a worker: returns when every worker still running has reached it.
void race_barrier();
// The claim of a document number (DocNumber::claim), the first statement
// that the number lock guards.
inline const char* const NUMBER_CLAIM = "^SELECT COUNT\\(\\*\\) FROM `\\w+` WHERE tran_no = \\?";
// The first statement of the check that holds a document line to its order
// line (beyond_order_line, run after the line is stored): what the order line
// orders.
inline const char* const ORDER_LINE_READ = "^SELECT COALESCE\\(SUM\\(d\\.xs\\), 0\\)";
// In a worker: the next statement that opens the save's guarded section waits
// at race_barrier() before it runs (once per call), so that the workstations
// meet at the contended statement itself, not at the user's click: the named
// lock's claim or, where the lock is taken out, the guarded statement, which
// matches the regular expression `guarded`. After that statement the next one
// waits a moment, so that without their lock the workstations would all have
// read before any of them writes.
void race_barrier_before_save(const QString& guarded = NUMBER_CLAIM);
// In a worker: a number of its own for round `round`, 100 x (worker + 1) + round + 1.
int race_tag(int round);
// The same as a date for a header that has no other free box: day worker + 1,
// month round + 1 (12 rounds at most); RACE_DATE_TAG reads it back in SQL.
QString race_date(int round);
inline const char* const RACE_DATE_TAG =
    "(CAST(SUBSTRING(h.tran_date, 1, 2) AS UNSIGNED) * 100 + CAST(SUBSTRING(h.tran_date, 4, 2) AS UNSIGNED))";

// After a race of `documents` documents of `lines_each` lines each: every
// document stored once under a number of its own (no duplicate number, none
// lost or merged), every line stored and under the document it was added to.
// `header_tag` and `line_tag` are SQL expressions over h (the header) and d
// (the line) that give the race_tag the worker typed into each.
void expect_documents_apart(const QString& header_table, const QString& line_table, const QString& header_tag,
                            const QString& line_tag, int documents, int lines_each);

// The dialogs of a test whose save is told "Number Changed": while that
// message is open, `worker_test` saves on another workstation (one worker, one
// round), which must neither wait for the message nor be told it is busy.
class NumberChangedHeldOpen : public DialogBackend {
public:
    explicit NumberChangedHeldOpen(QString worker_test);
    ~NumberChangedHeldOpen() override;
    // The text of the message, empty until it was shown.
    const QString& shown() const { return shown_; }

    Answer message(const DialogRequest& request) override;
    std::optional<QString> text(const DialogRequest&) override { return std::nullopt; }
    QString open_file(const DialogRequest&) override { return {}; }
    QString save_file(const DialogRequest&) override { return {}; }
    void refused_under_lock(const DialogRequest& request) override;

private:
    QString worker_test_;
    QString shown_;
    DialogBackend* previous_;
};

// The dialogs of a worker: each message whose title is listed is answered
// with the given answer and counted; any other dialog (a "Database Error",
// say) fails the worker. Input boxes are answered with `input`.
class RaceDialogs : public DialogBackend {
public:
    explicit RaceDialogs(std::map<QString, Answer> answers, QString input = {});
    ~RaceDialogs() override;

    int count(const QString& title) const;
    void set_input(const QString& input) { input_ = input; }

    Answer message(const DialogRequest& request) override;
    std::optional<QString> text(const DialogRequest& request) override;
    QString open_file(const DialogRequest& request) override;
    QString save_file(const DialogRequest& request) override;
    void refused_under_lock(const DialogRequest& request) override;

private:
    std::map<QString, Answer> answers_;
    std::map<QString, int> counts_;
    QString input_;
    DialogBackend* previous_;
};
