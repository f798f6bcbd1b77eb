/*
 * Builds the hidden group box that holds a stock grid above its row of buttons.
 */
#include "stock/stock_frame.h"

#include "core/kit/form_builder.h"
#include "core/kit/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

QGroupBox* make_stock_frame(Grid* grid, QHBoxLayout* buttons)
{
    auto* frame = named(new QGroupBox("Stock Register"), "chg_frame");
    frame->setVisible(false);
    auto* layout = new QVBoxLayout(frame);
    // Stretch 1 gives the grid all the spare height.
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return frame;
}
