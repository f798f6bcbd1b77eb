#pragma once
#include <QString>

// The bill of material print: one bomm_bill row per line of the job card in
// line order, the company block on every row, then the template bomm.rpt of
// the report folder.

// Stages the job card's lines in this connection's bomm_bill (emptied first):
// a line with a fabric name as a fabric line (grey, grey_qty, frate, famt),
// every other line from its trim columns, each with the job card's roll-up
// as stored and as the screen shows it (the whole amounts and rounded total).
// Returns the number of rows staged.
int stage_bomm_lines(const QString& job_card);

// "            &Print   ": stages the job card, stamps the company block and
// runs bomm.rpt; a job card without lines is only reported.
void print_bill_of_material(const QString& job_card);
