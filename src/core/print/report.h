#pragma once
#include <QString>

// Our report engine. A template is an HTML page with Mustache tags, kept as
// <report folder>\<base>.rpt (or at a fixed path). It names the staging table
// it reads on a line of its own:
//     <!-- staging: bomm_bill -->
// (without one it reads bill). The engine reads every row of this
// connection's copy of that table in insertion order and renders with:
//   rows           every row; inside {{#rows}}...{{/rows}} each column by name
//   <column>       every column of the first row, at top level
//   last.<column>  every column of the last row (a closing balance)
//   sum.<column>   the exact total of each number column over all rows
//   fmt.<column>   a number column with two decimals ("0.50", "1234.00"), in
//                  each row and at top level; sum_fmt.<column> the same for
//                  totals: for money amounts
//   num.<column>   a number column as a rate, quantity or weight shows
//                  (format_quantity: "12", "0.25", "0.125", up to four
//                  decimals), in each row and at top level; sum_num.<column>
//                  for totals
//   price.<column> a number column as a price per piece prints beside
//                  two-decimal amounts (format_rate: "275.50", "0.0001", the
//                  decimals it holds up to four, never fewer than two), in
//                  each row and at top level
//   nz.<column>    true when a number column is not zero, so that a template
//                  can leave zero cells blank: {{#nz.qty}}{{qty}}{{/nz.qty}}
//   any.<column>   true when a number column is not zero on some row, at top
//                  level (so also inside rows): a column that only some
//                  documents need, {{#any.cgst_p}}<th>CGST %</th>{{/any.cgst_p}}
//   has.<column>   true when a text column of the first row is not blank, at
//                  top level: a caption printed only with its value,
//                  {{#has.comp_cin}}CIN: {{comp_cin}}{{/has.comp_cin}}
//   unit_totals    when the table has a unit column: one entry per unit (units
//                  compared trimmed, in any letter case, in the order they first
//                  appear), each with its unit and sum, sum_fmt and sum_num of
//                  that unit's rows. Quantities of different units are never
//                  added: a quantity total prints per unit,
//                    {{#unit_totals}}Total {{unit}} {{sum_fmt.qty}}{{/unit_totals}}
//                  and top-level sums of quantities belong only to tables of one unit
//   mixed_units    true when the rows hold more than one unit
//   groups         when the template names a group column on a line of its own,
//                      <!-- group: track_code -->
//                  one entry per value of that column (compared trimmed, in any
//                  letter case, in the order the values first appear), each with
//                  every column of the group's first row (and its fmt, num and
//                  nz forms) and sum, sum_fmt and sum_num of the group's rows:
//                  a document of several job cards, each with its own totals
//   mcap           the heading value, when the screen passes a heading
// Values are the text as stored: a DECIMAL(18,4) column reads "12.5000", an
// INT column "12", text as written. {{x}} escapes HTML, {{{x}}} does not.
// The result goes to a print preview with Print and Save as PDF; a long table
// repeats its <thead> row at the top of every printed page.

// <report_dir>\<base>.rpt, the path of a template of the report folder (the
// screens pass the folder the start-up read, g_report_dir).
QString report_template_path(const QString& report_dir, const QString& base);

// The heading formula of a print that covers a period:
//   mcap = 'From <first> to <second>'
// with every quote inside the dates doubled, so they stay inside the one quoted text.
QString report_heading_from_to(const QString& first, const QString& second);

// Runs the template at `template_path` (a Windows-style path, resolved through
// the drive mapping). `heading` is a formula "name = 'text'" as built above
// (the template gets `name` with the text, quotes undoubled) or plain text,
// which the template gets as mcap. A missing or unreadable template is
// reported ("Report template not found: <path>", "Print") and the staging
// table is left as it is. Throws DbError when the staging table cannot be read.
void run_report(const QString& template_path, const QString& heading = {});

// Tests: with a folder set, run_report writes <folder>/<base>.html and
// <folder>/<base>.pdf instead of showing the preview; empty restores the preview.
void set_report_output_folder(const QString& folder);
