#include "procurement/order_print.h"

#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/print/report.h"
#include "core/print/stage_order_lines.h"
#include "core/print/staging.h"

int refresh_bom_fabric_units(const QString& detail_table, int number)
{
    // Names compare trimmed and upper-cased through the indexed keys.
    return db_exec("UPDATE bomm b JOIN fabric f ON f.name_key = b.grey_key "
                   "SET b.uom = f.unit, b.width = f.width "
                   "WHERE b.grey <> '' AND (b.uom <> f.unit OR b.width <> f.width) "
                   "AND b.grey_key IN (SELECT UPPER(TRIM(d.item)) FROM " +
                       table_name(detail_table) + " d WHERE d.tran_no = ?)",
                   {number});
}

bool print_order_document(int number, const QString& master_table, const QString& detail_table,
                          const QString& report, const QString& title)
{
    clear_staging();
    if (stage_order_lines(number, master_table, detail_table) == 0) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return false;
    }
    stage_doc_name(title);
    run_report(report_template_path(report));
    return true;
}
