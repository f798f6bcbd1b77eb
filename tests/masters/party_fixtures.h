// Small helpers of the buyer and supplier tests: rows in the party tables,
// finding and double-clicking a list row, switching windows as a user does.
#pragma once
#include "core/kit/grid.h"
#include "core/app/screen_host.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <vector>

namespace party_test {

using screen_test::switch_to;

// The 27 columns of buyer and supplier, in table order.
inline const QStringList columns = {
    "id",       "code",     "name",     "add1",     "add2",     "add3",     "city",
    "pin",      "state",    "st_code",  "tel",      "mobile",   "email",    "cont_pers",
    "whatsapp", "detail_1", "detail_2", "detail_3", "detail_4", "detail_5", "detail_6",
    "pan",      "gstin",    "cin",      "type",     "loc_name", "sn"};

// Inserts a party row with the given columns; returns its id.
inline int insert_party(const QString& table, const QMap<QString, QVariant>& values)
{
    QStringList names;
    QVariantList bound;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << it.key();
        bound << it.value();
    }
    return int(db_insert("INSERT INTO " + table_name(table) + " (" + names.join(", ") + ") VALUES (" +
                             placeholders(names.size()) + ")",
                         bound));
}

inline int insert_group(const QString& name)
{
    return int(db_insert("INSERT INTO sup_group (name) VALUES (?)", {name}));
}

inline QLineEdit* box(QWidget* screen, int k)
{
    return control<QLineEdit>(screen, QString("Text1_%1").arg(k));
}

inline QPushButton* button(QWidget* screen, const QString& name)
{
    return control<QPushButton>(screen, name);
}

// The entries of a combo box as "text=id".
inline QStringList entries(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i) + "=" + combo->itemData(i).toString();
    return out;
}

// The first grid row whose column `col` shows `text`; -1 when none does.
inline int find_row(Grid* grid, int col, const QString& text)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->text(r, col) == text)
            return r;
    return -1;
}

// Press, release and double-click on a cell, as the window system delivers them.
inline void double_click(Grid* grid, int row, int col)
{
    switch_to(grid->window());
    grid->scrollTo(grid->model()->index(row, col));
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// A detail box clicked into and typed: the column it is stored in, what is
// typed and what the column then holds.
struct TypedDetail {
    int box;
    QString column, typed, stored;
};

// Names a party `name`, clicks into each box (the cursor at the end) and types
// its text, presses Save and checks what the party table `table` holds of
// each; returns the stored row.
inline std::optional<Row> save_typed_details(QWidget* screen, const QString& table, const QString& name,
                                             const std::vector<TypedDetail>& details)
{
    retype(box(screen, 0), name);
    for (const TypedDetail& d : details) {
        focus_on(box(screen, d.box));
        box(screen, d.box)->end(false);  // where a click puts the cursor
        type_text(box(screen, d.box), d.typed);
        EXPECT_EQ(box(screen, d.box)->text(), d.typed) << d.column.toStdString();
    }
    click(button(screen, "Command1"));
    const auto row = db_first("SELECT * FROM " + table_name(table));
    EXPECT_TRUE(row.has_value());
    if (row)
        for (const TypedDetail& d : details)
            EXPECT_EQ(row->text(d.column), d.stored) << d.column.toStdString();
    return row;
}

// Chooses the next entry of a combo box with the Down key, as a user does.
inline void choose_next(QComboBox* combo, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace party_test
