#include "procurement/order_print.h"

#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/print/report.h"
#include "shared_store/stage_order_lines.h"
#include "core/print/staging.h"

int refresh_bom_fabric_units(const QString& detail_table, int number)
{
    // Names compare trimmed and upper-cased through the indexed keys; the
    // document's own items lead, so only their lines of the bills are read.
    return db_exec("UPDATE (SELECT DISTINCT UPPER(TRIM(d.item)) AS item_key FROM " + table_name(detail_table) +
                       " d WHERE d.tran_no = ?) i "
                       "JOIN bomm b ON b.grey_key = i.item_key JOIN fabric f ON f.name_key = b.grey_key "
                       "SET b.uom = f.unit, b.width = f.width "
                       "WHERE b.grey <> '' AND (b.uom <> f.unit OR b.width <> f.width)",
                   {number});
}

bool print_order_document(int number, const QString& master_table, const QString& detail_table,
                          const QString& report, const QString& title)
{
    clear_staging();
    if (stage_order_lines(g_company_code, number, master_table, detail_table) == 0) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return false;
    }
    stage_doc_name(title);
    run_report(report_template_path(g_report_dir, report));
    return true;
}
