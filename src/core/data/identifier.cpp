#include "core/data/identifier.h"

QString quoted_identifier(const QString& name)
{
    return "`" + QString(name).replace("`", "``") + "`";
}
