#include "support/screen_reader.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace screen_reader {

void set_bridge_active(bool on)
{
    // The platform's own switch: QAccessible::setActive alone leaves
    // QAccessible::isActive() false on a platform without a bridge of its own.
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (bridge)
        bridge->setActive(on);
}

void read_cells(QAbstractItemView* view, int rows)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (!cells)
        return;
    for (int r = 0; r < std::min(rows, cells->rowCount()); ++r)
        for (int c = 0; c < cells->columnCount(); ++c)
            if (QAccessibleInterface* cell = cells->cellAt(r, c))
                (void)cell->text(QAccessible::Name);
}

} // namespace screen_reader
