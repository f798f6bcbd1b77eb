#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <utility>

namespace {

// A small list grid as the master screens show it: Sno, hidden ID, Name, Unit.
class GridTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        grid = std::make_unique<Grid>();
        grid->resize(800, 400);
        grid->set_captions({"Sno", "ID", "Name", "Unit"});
        grid->set_widths_twips({800, 0, 4500, 1500});
        const QList<QPair<int, QString>> records = {{41, "Cotton"}, {57, "Linen"}, {63, "Silk"}};
        grid->set_data_rows(records.size() + 2);
        for (int r = 1; r <= records.size(); ++r) {
            grid->set_text(r, 0, QString::number(r));
            grid->set_text(r, 1, QString::number(records[r - 1].first));
            grid->set_text(r, 2, records[r - 1].second);
            grid->set_row_id(r, records[r - 1].first);
        }
    }

    void TearDown() override
    {
        grid.reset();
        ErpTest::TearDown();
    }

    void double_click(int row, int col)
    {
        // what the window system delivers: press, release, then the double-click
        const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // What the grid paints a cell with (its background, text colour) and how it treats it.
    QColor back(int row, int col) const
    {
        return grid->model()->data(grid->model()->index(row, col), Qt::BackgroundRole).value<QColor>();
    }
    QColor fore(int row, int col) const
    {
        return grid->model()->data(grid->model()->index(row, col), Qt::ForegroundRole).value<QColor>();
    }
    Qt::ItemFlags flags(int row, int col) const { return grid->model()->flags(grid->model()->index(row, col)); }

    std::unique_ptr<Grid> grid;
};

TEST_F(GridTest, CaptionsAreRowZeroAndRecordsFollow)
{
    EXPECT_EQ(grid->rowCount(), 6);  // captions, three records, two empty rows
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->data_rows(), 5);
    EXPECT_EQ(grid->text(0, 2), "Name");
    EXPECT_EQ(grid->text(2, 2), "Linen");
    EXPECT_EQ(grid->text(5, 2), "");    // an empty row holds no item
    EXPECT_EQ(grid->text(40, 2), "");   // outside the grid
    EXPECT_EQ(grid->id_at(3), 63);
    EXPECT_EQ(grid->id_at(4), 0);
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    // the caption row is grey and cannot be selected
    EXPECT_NE(back(0, 2), back(1, 2));
    EXPECT_FALSE(flags(0, 2) & Qt::ItemIsSelectable);
    EXPECT_TRUE(flags(1, 2) & Qt::ItemIsSelectable);
}

TEST_F(GridTest, ARowKeepsItsRecordAndACellItsExactFigureBesideTheText)
{
    // the id is kept beside the cells: a cell that reads like one is never taken for it
    grid->set_text(4, 1, "99");
    EXPECT_EQ(grid->id_at(4), 0);
    grid->set_text(2, 1, "not an id");
    EXPECT_EQ(grid->id_at(2), 57);
    EXPECT_EQ(grid->id_at(0), 0);  // the caption row names no record

    // a figure keeps every digit, whatever its cell shows
    const Decimal figure = *Decimal::from_text("12345678901234.5678");
    grid->set_figure(1, 3, figure, CellFormat::Amount);
    EXPECT_EQ(grid->text(1, 3), "12345678901234.57");
    EXPECT_EQ(grid->figure(1, 3), figure);
    EXPECT_EQ(grid->figure(2, 3), Decimal());  // a cell written as text holds no figure
    grid->set_text(1, 3, "12");
    EXPECT_EQ(grid->figure(1, 3), Decimal());  // new text drops the figure

    // both go with their rows
    grid->set_figure(1, 3, figure, CellFormat::Number);
    grid->clear_rows();
    grid->set_data_rows(3);
    EXPECT_EQ(grid->id_at(1), 0);
    EXPECT_EQ(grid->figure(1, 3), Decimal());
}

TEST_F(GridTest, CellsCannotBeEdited)
{
    focus_on(grid.get());
    grid->select_row(2);
    grid->setCurrentCell(2, 2);
    press_key(grid.get(), Qt::Key_F2);
    type_text(grid.get(), "Wool");
    double_click(2, 2);
    EXPECT_EQ(grid->text(2, 2), "Linen");
}

TEST_F(GridTest, ClearRowsKeepsTheCaptions)
{
    grid->clear_rows();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->text(0, 0), "Sno");
    EXPECT_EQ(grid->text(0, 3), "Unit");
    grid->set_data_rows(2);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->text(1, 2), "");
}

TEST_F(GridTest, WidthsInTwipsAndZeroWidthHides)
{
    EXPECT_EQ(grid->columnWidth(0), 800 / 15);
    EXPECT_EQ(grid->columnWidth(2), 4500 / 15);
    EXPECT_EQ(grid->columnWidth(3), 1500 / 15);
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->width_twips(1), 0);
    EXPECT_EQ(grid->width_twips(2), 4500);
    // a hidden column still holds its cells for the screen and the export
    EXPECT_EQ(grid->text(0, 1), "ID");
    EXPECT_EQ(grid->id_at(1), 41);

    grid->set_width_twips(1, 600);
    EXPECT_FALSE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->columnWidth(1), 40);
    grid->set_width_twips(3, 0);
    EXPECT_TRUE(grid->isColumnHidden(3));
}

TEST_F(GridTest, DeleteKeySendsTheCurrentRowWithItsId)
{
    QSignalSpy deleted(grid.get(), &Grid::delete_pressed);
    focus_on(grid.get());
    grid->select_row(2);
    press_key(grid.get(), Qt::Key_Delete);
    ASSERT_EQ(deleted.count(), 1);
    const int row = deleted.takeFirst().at(0).toInt();
    EXPECT_EQ(row, 2);
    EXPECT_EQ(grid->id_at(row), 57);

    // the user moves down one row with the arrow key and deletes again
    press_key(grid.get(), Qt::Key_Down);
    press_key(grid.get(), Qt::Key_Delete);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(grid->id_at(deleted.takeFirst().at(0).toInt()), 63);
}

TEST_F(GridTest, DeleteOnTheCaptionRowSendsNothing)
{
    QSignalSpy deleted(grid.get(), &Grid::delete_pressed);
    focus_on(grid.get());
    grid->setCurrentCell(0, 2);
    press_key(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(deleted.count(), 0);
}

TEST_F(GridTest, DoubleClickAndEnterSendTheRow)
{
    QSignalSpy picked(grid.get(), &Grid::double_clicked_row);
    QSignalSpy entered(grid.get(), &Grid::enter_pressed);
    focus_on(grid.get());

    double_click(3, 2);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 3);
    EXPECT_EQ(grid->current_data_row(), 3);

    double_click(0, 2);  // the captions are no record
    EXPECT_EQ(picked.count(), 0);

    grid->select_row(1);
    press_key(grid.get(), Qt::Key_Return);
    press_key(grid.get(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(entered.count(), 2);
    EXPECT_EQ(entered.at(0).at(0).toInt(), 1);
    EXPECT_EQ(entered.at(1).at(0).toInt(), 1);
}

TEST_F(GridTest, TotalCellIsRedWithWhiteText)
{
    grid->mark_total(5, 2);
    EXPECT_EQ(grid->text(5, 2), "Total");
    EXPECT_EQ(back(5, 2), QColor(Qt::red));
    EXPECT_EQ(fore(5, 2), QColor(Qt::white));
    // only that cell is marked
    EXPECT_FALSE(back(5, 3).isValid());
    EXPECT_FALSE(fore(5, 3).isValid());
    EXPECT_EQ(grid->text(5, 3), "");
}

TEST_F(GridTest, PerCellColours)
{
    grid->set_back_color(2, 3, QColor(255, 255, 0));
    grid->set_fore_color(2, 2, QColor(0, 0, 255));
    EXPECT_EQ(back(2, 3), QColor(255, 255, 0));
    EXPECT_EQ(fore(2, 2), QColor(0, 0, 255));
    EXPECT_NE(fore(1, 2), QColor(0, 0, 255));
    EXPECT_EQ(grid->text(2, 2), "Linen");
}

// The grid paints its cells itself, for speed; they look exactly as the
// style paints them: alignments, own colours, a selected row, the current
// cell's focus frame, a long text clipped by its cell, and a caption row.
TEST_F(GridTest, CellsLookAsTheStylePaintsThem)
{
    grid->set_text(1, 3, "a long text that is wider than its cell");
    grid->set_text(2, 3, "1234.50");
    grid->set_alignment(2, 3, Qt::AlignRight | Qt::AlignVCenter);
    grid->set_text(3, 3, "37.5");
    grid->set_alignment(3, 3, Qt::AlignCenter);
    grid->set_fore_color(1, 2, QColor(0, 0, 255));
    grid->set_back_color(3, 2, QColor(255, 255, 0));
    grid->mark_total(5, 3);
    grid->show();
    grid->select_row(2);
    grid->setFocus();
    QCoreApplication::processEvents();
    const QImage painted = grid->viewport()->grab().toImage();

    // The style ends a text too long for its cell in "…", as the grid does.
    grid->setItemDelegate(new QStyledItemDelegate(grid.get()));
    grid->setTextElideMode(Qt::ElideRight);
    QCoreApplication::processEvents();
    const QImage by_style = grid->viewport()->grab().toImage();
    ASSERT_FALSE(painted.isNull());
    EXPECT_TRUE(painted == by_style);
}

// A list refilled while it shows (a Show or Refresh button) paints its cells
// once: a second pass over every cell would double the time it takes.
TEST_F(GridTest, RefillWhileShownPaintsTheCellsOnce)
{
    screen_test::PaintCount paints;
    grid->show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    grid->viewport()->installEventFilter(&paints);

    for (const int rows : {200, 50, 120}) {
        paints.count = 0;
        grid->set_text(1, 3, "old");  // the window changed before the refill (a button pressed)
        grid->set_data_rows(rows);
        for (int r = 1; r <= rows; ++r)
            grid->set_text(r, 2, QString("Item %1").arg(r));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(paints.count, 1) << rows << " rows";
    }
}

TEST_F(GridTest, PerCellAlignmentGoesWithClearAndWithShrinking)
{
    auto align = [this](int row, int col) {
        return grid->model()->data(grid->model()->index(row, col), Qt::TextAlignmentRole);
    };
    grid->set_alignment(2, 2, Qt::AlignCenter);
    EXPECT_EQ(align(2, 2).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(grid->alignment(2, 2), Qt::AlignCenter);
    EXPECT_FALSE(align(2, 3).isValid()) << "only that cell is centred";

    grid->clear_cells();
    EXPECT_FALSE(align(2, 2).isValid());

    // A cell cut off by a smaller grid does not come back centred when the grid grows again.
    grid->set_alignment(4, 3, Qt::AlignCenter);
    grid->set_data_rows(2);
    grid->set_data_rows(6);
    EXPECT_FALSE(align(4, 3).isValid());
}

TEST_F(GridTest, ThreeThousandRowsHoldNoObjectPerCell)
{
    constexpr int rows = 3000, cols = 20;
    Grid big;
    big.resize(1000, 600);
    big.show();
    QStringList captions;
    for (int c = 0; c < cols; ++c)
        captions << QString("C%1").arg(c);
    big.set_captions(captions);

    const qsizetype objects_before = big.findChildren<QObject*>().size();
    big.set_data_rows(rows);
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < cols; ++c)
            big.set_text(r, c, QString::number(r * 100 + c));
    QCoreApplication::processEvents();

    // The cells live in the model: sixty thousand cells add no widget or item objects.
    EXPECT_LT(big.findChildren<QObject*>().size() - objects_before, 50);
    EXPECT_EQ(big.rowCount(), rows + 1);
    EXPECT_EQ(big.text(rows, cols - 1), QString::number(rows * 100 + cols - 1));
    EXPECT_EQ(big.text(0, 5), "C5");
}

} // namespace

// The style's own painting (the current cell's focus frame) never turns a
// figure into "1…"; the grid's painting ends a long name in "…" (below).
TEST(GridCells, TheStyleOwnPaintingNeverElides)
{
    Grid g;
    EXPECT_EQ(g.textElideMode(), Qt::ElideNone);
    EXPECT_FALSE(g.wordWrap());
}

// A name too long for its cell ends in "…" and shows whole as the cell's
// tooltip when the mouse rests on it; a cell that shows its whole text has no tooltip.
TEST_F(GridTest, ANameTooLongForItsCellEndsInDotsWithItsWholeTextInTheTooltip)
{
    const QString name = "Organic Cotton Oxford 140 GSM Royal Blue";
    grid->set_text(1, 3, name);
    grid->show();
    QCoreApplication::processEvents();
    auto tooltip_at = [this](int row, int col) {
        const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
        QHelpEvent rest(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid->viewport(), &rest);
        // A cell with nothing to tell leaves the event unhandled.
        const QString shown = rest.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
    };
    EXPECT_EQ(tooltip_at(1, 3), name);
    EXPECT_EQ(tooltip_at(1, 2), "") << "\"Cotton\" fits its cell: no tooltip";

    // Painted as the style paints the name ended in "…" by its cell's width.
    const QRect cell = grid->visualRect(grid->model()->index(1, 3));
    const QImage painted = grid->viewport()->grab(cell).toImage();
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.get()) + 1;
    const QString ended = grid->fontMetrics().elidedText(name, Qt::ElideRight, cell.width() - 2 * margin);
    ASSERT_TRUE(ended.endsWith(QChar(0x2026))) << ended.toStdString();
    grid->set_text(1, 3, ended);
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted == grid->viewport()->grab(cell).toImage());
}

// A name a pixel or two too wide for its cell ends in "…" too, and one that
// just fits shows whole: the cell is not judged by a rough width.
TEST_F(GridTest, ANameJustTooWideEndsInDotsAndOneThatJustFitsShowsWhole)
{
    grid->show();
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(grid->model()->index(1, 3));
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.get()) + 1;
    const int room = cell.width() - 2 * margin;
    const QFontMetricsF metrics(grid->font());
    QString fits;
    for (const QString& more : {"W", "i"})
        while (metrics.horizontalAdvance(fits + more) <= room)
            fits += more;
    const QString too_wide = fits + "i";
    ASSERT_GT(metrics.horizontalAdvance(too_wide), room);
    ASSERT_LE(metrics.horizontalAdvance(too_wide), room + 4);

    for (const auto& [name, shown] : {std::pair<QString, QString>{fits, fits},
                                      {too_wide, metrics.elidedText(too_wide, Qt::ElideRight, room)}}) {
        grid->set_text(1, 3, name);
        QCoreApplication::processEvents();
        const QImage painted = grid->viewport()->grab(cell).toImage();
        grid->set_text(1, 3, shown);
        QCoreApplication::processEvents();
        EXPECT_TRUE(painted == grid->viewport()->grab(cell).toImage()) << name.toStdString();
    }
}

// A figure or a date too wide for its column widens the column the program
// sized, so it shows whole; in a column narrowed after it was written it is
// never cut into another figure: the cell shows "###" across its width, the
// whole figure in its tooltip.
TEST_F(GridTest, AFigureTooWideForItsCellShowsHashesWithTheFigureInTheTooltip)
{
    grid->show();
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(grid->model()->index(1, 3));
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.get()) + 1;
    const int room = cell.width() - 2 * margin;
    const int width = grid->columnWidth(3);
    const QFontMetricsF metrics(grid->font());
    const QString hashes(static_cast<int>(room / metrics.horizontalAdvance(QLatin1Char('#'))), QLatin1Char('#'));
    QString figure = "1,23,45,678.5000";
    while (metrics.horizontalAdvance(figure) <= room)
        figure.prepend("9");
    for (const QString& text : {figure, "-" + figure, QString("31/12/2026").repeated(3).left(10)}) {
        SCOPED_TRACE(text.toStdString());
        const bool fits = metrics.horizontalAdvance(text) <= room;
        grid->set_text(1, 3, text);
        EXPECT_GE(grid->columnWidth(3) - 2 * margin, metrics.horizontalAdvance(text)) << "widened to show it whole";
        EXPECT_EQ(grid->columnWidth(3) > width, !fits);
        grid->setColumnWidth(3, width);  // narrowed again
        QCoreApplication::processEvents();
        const QImage painted = grid->viewport()->grab(cell).toImage();
        grid->set_text(1, 3, fits ? text : hashes);
        QCoreApplication::processEvents();
        EXPECT_TRUE(painted == grid->viewport()->grab(cell).toImage());
    }
    grid->set_text(1, 3, figure);
    grid->setColumnWidth(3, width);
    QCoreApplication::processEvents();
    const QPoint at = cell.center();
    QHelpEvent rest(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), figure);
    QToolTip::hideText();
}
