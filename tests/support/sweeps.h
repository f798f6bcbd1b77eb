#pragma once
// What the sweeps over every screen share: how a screen is reached, the
// company in use they open it on, and closing what a box dropped open.

#include "core/data/db.h"
#include "monitoring/dashboard_fixture.h"
#include "support/harness.h"

#include <QApplication>
#include <QComboBox>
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

// The entry a user chooses in a list: the last one with a text of its own
// (no other entry of the same spelling; in a list that takes no typing, no
// other entry beginning with its first word) that the list does not show
// already; -1 when there is none.
int entry_to_choose(const QComboBox* list);

// The test's name of an opening.
std::string opening_test_name(const Opening& o);

} // namespace sweep_test
