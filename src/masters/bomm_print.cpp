/*
 * Stages the job card's lines dated today; if none were staged it only tells the user, otherwise
 * it adds the company block and runs the bomm report.
 */
#include "masters/bomm_print.h"

#include "core/kit/dialogs.h"
#include "core/app/globals.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "shared_store/stagers.h"
#include "masters/bomm_store.h"

void print_bill_of_material(const QString& job_card)
{
    if (stage_bomm_lines(job_card, today_text()) == 0) {
        message_box("Nothing to print for this job card", "Print", Icon::Information);
        return;
    }
    stage_company_header(g_company_code, "bomm_bill");
    run_report(report_template_path(g_report_dir, "bomm"));
}
