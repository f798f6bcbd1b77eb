#pragma once
#include <QString>

// The bill of material print: one bomm_bill row per line of the job card in
// line order, the company block on every row, then the template bomm.rpt of
// the report folder.

// (The staging itself is bomm_store's stage_bomm_lines.)

// "            &Print   ": stages the job card, stamps the company block and
// runs bomm.rpt; a job card without lines is only reported.
void print_bill_of_material(const QString& job_card);
