#pragma once
#include "core/data/doc_save.h"

#include <QString>
#include <QVariant>

class QLabel;

// What the stores entry screens build alike.

// The title band over a stores screen: "toplabel", its caption centred in a
// large bold letter.
QLabel* make_stores_title(const QString& caption);

// `columns` with `column` holding `value`: the value it had replaced, else
// the column added at the end. A save whose box may be left blank for a
// value worked out (the item's unit) stores that value.
void set_column_value(Columns& columns, const QString& column, const QVariant& value);

// The value `columns` hold for `column`; an empty text when they hold none.
// A line that keeps one of its values twice (the job card also as its sku)
// copies it with this and set_column_value.
QVariant column_value(const Columns& columns, const QString& column);
