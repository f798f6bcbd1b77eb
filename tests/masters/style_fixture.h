#pragma once
// Rows and files that the style master and piece-rate tests start from, and
// the user's ways of acting on their grids.
#include "core/data/db.h"
#include "core/kit/grid.h"
#include "core/data/paths.h"
#include "support/harness.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <utility>
#include <vector>

inline int insert_name(const QString& table, const QString& name)
{
    return int(db_insert("INSERT INTO " + table_name(table) + " (name) VALUES (?)", {name}));
}

inline int insert_buyer(const QString& name, int type = 0)
{
    return int(db_insert("INSERT INTO buyer (code, name, type) VALUES ('d', ?, ?)", {name, type}));
}

// A style row with the given columns; the others keep their defaults.
inline int insert_sku(const std::vector<std::pair<QString, QVariant>>& columns)
{
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    return int(db_insert("INSERT INTO sku (" + names.join(", ") + ") VALUES (" + placeholders(int(values.size())) +
                             ")",
                         values));
}

// The texts of one column over the grid's record rows (rows with an id).
inline QStringList grid_column(const Grid* g, int col)
{
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->id_at(r) > 0)
            out << g->text(r, col);
    return out;
}

// The grid row that shows a record id; -1 when none does.
inline int grid_row_of(const Grid* g, int id)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->id_at(r) == id)
            return r;
    return -1;
}

// What the window system delivers for a double-click on a cell.
inline void double_click(Grid* g, int row, int col = 2)
{
    const QPoint at = g->visualRect(g->model()->index(row, col)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Writes a JPEG picture of the given size (sizes tell pictures apart on screen).
inline QString write_picture(const QString& path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path, "JPG"))
        ADD_FAILURE() << "Cannot write the picture " << path.toStdString();
    return path;
}

// The size of the picture a box shows; an empty size when it shows none.
inline QSize shown_picture(const QLabel* box)
{
    const QPixmap p = box->pixmap();
    return p.isNull() ? QSize() : p.size();
}

// Empties a folder under the test drives and returns its local path.
inline QString fresh_drive_folder(const QString& windows_path)
{
    const QString path = resolve_path(windows_path);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}
