// The kit's register screen: the filter row made from its table of filter
// kinds, the grid's frame and its buttons, Show and Exit, and the grid filled
// from the register's rows.

#include "core/kit/fields.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/register_screen.h"
#include "support/harness.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <stdexcept>

namespace {

using K = RegisterFilter::Kind;

const QList<GridColumn> COLUMNS = {
    {"Sno", 800, {}, CellFormat::Serial},
    {"Name", 3000, "name"},
    {"Qty", 900, "qty", CellFormat::Number},
};

class RegisterScreenTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        window = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        window.reset();
        ErpTest::TearDown();
    }
    RegisterScreen* make(const RegisterLayout& layout)
    {
        auto* view = new RegisterScreen(window.get(), layout, [this] { ++shows; }, [this] { ++exits; });
        window->show();
        return view;
    }
    // The filter row's column of a control.
    int column_of(QWidget* w)
    {
        auto* row = window->findChild<QGridLayout*>();
        int r = 0, c = 0, rs = 0, cs = 0;
        const int at = row ? row->indexOf(w) : -1;
        if (at < 0)
            return -1;
        row->getItemPosition(at, &r, &c, &rs, &cs);
        return c;
    }

    std::unique_ptr<QWidget> window;
    int shows = 0, exits = 0;
};

} // namespace

TEST_F(RegisterScreenTest, FilterRowFollowsItsTable)
{
    RegisterScreen* view = make({.window_title = "Some Register",
                                 .title = "Register of Things",
                                 .filters = {{K::TypedList, "cmb_party", "Party", "Label2", 20, "Party"},
                                             {K::List, "stk_sort", "Sorting By", "Label3"},
                                             {K::Buttons},
                                             {.kind = K::Period, .name = "from_box", .caption = "As on Date",
                                              .label_name = "Label4", .width = 90, .to_name = "to_box"},
                                             {K::Hidden, "txt_master"}}});
    EXPECT_EQ(window->windowTitle(), "Some Register");
    EXPECT_EQ(control<QLabel>(window.get(), "Label1")->text(), "Register of Things");
    EXPECT_EQ(view->title_band(), control<QLabel>(window.get(), "Label1"));

    // Each box is named, captioned and declared: a typed list as its master's, the rest as filters.
    auto* party = control<ItemCombo>(window.get(), "cmb_party");
    auto* sort = control<ItemCombo>(window.get(), "stk_sort");
    ASSERT_TRUE(party && sort);
    EXPECT_TRUE(party->isEditable());
    EXPECT_FALSE(sort->isEditable());
    EXPECT_EQ(view->filter("cmb_party")->role(), InputRole::MasterList);
    EXPECT_EQ(view->filter("cmb_party")->caption(), "Party");
    for (const char* name : {"stk_sort", "from_box", "to_box", "txt_master"})
        EXPECT_EQ(view->filter(name)->role(), InputRole::Filter) << name;
    EXPECT_EQ(view->filter("cmb_party")->box(), party);
    EXPECT_EQ(control<QLabel>(window.get(), "Label2")->text(), "Party");
    EXPECT_EQ(control<QLabel>(window.get(), "Label4")->text(), "As on Date");
    EXPECT_EQ(control<QLineEdit>(window.get(), "to_box")->width(), 90);
    EXPECT_FALSE(control<QLineEdit>(window.get(), "txt_master")->isVisible());
    EXPECT_THROW(view->filter("cmb_job"), std::logic_error);

    // Left to right as the table says: Show and Exit where it puts them.
    EXPECT_EQ(column_of(party), 0);
    EXPECT_EQ(column_of(sort), 1);
    EXPECT_EQ(column_of(view->show_button()), 2);
    EXPECT_EQ(column_of(view->exit_button()), 3);
    EXPECT_EQ(column_of(control(window.get(), "from_box")), 4);
    EXPECT_EQ(column_of(control(window.get(), "to_box")), 5);
    EXPECT_EQ(view->show_button()->objectName(), "Command1");
    EXPECT_EQ(view->exit_button()->objectName(), "Command3");

    // No Excel asked for: none; the frame is a plain panel, hidden until a Show.
    EXPECT_EQ(view->excel_button(), nullptr);
    EXPECT_NE(qobject_cast<QFrame*>(view->frame()), nullptr);
    EXPECT_EQ(view->frame()->objectName(), "chg_frame");
    EXPECT_FALSE(view->frame()->isVisible());
    EXPECT_EQ(view->grid()->objectName(), "g");

    press_by_key(view->show_button());
    EXPECT_EQ(shows, 1);
    press_by_key(view->exit_button());
    EXPECT_EQ(exits, 1);
}

TEST_F(RegisterScreenTest, ButtonsAfterTheBoxesAndTheFrameAsAsked)
{
    RegisterScreen* view = make({.window_title = "Summary",
                                 .title_name = {},
                                 .filters = {{K::List, "Combo1", "PRODUCT", "Label2"}},
                                 .frame_caption = "Stock Register",
                                 .excel_name = "cmd_excel"});
    EXPECT_EQ(view->title_band(), nullptr);
    EXPECT_EQ(column_of(view->show_button()), 1) << "after the boxes when the table does not place them";
    auto* frame = qobject_cast<QGroupBox*>(view->frame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Stock Register");
    ASSERT_NE(view->excel_button(), nullptr);
    EXPECT_EQ(view->excel_button()->objectName(), "cmd_excel");
    EXPECT_EQ(view->excel_button()->text(), "Export to Excel");
    auto* view_button = new QPushButton("View");
    view->add_grid_button(view_button);
    EXPECT_EQ(view_button->parentWidget(), frame);
    auto* bar = frame->findChild<QHBoxLayout*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->indexOf(view->excel_button()), 0);
    EXPECT_EQ(bar->indexOf(view_button), bar->indexOf(view->excel_button()) + 1) << "a register's own button after Excel";
}

TEST_F(RegisterScreenTest, ShowRowsFillsTheGridOrSaysNothingWasFound)
{
    RegisterScreen* view = make({.window_title = "Register", .filters = {{K::List, "stk_sort", "Sort", "Label2"}}});
    const Rows rows = db_select("SELECT 'Cotton' AS name, CAST(1.50 AS DECIMAL(12,4)) AS qty "
                                "UNION ALL SELECT 'Linen', 2");
    EXPECT_TRUE(view->show_rows(COLUMNS, rows, {.empty_rows = 1}, QString("Things")));
    EXPECT_TRUE(view->frame()->isVisible());
    EXPECT_EQ(view->grid()->rowCount(), 1 + 2 + 1);
    EXPECT_EQ(view->grid()->text(1, 1), "Cotton");
    EXPECT_EQ(view->grid()->text(1, 2), "1.5");
    EXPECT_EQ(view->grid()->text(2, 0), "2");

    const Rows none = db_select("SELECT 'x' AS name, 0 AS qty FROM DUAL WHERE 1 = 0");
    dialogs.expect_message("Things", "No Record found", Icon::Information);
    EXPECT_FALSE(view->show_rows(COLUMNS, none, {.empty_rows = 1, .empty_rows_when_none = 0}, QString("Things")));
    dialogs.verify();
    EXPECT_EQ(view->grid()->rowCount(), 1);
    EXPECT_EQ(view->grid()->text(0, 1), "Name");

    // Without a title nothing is told.
    EXPECT_FALSE(view->show_rows(COLUMNS, none));
    EXPECT_EQ(dialogs.seen().size(), 1u);
}

// A register whose captions stand beside their boxes, whose Show and Exit
// have a row of their own (with a button of its own between them), whose
// period nobody sees, and whose frame is as wide as its grid.
TEST_F(RegisterScreenTest, ButtonsOnTheirOwnRowCaptionsBesideAndAHiddenPeriod)
{
    RegisterScreen* view = make({.window_title = "Stock Register",
                                 .filters = {{K::TypedList, "Combo1", "PRODUCT", "Label2", 40},
                                             {.kind = K::Period, .name = "tdate1", .caption = "Date Range",
                                              .label_name = "Date1", .to_name = "tdate2", .hidden = true}},
                                 .frame_caption = "Stock Register",
                                 .excel_side = BarSide::Right,
                                 .buttons_row = true,
                                 .captions_beside = true,
                                 .grid_width = 900});
    window->resize(2000, 800);
    auto* caption = control<QLabel>(window.get(), "Label2");
    auto* item = control<ItemCombo>(window.get(), "Combo1");
    ASSERT_TRUE(caption && item);
    EXPECT_EQ(column_of(caption), 0);
    EXPECT_EQ(column_of(item), 1) << "the caption on the left of its box";
    QApplication::processEvents();
    const int middle = caption->geometry().center().y();
    EXPECT_TRUE(middle >= item->y() && middle <= item->y() + item->height()) << "in the box's row";
    EXPECT_TRUE(caption->isVisible());

    // The hidden period: declared, written and read, never shown.
    for (const char* name : {"Date1", "tdate1", "tdate2"})
        EXPECT_FALSE(control(window.get(), name)->isVisible()) << name;
    view->filter("tdate1")->set_text("01/04/2017");
    EXPECT_EQ(view->filter("tdate1")->text(), "01/04/2017");
    EXPECT_EQ(view->filter("tdate2")->role(), InputRole::Filter);

    // Show and Exit are not in the filter row but on a row of their own
    // under it, on the left; a register's own row button goes before Exit.
    EXPECT_EQ(column_of(view->show_button()), -1);
    EXPECT_EQ(column_of(view->exit_button()), -1);
    auto* print_all = new QPushButton("&Print All");
    view->add_row_button(print_all);
    QApplication::processEvents();
    EXPECT_GT(view->show_button()->y(), item->y() + item->height() - 1) << "under the filter row";
    EXPECT_EQ(view->show_button()->y(), view->exit_button()->y());
    EXPECT_EQ(print_all->y(), view->show_button()->y());
    EXPECT_LT(view->show_button()->x(), print_all->x());
    EXPECT_LT(print_all->x(), view->exit_button()->x());
    EXPECT_LT(view->exit_button()->x(), window->width() / 2) << "the row stands on the left";

    // The frame as wide as its grid, on the left; a grid button on the right of the frame.
    auto* print = new QPushButton("P&rint");
    view->add_grid_button(print);
    view->show_captions(COLUMNS);
    QApplication::processEvents();
    EXPECT_GE(view->grid()->width(), 900);
    EXPECT_LT(view->frame()->width(), 1500) << "not across the screen";
    EXPECT_GT(print->x() + print->width(), view->frame()->width() - 40) << "on the frame's right";
    press_by_key(view->show_button());
    EXPECT_EQ(shows, 1);
}

TEST_F(RegisterScreenTest, ARowButtonNeedsTheButtonsOnTheirOwnRow)
{
    RegisterScreen* view = make({.window_title = "Register", .filters = {{K::List, "stk_sort", "Sort", "Label2"}}});
    auto* extra = new QPushButton("Extra", window.get());
    EXPECT_THROW(view->add_row_button(extra), std::logic_error);
}
