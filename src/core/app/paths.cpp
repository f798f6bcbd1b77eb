/*
 * Maps Windows-style paths onto a local folder tree. A leading drive letter becomes a lower-cased
 * subfolder of drives_root(), which is the GARMENT_ERP_DRIVES environment variable or else a
 * folder under the home directory, and backslashes become slashes. The other helpers build on
 * resolve_path to test for files and to join a folder with a name's last component.
 */
#include "core/app/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString drives_root()
{
    const QString env = qEnvironmentVariable("GARMENT_ERP_DRIVES");
    if (!env.isEmpty())
        return env;
    return QDir::homePath() + "/.local/share/garment-erp/drives";
}

QString resolve_path(const QString& path)
{
    // Example: "C:\zalvo\IP.DAT" matches "C:\", so rest is "zalvo/IP.DAT" and the result is
    // drives_root() + "/c/zalvo/IP.DAT"; a path without a drive letter only has its backslashes
    // turned.
    static const QRegularExpression drive("^([A-Za-z]):[\\\\/]?");
    QString p = path;
    const auto m = drive.match(p);
    if (m.hasMatch()) {
        QString rest = p.mid(m.capturedLength());
        rest.replace('\\', '/');
        return drives_root() + "/" + m.captured(1).toLower() + "/" + rest;
    }
    p.replace('\\', '/');
    return p;
}

bool file_exists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(resolve_path(path));
    return info.exists() && info.isFile();
}

QString program_dir()
{
    return QCoreApplication::applicationDirPath();
}

QString safe_base_name(const QString& name)
{
    QString n = name;
    n.replace('\\', '/');
    // Only the text after the last slash is kept, so "a\b\c.jpg" gives "c.jpg"; a name ending in a
    // slash gives an empty base and is refused.
    const QString base = n.section(QLatin1Char('/'), -1);
    if (base.isEmpty() || base == "." || base == "..")
        return {};
    return base;
}

QString file_in_folder(const QString& folder, const QString& name)
{
    const QString base = safe_base_name(name);
    if (base.isEmpty())
        return {};
    return resolve_path(folder + "\\" + base);
}

QString reason_not_opened(const QString& local_path)
{
    const QFileInfo file(local_path);
    if (!file.exists())
        return "there is no such file";
    if (!file.isReadable())
        return "the file cannot be read";
    if (file.suffix().isEmpty())
        return "no program on this computer opens this kind of file";
    return "no program on this computer opens ." + file.suffix() + " files";
}
