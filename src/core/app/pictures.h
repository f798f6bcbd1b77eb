#pragma once
#include <QString>

class QLabel;

// Shows the picture file at `path` (a Windows-style or local path) in a
// picture box. When there is no such file, or it cannot be read as a picture,
// the box is emptied, so that it never goes on showing another record's picture.
void show_picture_if_present(QLabel* box, const QString& path);
