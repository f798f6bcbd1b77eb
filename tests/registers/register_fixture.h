#pragma once
// Shared fixture of the register tests: parties, job cards and documents of
// every kind written straight into their tables, and the register opened
// through its menu commands.

#include "core/app/globals.h"
#include "core/app/password.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/print/excel.h"
#include "packing/packing_fixture.h"
#include "registers/inven_regi.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace register_test {

using packing_test::insert_record;
using packing_test::Values;

inline int insert_supplier(const QString& name)
{
    return insert_record("supplier", {{"name", name}, {"city", "Tiruppur"}});
}

inline int insert_buyer(const QString& name, const QString& loc_name)
{
    return insert_record("buyer", {{"name", name}, {"loc_name", loc_name}});
}

inline void insert_job_card(const QString& job)
{
    insert_record("sku", {{"name", "ST-" + job}, {"track_code", job}});
}

// A header of any of the register's pairs.
inline void insert_header(const QString& table, int tran_no, const QString& date, const QString& party,
                          int party_id, const Values& extra = {})
{
    Values values = {{"tran_no", tran_no}, {"tran_date", date}, {"party", party}, {"party_id", party_id}};
    values.insert(values.end(), extra.begin(), extra.end());
    insert_record(table, values);
}

// A line of an order family table.
inline int insert_item_line(const QString& table, int tran_no, const QString& job, const QString& item,
                            const Values& extra = {})
{
    Values values = {{"tran_no", tran_no}, {"track_code", job}, {"item", item}};
    values.insert(values.end(), extra.begin(), extra.end());
    return insert_record(table, values);
}

// One line of a packing list or an invoice.
inline int insert_job_line(const QString& table, int tran_no, const QString& job, const Values& extra = {})
{
    Values values = {{"tran_no", tran_no}, {"track_code", job}};
    values.insert(values.end(), extra.begin(), extra.end());
    return insert_record(table, values);
}

// Chooses an entry from a combo's drop-down list, as a user does.
inline void choose(ItemCombo* combo, const QString& text)
{
    packing_test::choose(combo, text);
}

using packing_test::entries;
using packing_test::grid_row;

using screen_test::listed;

// Writes connection.ini with the register delete password setting `stored` (empty: none set).
inline void set_delete_password_setting(const QString& stored)
{
    write_drive_file("c:\\zalvo\\connection.ini",
                     ("[connection]\nuser=gerp\n[register]\ndelete_password=" + stored + "\n").toUtf8());
}

} // namespace register_test

class RegisterTest : public ErpTest {
protected:
    inven_regi* open(const QString& menu_item)
    {
        run_menu(menu_item);
        return screen_as<inven_regi>("inven_regi");
    }
};
