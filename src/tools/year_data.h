#pragma once
#include <QDate>
#include <QString>
#include <functional>

// A deterministic synthetic financial year (01/04/2017 to 31/03/2018) of a
// mid-size garment factory, written into the company database of the open
// connection. The same scale gives the same rows, row for row, on every run.
// A year may instead end on a day given (the demo company's ends on the day it
// is filled, so that screens that look from today find its work): the same
// rows, their dates moved.

// How many of each thing a year holds at a scale (1.0 is the mid-size factory;
// small scales keep at least a few of everything).
struct YearSize {
    int buyers = 0;              // main buyers; each has `locations_per_buyer` despatch locations
    int locations_per_buyer = 3;
    int suppliers = 0;
    int fabrics = 0;
    int trims = 0;
    int styles = 0;              // one job card each
    int order_lines_per_style = 4;
    int order_lines_per_order = 8;
    int fabric_orders = 0;       // order lines of each kind (receipts: one per order line)
    int trim_orders = 0;
    int dye_orders = 0;
    int print_orders = 0;
    int cutting_issues = 0;      // material issue lines
    int embroidery_issues = 0;
    int misc_issues = 0;         // fabric and trims issued for other work, lines of each
    int opening_lines = 0;       // opening stock lines of each store
    int packing_lists = 0;       // two per invoice
    int lines_per_packing_list = 5;
    int lines_per_invoice = 8;
    int quality_documents = 0;
    int lots = 10;               // lots per job card in each main production stage
};
YearSize year_size(double scale);

// The scale of the demo company's sample year (scripts/workstation.sh gives
// year_gen the same): a few buyers, suppliers and styles carried through to invoices.
constexpr double YEAR_DEMO_SCALE = 0.004;

// What planning a year read, counted as it goes, so that a test can hold the
// generator to work that grows with what it makes: each material issue line
// is dated after the receipts of its own job card, and reads no other.
struct YearWork {
    long long issue_lines = 0;    // material issue lines planned
    long long receipts_read = 0;  // receipts looked at to date them
};

// Empties the tables a year fills, then fills them: every table in one
// transaction, rows sent in multi-row inserts. `progress` hears one line per table.
// `last_day`, when valid, is the year's last day in place of 31/03/2018.
YearWork generate_year(double scale, const std::function<void(const QString&)>& progress = {},
                       const QDate& last_day = {});

// The job card number of style `index` (0-based): "JC-04001" onwards.
QString year_job_card(int index);
