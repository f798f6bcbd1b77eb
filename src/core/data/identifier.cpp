/*
 * Builds statement text: names in backticks, and LIKE patterns matched literally.
 */
#include "core/data/identifier.h"

QString quoted_identifier(const QString& name)
{
    return "`" + QString(name).replace("`", "``") + "`";
}

QString like_escaped(const QString& text)
{
    // Backslashes are doubled first, so the escapes added for % and _ are not doubled again.
    return QString(text).replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
}
