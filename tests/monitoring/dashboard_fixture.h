#pragma once
// Shared fixture of the order dashboard tests: buyers, orders and lines, and
// what the other subsystems record for a job card (bill of material, quality
// documents, order, receipt and issue lines, production, packing and invoice
// rows), written straight into their tables.

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "monitoring/order_dashboard.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace dashboard_test {

using screen_test::grid_row;

inline int insert_buyer(const QString& name, int main_buyer = 0)
{
    return int(db_insert("INSERT INTO buyer (name, type) VALUES (?, ?)", {name, main_buyer}));
}

// An order header of a buyer with its PO number and completion date.
inline void insert_order(int tran_no, const QString& buyer, int buyer_id, const QString& po_no,
                         const QString& completion = "15/06/2026")
{
    db_insert("INSERT INTO po_master (tran_no, tran_date, party_no, party_comp, party, party_id) "
              "VALUES (?, '01/04/2026', ?, ?, ?, ?)",
              {tran_no, po_no, completion, buyer, buyer_id});
}

// An order line; sizes XS..FS, then xxs and xxxs.
inline int insert_line(int tran_no, const QString& style, const QString& job, const QList<double>& sizes,
                       const QString& color = "Red", double xxs = 0, double xxxs = 0)
{
    QVariantList values = {tran_no, style, job, color};
    for (int k = 0; k < 8; ++k)
        values << sizes.value(k);
    values << xxs << xxxs;
    return int(db_insert("INSERT INTO po_det (tran_no, sku, track_code, color, xs, s, m, l, xl, xxl, xxxl, fs, "
                         "xxs, xxxs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         values));
}

// A line of an order, receipt, opening stock or material issue line table.
inline void insert_item_line(const QString& table, const QString& job, double qty = 10)
{
    db_insert("INSERT INTO " + table_name(table) + " (track_code, item, qty) VALUES (?, 'Cotton Twill', ?)",
              {job, qty});
}

// A row of a production stage, packing list or invoice line table with its pieces.
inline void insert_pieces(const QString& table, const QString& job, double pieces, const QString& mode = "R")
{
    if (table == "pack_det" || table == "inv_det")
        db_insert("INSERT INTO " + table_name(table) + " (track_code, tot_pc) VALUES (?, ?)", {job, pieces});
    else
        db_insert("INSERT INTO " + table_name(table) + " (track_code, tot_pc, mode) VALUES (?, ?, ?)",
                  {job, pieces, mode});
}

inline void insert_bom_line(const QString& style, const QString& job)
{
    db_insert("INSERT INTO bomm (sku, track_code) VALUES (?, ?)", {style, job});
}

// The document groups the schema supplies (emptied with every table before
// each test, so put back here); returns code -> id.
inline QHash<QString, int> document_groups()
{
    load_schema();
    QHash<QString, int> ids;
    for (const Row& r : db_select("SELECT id, code FROM doc_group"))
        ids.insert(r.text("code"), int(r.integer("id")));
    return ids;
}

// A quality document as the register saves it: its group's id and no code yet.
inline int insert_document(int group_id, const QString& job, const QString& status)
{
    return int(db_insert("INSERT INTO doc_master (grp_id, track_code, status) VALUES (?, ?, ?)",
                         {group_id, job, status}));
}

using screen_test::listed;

// Double-clicks a cell as a user does; a hidden column (width 0) cannot be
// hit with the mouse, so its double click is sent as the view sends it.
inline void double_click_cell(Grid* g, int row, int col)
{
    const QModelIndex at = g->model()->index(row, col);
    if (g->columnWidth(col) == 0 || g->isColumnHidden(col)) {
        g->setCurrentIndex(at);
        emit g->doubleClicked(at);
        return;
    }
    g->scrollTo(at);
    const QRect cell = g->visualRect(at);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Types into an editable combo box and leaves it with Tab, as a user does.
inline void type_and_leave(QComboBox* combo, const QString& text, QWidget* next)
{
    focus_on(combo);
    combo->setEditText(text);
    focus_on(next);
}

} // namespace dashboard_test
