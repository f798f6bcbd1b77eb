#pragma once
// What the sweeps over every screen share: how a screen is reached, the
// company in use they open it on, and closing what a box dropped open.

#include "core/data/db.h"
#include "monitoring/dashboard_fixture.h"
#include "support/harness.h"

#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class Screen;

namespace sweep_test {

// A screen the sweep opens: by a menu command, or by code (an opener).
struct Opening {
    std::string name;  // the test's name: a menu item's object name, or the opener's
    QString menu_item; // run through the menu
    std::function<Screen*()> open = {};  // or opened by code
};

inline void PrintTo(const Opening& o, std::ostream* os)
{
    *os << o.name;
}

// A company in use, so that the screens open with their lists filled: a
// buyer's order with the job card `job` on a style, a fabric, a trim, a
// supplier and its group, a colour, and an opening-stock line of the job card.
inline void insert_company_in_use(const QString& job)
{
    using namespace dashboard_test;
    const int buyer = insert_buyer("Marks and Spencer Reliance India Pvt Ltd");
    insert_order(1, "Marks and Spencer Reliance India Pvt Ltd", buyer, "PO/2026-27/004512");
    insert_line(1, "TS-1000-CREW-NECK", job, {120, 240, 360, 360, 240, 120});
    db_insert("INSERT INTO sku (name, track_code, buyer) VALUES ('TS-1000-CREW-NECK', ?, "
              "'Marks and Spencer Reliance India Pvt Ltd')",
              {job});
    db_insert("INSERT INTO fabric (name, unit) VALUES ('Cotton Single Jersey 180 GSM', 'KGS')");
    db_insert("INSERT INTO `trim` (name, unit) VALUES ('Main Label Woven', 'PCS')");
    db_insert("INSERT INTO supplier (name) VALUES ('Sri Balaji Knitting Mills')");
    db_insert("INSERT INTO sup_group (name) VALUES ('Knitting and Dyeing Units')");
    db_insert("INSERT INTO color (name) VALUES ('Navy')");
    insert_item_line("grey_open_det", job);
}

// Closes a drop-down list or calendar that a box opened when it took the
// focus, and makes the screen the active window again.
inline void close_popups(QWidget* screen)
{
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        QApplication::activePopupWidget()->close();
        QCoreApplication::processEvents();
    }
    QApplication::setActiveWindow(screen);
    QCoreApplication::processEvents();
}


// Every screen a user opens: each menu command that opens one, and the
// openers of the screens no command opens.
std::vector<Opening> screen_openings();

// Opens the screen afresh (any open screen closed first), its drop-downs
// closed; nullptr when its opening stopped (told why).
Screen* open_afresh(const Opening& o);

// A second entry in every master the company in use has one of, so that each
// list offers an entry other than the one it opens on.
void insert_second_entries();

// What the documents of the company in use stand on, so that every saving
// screen can store one: the bill of material of the job card (a fabric line
// 0.25 KGS a piece, a trim line 1 PCS, carton weights 0.2 and 0.5); a fabric,
// trim, dyeing and printing order and a fabric issue challan No 1 of the
// first supplier for the job card; a store (supplier group 1); a cutting
// worker (group 4) and an embroidery worker (group 6), each issued cloth
// under issue No 1; a job type and two processes; the order line priced
// 185.50 with GST 5 %; a despatch location of the buyer with a despatch
// instruction under the order's PO; invoice No 1 of one line of 48 pieces;
// the document groups and a fit approval document of the job card.
void insert_documents_in_use(const QString& job);

// ---- a user's moves on a screen, written as a table

struct Move {
    enum class Kind {
        Choose,   // an entry of a list chosen from its drop-down
        Type,     // a box typed over (its text selected, then the keys)
        Press,    // a button pressed by its access key (press_by_key), after a click gave it the focus
        OpenRow,  // a grid row chosen and Enter pressed on it
        File,     // the next open-file dialog answered with a file
    };
    Kind kind;
    QString control;
    QString text;
};
inline Move choose(const QString& list, const QString& entry) { return {Move::Kind::Choose, list, entry}; }
inline Move type(const QString& box, const QString& text) { return {Move::Kind::Type, box, text}; }
inline Move press(const QString& button) { return {Move::Kind::Press, button, {}}; }
inline Move open_row(const QString& grid, int row) { return {Move::Kind::OpenRow, grid, QString::number(row)}; }
inline Move answer_file(const QString& title, const QString& path) { return {Move::Kind::File, title, path}; }

std::ostream& operator<<(std::ostream& os, const Move& m);

// The moves of `a`, then those of `b`.
inline std::vector<Move> operator+(std::vector<Move> a, const std::vector<Move>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Makes the moves on the screen in order, as a user does: the focus goes to
// each control first (a click), drop-downs are closed after each move.
// `before_press` runs before each button is pressed. False, with the failure
// reported, when a control is missing or the screen closed on the way.
bool make_moves(QWidget* screen, const std::vector<Move>& moves, ScriptedDialogs& dialogs,
                const std::function<void(QAbstractButton*)>& before_press = {});

// The messages and questions seen from `from` on, as "title / text" (file
// dialogs left out: a move answers them).
QStringList said_since(const ScriptedDialogs& dialogs, size_t from);

// A stored number as text with no trailing zeros after its point ("12.5000"
// -> "12.5", "1000.00" -> "1000"), so it compares with a literal written in a test.
QString stored_number_text(const QString& stored);

// A sweep's test on the company in use with a second entry in every master,
// the main window open and every dialog answered.
class TwoEntrySweep : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_company_in_use("JC-2231/A");
        insert_second_entries();
        dialogs.answer_any();
        main_window();
    }
};

// The company's tables as another workstation sees them, read on a
// connection of its own: each base table's row count and checksum (CHECKSUM
// TABLE), so that a step that wrote anything shows, whatever it wrote. A
// workstation's own copies of the staging and scratch tables (a print's, a
// register's) are its own and not the company's: this connection never sees
// them. keep() sets the company aside and restore() puts back every table a
// step changed, so that each step starts from the same company.
class CompanyTables {
public:
    CompanyTables();
    ~CompanyTables();
    CompanyTables(const CompanyTables&) = delete;
    CompanyTables& operator=(const CompanyTables&) = delete;

    struct Table {
        qlonglong rows = 0;
        QString checksum;
        bool operator==(const Table&) const = default;
    };
    using Snapshot = QMap<QString, Table>;

    // Every base table of the company, by name.
    Snapshot snapshot() const;
    // The tables that differ, "table: N rows -> M rows" (or "..., rows changed").
    static QStringList changes(const Snapshot& before, const Snapshot& after);
    // The names of the tables that differ.
    static QStringList changed_tables(const Snapshot& before, const Snapshot& after);

    void keep();
    void restore();

private:
    QString connection_;
    QStringList tables_;
    Snapshot kept_;
};

// The entry a user chooses in a list: the last one with a text of its own
// (no other entry of the same spelling; in a list that takes no typing, no
// other entry beginning with its first word) that the list does not show
// already; -1 when there is none.
int entry_to_choose(const QComboBox* list);

// The test's name of an opening.
std::string opening_test_name(const Opening& o);

} // namespace sweep_test
