// FormBuilder's bands: boxes side by side with their captions over them (one
// caption over one box or several), a control under its boxes, a control
// with captions of its own across both rows, a second band under the first,
// and the spare width after the last column.

#include "core/kit/form_builder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Row, column, rows and columns of a widget in its grid layout; all -1 when it is none of its items.
struct Place {
    int row = -1, column = -1, rows = -1, columns = -1;
    bool operator==(const Place&) const = default;
};

Place place(const QGridLayout* grid, QWidget* w)
{
    const int index = grid->indexOf(w);
    Place p;
    if (index >= 0)
        grid->getItemPosition(index, &p.row, &p.column, &p.rows, &p.columns);
    return p;
}

std::ostream& operator<<(std::ostream& out, const Place& p)
{
    return out << "row " << p.row << " column " << p.column << " (" << p.rows << " x " << p.columns << ")";
}

} // namespace

TEST(FormBands, CaptionsStandOverTheirBoxesBandByBand)
{
    QWidget panel;
    FormBuilder form(&panel);
    auto* qty_caption = new QLabel("Qty");
    auto* qty = new QLineEdit;
    auto* unit_caption = new QLabel("Unit");
    auto* unit = new QLineEdit;
    auto* note = new QLabel("58");
    auto* add = new QPushButton("&Add");
    auto* rate_caption = new QLabel("Rate");
    auto* rate = new QLineEdit;

    EXPECT_EQ(form.add_over(qty_caption, {qty}), 0);
    EXPECT_EQ(form.add_over(unit_caption, {unit}, note), 1);
    EXPECT_EQ(form.add_over(nullptr, {add}), 2);
    EXPECT_EQ(form.add_over(rate_caption, {rate}, nullptr, 3), 0) << "a band of its own starts at its first column";
    form.close_bands();

    const QGridLayout* grid = form.layout();
    struct Case {
        QWidget* widget;
        std::pair<int, int> at;
    } cases[] = {
        {qty_caption, {0, 0}}, {qty, {1, 0}},  {unit_caption, {0, 1}}, {unit, {1, 1}},
        {note, {2, 1}},        {add, {1, 2}},  {rate_caption, {3, 0}}, {rate, {4, 0}},
    };
    for (const Case& c : cases) {
        const Place p = place(grid, c.widget);
        EXPECT_EQ(std::make_pair(p.row, p.column), c.at) << c.widget->metaObject()->className();
    }
    EXPECT_EQ(grid->itemAtPosition(0, 2), nullptr) << "no caption over the button";
    EXPECT_EQ(grid->columnStretch(3), 1) << "the column after the widest band takes the spare width";
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid->columnStretch(c), 0) << c;
}

// Each way of calling the one band method, laid out in one panel: where every
// control lands (row, column and span), how the captions and the control
// under its boxes are aligned, and which column takes the spare width.
TEST(FormBands, OneMethodLaysOutEveryKindOfBand)
{
    QWidget panel;
    FormBuilder form(&panel);
    auto* number_caption = new QLabel("Issue No && Date");
    auto* number = new QLineEdit;
    auto* date = new QLineEdit;
    auto* party_caption = new QLabel("Party");
    auto* party = new QLineEdit;
    auto* style_caption = new QLabel("Style No");
    auto* style = new QLineEdit;
    auto* new_style = new QPushButton("*&New");
    auto* sizes = new QWidget;  // a row of size boxes, its captions its own
    auto* add = new QPushButton("&Add");
    auto* rate_caption = new QLabel("Rate");
    auto* rate = new QLineEdit;
    auto* amount = new QLineEdit;
    auto* remark_caption = new QLabel("Remark");
    auto* remark = new QLineEdit;
    auto* save = new QPushButton("&Save");
    auto* exit = new QPushButton("E&xit");

    struct Case {
        const char* what;
        std::function<int()> call;
        int first_column;  // what the call returns
        QList<QPair<QWidget*, Place>> places;
    };
    const Case cases[] = {
        {"a caption over two boxes spans them",
         [&] { return form.add_over(number_caption, {number, date}); },
         0,
         {{number_caption, {0, 0, 1, 2}}, {number, {1, 0, 1, 1}}, {date, {1, 1, 1, 1}}}},
        {"the next caption and box stand right of the last box",
         [&] { return form.add_over(party_caption, {party}); },
         2,
         {{party_caption, {0, 2, 1, 1}}, {party, {1, 2, 1, 1}}}},
        {"a control under its box, on the row under the boxes",
         [&] { return form.add_over(style_caption, {style}, new_style); },
         3,
         {{style_caption, {0, 3, 1, 1}}, {style, {1, 3, 1, 1}}, {new_style, {2, 3, 1, 1}}}},
        {"a control with captions of its own takes the caption and box rows",
         [&] { return form.add_over(sizes); },
         4,
         {{sizes, {0, 4, 2, 1}}}},
        {"a null caption leaves the caption's place empty",
         [&] { return form.add_over(nullptr, {add}); },
         5,
         {{add, {1, 5, 1, 1}}}},
        {"a second band starts at its own top row and first column",
         [&] { return form.add_over(rate_caption, {rate, amount}, nullptr, 3); },
         0,
         {{rate_caption, {3, 0, 1, 2}}, {rate, {4, 0, 1, 1}}, {amount, {4, 1, 1, 1}}}},
        {"the second band goes on beside its own boxes, not the first band's",
         [&] { return form.add_over(remark_caption, {remark}, nullptr, 3); },
         2,
         {{remark_caption, {3, 2, 1, 1}}, {remark, {4, 2, 1, 1}}}},
        {"a null caption over several buttons in the second band",
         [&] { return form.add_over(nullptr, {save, exit}, nullptr, 3); },
         3,
         {{save, {4, 3, 1, 1}}, {exit, {4, 4, 1, 1}}}},
    };
    const QGridLayout* grid = form.layout();
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.first_column) << c.what;
        for (const auto& [widget, at] : c.places)
            EXPECT_EQ(place(grid, widget), at) << c.what << ": " << widget->metaObject()->className();
    }
    EXPECT_EQ(grid->itemAtPosition(0, 5), nullptr) << "no caption over the Add button";
    EXPECT_EQ(grid->itemAtPosition(3, 3), nullptr) << "no caption over Save";
    EXPECT_EQ(grid->itemAtPosition(3, 4), nullptr) << "no caption over Exit";

    // Captions keep their own size at the foot of their row, the control
    // under a box keeps its own width at the left; boxes fill their places.
    for (QLabel* caption : {number_caption, party_caption, style_caption, rate_caption, remark_caption})
        EXPECT_EQ(grid->itemAt(grid->indexOf(caption))->alignment(), Qt::AlignLeft | Qt::AlignBottom)
            << caption->text().toStdString();
    EXPECT_EQ(grid->itemAt(grid->indexOf(new_style))->alignment(), Qt::AlignLeft);
    for (QWidget* box : QList<QWidget*>{number, date, party, style, sizes, add, rate})
        EXPECT_EQ(grid->itemAt(grid->indexOf(box))->alignment(), Qt::Alignment()) << box->metaObject()->className();

    // Closing the bands: the column after the last one used takes the spare
    // width, and no other.
    form.close_bands();
    EXPECT_EQ(grid->columnCount(), 7);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid->columnStretch(c), 0) << c;
    EXPECT_EQ(grid->columnStretch(6), 1);
}

// Closing after controls put beside a band's last box (a register's filter
// band and its Show button): the stretch goes after them, not onto them.
TEST(FormBands, ClosingLeavesWhatStandsBesideTheBandItsWidth)
{
    QWidget panel;
    FormBuilder form(&panel);
    auto* buyer = new QLineEdit;
    auto* days = new QLineEdit;
    auto* view = new QPushButton("&View");
    auto* exit = new QPushButton("E&xit");
    form.add_over(new QLabel("Buyer Name"), {buyer});
    form.add_over(new QLabel("Next  Days"), {days});
    form.add_beside(view, days);
    form.add_beside(exit, view);
    form.close_bands();

    const QGridLayout* grid = form.layout();
    EXPECT_EQ(place(grid, view), (Place{1, 2, 1, 1}));
    EXPECT_EQ(place(grid, exit), (Place{1, 3, 1, 1}));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid->columnStretch(c), 0) << c;
    EXPECT_EQ(grid->columnStretch(4), 1);
}
