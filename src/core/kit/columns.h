#pragma once
#include "core/data/decimal.h"

#include <QString>

#include <functional>
#include <optional>

// What a stored column can hold, as the schema says. Boxes are declared with
// the column they are stored in ("table.column"); the kit holds each box to
// its column, so a value the column cannot hold is refused naming the box,
// never cut or rounded by the server.
struct ColumnShape {
    bool known = false;   // the column exists in the schema
    bool number = false;  // a numeric column (DECIMAL, INT, ..., DOUBLE)
    // Decimals the column keeps: DECIMAL(p,s) s, the integer types 0; -1 for
    // floating-point columns, which keep what a double keeps.
    int scale = -1;
    // The largest and smallest values a numeric column holds, as text
    // ("99999999.9999", "2147483647", "-32768", "0"); empty for a floating-point column.
    QString max_text;
    QString min_text;
    // Characters a text column holds; 0 for numbers and for TEXT columns of 64K and more.
    int max_chars = 0;
};

// The shape of "table.column" (any letter case). The schema is read once per
// process, on the first call; an unknown name gives a shape with known false.
ColumnShape column_shape(const QString& table_column);

// Forgets the shapes read, so the next call reads the schema again (a test
// that changed a column).
void forget_column_shapes();

// What is wrong with a typed number (text that typed_decimal reads) for the
// column, or nothing: "takes at most N decimals" / "must be a whole number",
// "cannot be more than <max>", "cannot be less than <min>" (the caption goes
// before it). Decimals count as typed, trailing zeros left out.
std::optional<QString> column_refuses_number(const QString& typed, const ColumnShape& column);

// What a money box (an amount, freight, packing charges) stored in, or
// printed in, a column of that shape takes: paise, so at most two decimals,
// and the column's range to the paisa ("99999999999999.99" for a
// DECIMAL(18,4)). A box stored nowhere (an unknown shape) takes any figure of
// two decimals.
ColumnShape money_shape(const ColumnShape& column);

// The value as the column stores it: rounded to the column's decimals (halves
// away from zero, as the server rounds). A figure the program works out from
// typed values is shown and stored through this, so the screen shows what is stored.
Decimal as_stored(const Decimal& value, const QString& table_column);
// A figure worked out from typed ones (an amount, a net weight) as a box
// shows it while the user types: `figure` worked out in decimal arithmetic,
// rounded as the column stores it, in plain text; empty when the typed
// figures have more digits than can be worked out (their boxes refuse them
// when stored).
//   txt_amt->setText(worked_out_text([&] { return qty.number() * rate.number(); }, "po_det.amt"));
QString worked_out_text(const std::function<Decimal()>& figure, const QString& table_column);
