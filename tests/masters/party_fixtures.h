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

// Chooses the next entry of a combo box with the Down key, as a user does.
inline void choose_next(QComboBox* combo, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace party_test
