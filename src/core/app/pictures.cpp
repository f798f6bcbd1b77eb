#include "core/app/pictures.h"

#include "core/data/paths.h"

#include <QLabel>
#include <QPixmap>

void show_picture_if_present(QLabel* box, const QString& path)
{
    QPixmap picture;
    if (file_exists(path) && picture.load(resolve_path(path)))
        box->setPixmap(picture);
    else
        box->clear();
}
