/*
 * Prints one order or challan document by staging its lines and title, then running the report
 * template.
 */
#include "procurement/order_print.h"

#include "core/app/globals.h"
#include "core/kit/dialogs.h"
#include "core/print/report.h"
#include "shared_store/stage_order_lines.h"
#include "core/print/staging.h"

bool print_order_document(int number, const QString& master_table, const QString& detail_table,
                          const QString& report, const QString& title)
{
    // Cleared first so rows staged earlier cannot mix into this print.
    clear_staging();
    if (stage_order_lines(g_company_code, number, master_table, detail_table) == 0) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return false;
    }
    stage_doc_name(title);
    run_report(report_template_path(g_report_dir, report));
    return true;
}
