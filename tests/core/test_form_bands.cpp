// FormBuilder's bands: boxes side by side with their captions over them, a
// second band under the first, and the spare width after the widest band.

#include "core/kit/form_builder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Row and column of a widget in its grid layout; (-1, -1) when it is none of its items.
std::pair<int, int> place(const QGridLayout* grid, QWidget* w)
{
    const int index = grid->indexOf(w);
    if (index < 0)
        return {-1, -1};
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    return {row, column};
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

    EXPECT_EQ(form.add_over(qty_caption, qty), 0);
    EXPECT_EQ(form.add_over(unit_caption, unit, note), 1);
    EXPECT_EQ(form.add_over(nullptr, add), 2);
    EXPECT_EQ(form.add_over(rate_caption, rate, nullptr, 3), 0) << "a band of its own starts at its first column";
    form.close_bands();

    const QGridLayout* grid = form.layout();
    struct Case {
        QWidget* widget;
        std::pair<int, int> at;
    } cases[] = {
        {qty_caption, {0, 0}}, {qty, {1, 0}},  {unit_caption, {0, 1}}, {unit, {1, 1}},
        {note, {2, 1}},        {add, {1, 2}},  {rate_caption, {3, 0}}, {rate, {4, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(place(grid, c.widget), c.at) << c.widget->metaObject()->className();
    EXPECT_EQ(grid->itemAtPosition(0, 2), nullptr) << "no caption over the button";
    EXPECT_EQ(grid->columnStretch(3), 1) << "the column after the widest band takes the spare width";
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid->columnStretch(c), 0) << c;
}
