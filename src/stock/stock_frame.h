#pragma once

class Grid;
class QGroupBox;
class QHBoxLayout;

// The frame the stock screens list in: a group box "Stock Register" named
// chg_frame, hidden until the first Show, holding the grid and under it the
// screen's row of buttons (a button_bar).
QGroupBox* make_stock_frame(Grid* grid, QHBoxLayout* buttons);
