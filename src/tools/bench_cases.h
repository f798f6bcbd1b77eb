#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Screen;

// The things of the year a user typically opens, found in the database.
struct BenchSubjects {
    QString job_card;     // a job card from the middle of the year
    QString dye_job_card;         // a job card with dye orders
    QString job_work_card;        // a job card sent out for job work
    QString job_type;             // ... and the kind of job work
    QString embroidery_job_card;  // a job card with embroidery rows and cloth issued to embroidery
    QString fabric;       // its main fabric (stock register)
    QString trim;         // its first trim (stock register)
    QString big_buyer;    // the buyer with the most order lines
    QString fabric_supplier, trim_supplier;  // the suppliers with the most order lines
    int buyer_order = 0;  // a buyer order of the middle of the year
    int fabric_order = 0, trim_order = 0, dye_order = 0, fabric_receipt = 0;
    int cutting_issue = 0, embroidery_issue = 0, packing_list = 0, invoice = 0;
    int opening_stock = 1;  // a fabric opening stock document
    int big_order = 0;    // the trims order with the most lines
    int big_invoice = 0;  // the invoice with the most lines
    // The shape of each document above (document_shape), by its line table.
    QHash<QString, QString> shapes;
};
// The subjects of the company in use: the job cards and documents of the
// middle of its year. With `like` (the subjects of another company, the year
// beside a doubled year), each document is the one nearest the middle of
// this year whose shape is that of `like`'s document of its kind, so that
// both show a document of the same lines (the one of its position when none
// has them: the case then fails as showing another document).
BenchSubjects find_subjects(const BenchSubjects* like = nullptr);

// What makes two documents alike for the benchmark: "<n> lines" of the line
// table `lines` for document `number`, and a packing list's job cards, cartons and sizes.
QString document_shape(const QString& lines, int number);

// What a case showed: its rows, counted once the clock has stopped.
struct Shown {
    std::function<int()> count;
    // The time the user waited, when the case times it itself (a step taken
    // inside a window of its own, such as a print preview); else the timed
    // steps are timed whole.
    std::function<double()> waited_ms;
    // The waits of each key typed, when the case times keys: each is a
    // figure of its own (Min, Median and Max are then over the keys of every
    // run), and the opening is shown apart from them.
    std::function<std::vector<double>()> keys_ms;
    Shown operator+(const Shown& other) const
    {
        return {[a = count, b = other.count] { return a() + b(); }};
    }
};

// What a case's time is set against.
enum class Floor {
    None,           // nothing (an export: no rows are read)
    Replay,         // the screen's own SELECT statements of the run, run again on the same
                    // connection and their rows fetched as the server sends them, no value
                    // converted: the same rows and columns, with no screen around them
    OwnStatements,  // the time of the screen's own statements within the run (prints)
};

// The bound of a screen that shows one document or one job card: such a
// screen reads the same whatever the company holds (judge_flat).
constexpr double ONE_DOCUMENT_MS = 150;
// How often the floor of such a screen is measured in each run (the least counts).
constexpr int FLOOR_REPLAYS = 5;
// ... and that of any other screen (a fill of many rows takes long enough for
// what else the machine does to weigh on one replay, rarely on all).
constexpr int FILL_FLOOR_REPLAYS = 3;

// One measured thing: a screen opened the way a user opens it and its main
// content shown, or an export or print.
struct BenchCase {
    QString screen;   // what the user opens
    QString content;  // what is shown
    double limit_ms;  // the figure it is held to (open + show)
    // Held to limit_ms by every figure (each key typed), not by the median.
    bool limit_each = false;
    // Untimed steps before the timed ones (a print: open and load the
    // document); when set, the timed part is `show` alone.
    std::function<Screen*()> setup;
    // Timed: the menu command. Returns the screen.
    std::function<Screen*()> open;
    // Timed: the user's steps that show the content. Returns how to count
    // the data rows shown.
    std::function<Shown(Screen*)> show;
    Floor floor = Floor::Replay;
    // What the document or job card shown is like (document_shape), read
    // after the runs on the company in use; empty where the case shows no one
    // document. With the rows shown, it must be the same at both scales.
    std::function<QString()> shape;
    // Untimed, before each run (what the case needs made or forgotten), and
    // once after its runs, whether or not they ran (what it made undone).
    std::function<void()> arrange;
    std::function<void()> tidy;
    // A line printed under the case after its runs, or none.
    std::function<QString()> note;
};

std::vector<BenchCase> bench_cases(const BenchSubjects& s);
