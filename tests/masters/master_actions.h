#pragma once
// What a user does with the list of a master screen, for the master tests.
#include "core/kit/grid.h"
#include "support/harness.h"
#include "support/row_texts.h"

#include <QStringList>
#include <QTest>

// Double-clicks a cell of the list as the window system delivers it.
inline void double_click_row(Grid* g, int row, int col = 2)
{
    ASSERT_NE(g, nullptr);
    const QPoint at = g->visualRect(g->model()->index(row, col)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Clicks a row of the list and presses the Delete key on it.
inline void press_delete_on_row(Grid* g, int row, int col = 2)
{
    ASSERT_NE(g, nullptr);
    const QPoint at = g->visualRect(g->model()->index(row, col)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(g->currentRow(), row);
    press_key(g, Qt::Key_Delete);
}

// The texts of one column of the list's record rows (rows 1 ..), empty rows included.
inline QStringList column_texts(const Grid* g, int col)
{
    QStringList texts;
    for (int r = 1; r < g->rowCount(); ++r)
        texts << g->text(r, col);
    return texts;
}
