/*
 * Loads the named file of a folder into a picture box, emptying the box when the file is missing
 * or not a picture.
 */
#include "core/app/pictures.h"

#include "core/data/paths.h"

#include <QLabel>
#include <QPixmap>

void show_picture_if_present(QLabel* box, const QString& folder, const QString& name)
{
    QPixmap picture;
    const std::optional<QByteArray> data = read_file_in_folder(folder, name);
    if (data && picture.loadFromData(*data))
        box->setPixmap(picture);
    else
        box->clear();
}
