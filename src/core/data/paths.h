#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Windows-style paths of the settings files, report folders and picture folders
// resolve under one folder of drives: "X:\dir\file" becomes <drives>/x/dir/file.
// <drives> is $GARMENT_ERP_DRIVES, or ~/.local/share/garment-erp/drives.
QString drives_root();
QString resolve_path(const QString& path);

// True when a regular file exists at the (resolved) path; false for folders.
bool file_exists(const QString& path);

// The folder of the running program (where MYDATA.TXT lives).
QString program_dir();

// The last component of a name typed by a user or taken from master data,
// with separators of either kind and ".." removed, so that joining it to a
// folder can never reach outside that folder. Empty when nothing usable is left.
QString safe_base_name(const QString& name);

// Whole characters as the user reads them (grapheme clusters): a letter with
// its vowel signs and other marks is one character, never cut apart.
QStringList whole_characters(const QString& text);

// The ending of a file name: its last "." and what follows (".pdf"); empty
// when the name has no "." after its first character.
QString file_name_ending(const QString& name);

// The base name of `name` cut to at most `limit` characters as the database
// counts them (code points), only between whole characters, with its ending
// kept whole when the ending fits: "summer collection polo front.jpg" cut to
// 20 is "summer collectio.jpg".
QString cut_file_name(const QString& name, int limit);

// <folder>\<base name of name>, resolved; empty when the name has no usable base name.
QString file_in_folder(const QString& folder, const QString& name);

// True when `path` lies inside `folder`, both as written (cleaned) and, where
// they exist, with their symbolic links resolved, so a linked folder cannot
// lead out of it.
bool lies_inside(const QString& path, const QString& folder);

// The bytes of the file file_in_folder(folder, name) names; nothing when it
// does not lie inside the folder, is a link or no regular file, or cannot be
// read. Files of a shared folder (pictures, documents) are read this way, so
// a link planted in the folder never shows what lies outside it.
std::optional<QByteArray> read_file_in_folder(const QString& folder, const QString& name);

// Why the desktop could not open the file at a local path, in plain words:
// "the file cannot be read", "no program on this computer opens .pdf files", ...
QString reason_not_opened(const QString& local_path);

// A file chosen in the system's open-file dialog is read at its path exactly as
// the system gives it: no drive mapping, and "\" is a letter of a Linux file
// name, never a separator. Its name is what follows the last "/".
QString chosen_file_name(const QString& chosen_path);
// Its bytes; nullopt, with the path and the reason in *error, when it cannot be read.
std::optional<QByteArray> read_chosen_file(const QString& chosen_path, QString* error);
