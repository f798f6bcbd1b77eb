/*
 * Holds the size column names and captions as statics built on the first call, in matching order.
 * It also joins the eight column names, each with a prefix, for use in statements.
 */
#include "core/data/sizes.h"

const QStringList& size_columns()
{
    static const QStringList columns = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    return columns;
}

const QStringList& size_captions()
{
    static const QStringList captions = {"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"};
    return captions;
}

const QStringList& extra_size_columns()
{
    static const QStringList columns = {"xxxs", "xxs"};
    return columns;
}

const QStringList& extra_size_captions()
{
    static const QStringList captions = {"XXXS", "XXS"};
    return captions;
}

QString size_column_list(const QString& prefix)
{
    QStringList names;
    // Only the eight main sizes are listed here, never the extra columns.
    for (const QString& c : size_columns())
        names << prefix + c;
    return names.join(", ");
}
