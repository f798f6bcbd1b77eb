#pragma once
// Documents of the order, receipt, opening stock and material issue tables,
// inserted the way their screens store them, for the stock registers and the
// stock summary to read.

#include "core/data/db.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include "core/kit/grid.h"
#include "core/kit/item_combo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <vector>

namespace stock_test {

using screen_test::choose;
using screen_test::grid_row;

struct Line {
    QString item;
    QString qty;
    QString track_code = {};
    QString remark = {};
    // The second quantity of the line: net_qty (the quantity received, which
    // a register must not take; 999 when not given) of a receipt line, tot_qty
    // (the quantity ordered or issued, which is what leaves the store; qty
    // when not given) of an order or challan line; unused elsewhere.
    QString other_qty = {};
};

inline bool is_receipt(const QString& stem)
{
    return stem.endsWith("_rec");
}

inline bool is_order(const QString& stem)
{
    return stem.endsWith("_po") || stem == "grey_iss" || stem == "trim_iss";
}

// The lines of document `tran_no` of `stem` ("grey_rec", ...), without a header.
inline void insert_lines(const QString& stem, int tran_no, const std::vector<Line>& lines)
{
    for (const Line& l : lines) {
        QString columns = "tran_no, sku, track_code, item, qty";
        QVariantList values{tran_no, l.track_code, l.track_code, l.item, l.qty};
        if (is_receipt(stem)) {
            columns += ", net_qty";
            values << (l.other_qty.isEmpty() ? QString("999") : l.other_qty);
        } else if (is_order(stem)) {
            columns += ", tot_qty";
            values << (l.other_qty.isEmpty() ? l.qty : l.other_qty);
        }
        columns += ", remark";
        values << l.remark;
        db_insert("INSERT INTO " + table_name(stem + "_det") + " (" + columns + ") VALUES (" +
                      placeholders(int(values.size())) + ")",
                  values);
    }
}

// A header and its lines.
inline void insert_document(const QString& stem, int tran_no, const QString& date, const QString& party,
                            const std::vector<Line>& lines)
{
    db_insert("INSERT INTO " + table_name(stem + "_master") + " (tran_no, tran_date, party) VALUES (?, ?, ?)",
              {tran_no, date, party});
    insert_lines(stem, tran_no, lines);
}

inline void insert_fabric(const QString& name, const QString& group = {}, int ocp = 0)
{
    db_insert("INSERT INTO fabric (name, categ, ocp) VALUES (?, ?, ?)", {name, group, ocp});
}

inline void insert_trim(const QString& name)
{
    db_insert("INSERT INTO `trim` (name) VALUES (?)", {name});
}

inline void insert_fabric_group(const QString& name)
{
    db_insert("INSERT INTO fabric_group (name) VALUES (?)", {name});
}

// The rows of this connection's stock_register, in id order, as
// "date|sno|name|open|pur|dept_in|type|track_code|remark|item".
inline QStringList register_rows()
{
    QStringList out;
    for (const Row& r : db_select("SELECT `date`, sno, name, `open`, pur, dept_in, `type`, track_code, remark, "
                                  "item FROM stock_register ORDER BY id")) {
        QStringList cells;
        for (int c = 0; c < r.count(); ++c)
            cells << r.text(c);
        out << cells.join('|');
    }
    return out;
}

// Types over the text of an editable combo.
inline void type_into(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    focus_on(combo->lineEdit());
    retype(combo->lineEdit(), text);
}

}  // namespace stock_test
