#pragma once

class QAbstractItemView;

// What a screen reader does to a program: its accessibility bridge switched
// on (as the desktop's bridge switches it when a screen reader runs), and
// the cells of a list read one by one, each then held by the bridge.
namespace screen_reader {

// Switches the platform's accessibility bridge on or off for the whole program.
void set_bridge_active(bool on);

// Reads every cell of the first `rows` rows of the view, as a screen reader
// reads a table.
void read_cells(QAbstractItemView* view, int rows);

} // namespace screen_reader
