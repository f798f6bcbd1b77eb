#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Screen;

// The things of the year a user typically opens, found in the database.
struct BenchSubjects {
    QString job_card;     // a job card from the middle of the year
    QString fabric;       // its main fabric (stock register)
    QString trim;         // its first trim (stock register)
    QString big_buyer;    // the buyer with the most order lines
    QString fabric_supplier, trim_supplier;  // the suppliers with the most order lines
    int buyer_order = 0;  // a buyer order of the middle of the year
    int fabric_order = 0, trim_order = 0, dye_order = 0, fabric_receipt = 0;
    int cutting_issue = 0, embroidery_issue = 0, packing_list = 0, invoice = 0;
    int big_order = 0;    // the trims order with the most lines
    int big_invoice = 0;  // the invoice with the most lines
};
BenchSubjects find_subjects();

// One measured thing: a screen opened the way a user opens it and its main
// content shown, or an export or print.
struct BenchCase {
    QString screen;   // what the user opens
    QString content;  // what is shown
    double limit_ms;  // the figure it is held to (open + show)
    // Untimed steps before the timed ones (a print: open and load the
    // document); when set, the timed part is `show` alone.
    std::function<Screen*()> setup;
    // Timed: the menu command. Returns the screen.
    std::function<Screen*()> open;
    // Timed: the user's steps that show the content. Returns the rows shown.
    std::function<int(Screen*)> show;
    // The plain statements that fetch the same rows (the server's time for
    // them is set against the time of `show`); empty for exports and prints.
    QStringList sql;
};

std::vector<BenchCase> bench_cases(const BenchSubjects& s);
