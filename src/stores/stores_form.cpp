/*
 * Shared helpers of the stores screens: a centred bold title label, and a get and set by name over
 * a Columns list that keeps its order.
 */
#include "stores/stores_form.h"

#include "core/kit/form_builder.h"

#include <QFont>
#include <QLabel>

QLabel* make_stores_title(const QString& caption)
{
    QLabel* title = make_label("toplabel", caption);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

void set_column_value(Columns& columns, const QString& column, const QVariant& value)
{
    for (auto& [name, held] : columns)
        if (name == column) {
            held = value;
            return;
        }
    // Reached only when no column matched, so a name is added once and an existing one keeps its
    // place.
    columns.push_back({column, value});
}

QVariant column_value(const Columns& columns, const QString& column)
{
    for (const auto& [name, held] : columns)
        if (name == column)
            return held;
    return QString("");
}
