#pragma once
#include <QString>

class QLabel;

// Shows the picture `name` of `folder` (a Windows-style or local folder) in a
// picture box. Only a file that lies in the folder and is no link is read
// (read_file_in_folder). When there is no such file, or it cannot be read as
// a picture, the box is emptied, so that it never goes on showing another
// record's picture.
void show_picture_if_present(QLabel* box, const QString& folder, const QString& name);
