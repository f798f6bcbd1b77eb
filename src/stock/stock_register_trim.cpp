#include "stock/stock_register_trim.h"

#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/register_screen.h"
#include "core/print/report.h"
#include "core/print/staging.h"

#include <QPushButton>

const QString stock_register_trim::TEMPLATE = "c:\\tobrin\\stock_regi.rpt";

stock_register_trim::stock_register_trim() : StockRegisterScreen("stock_register_trim", Kind::Trims)
{
    // Alt+P is Print All's, shown from the start between Show and Exit:
    // Print, shown in the register frame after Show, answers Alt+R.
    print_all_button = make_button("Command4", "&Print All");
    view()->add_row_button(print_all_button);
    print_button = make_button("Command5", "P&rint");
    view()->add_grid_button(print_button);

    add_staging_table("stock_register");  // the table the register template reads

    connect(print_all_button, &QPushButton::clicked, this, guarded([this] { print_all(); }));
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print(); }));
}

void stock_register_trim::print_all()
{
    show_trim_stock_register();
    view()->grid()->clear_cells();  // the grid keeps its rows and columns, every cell blank
    run_report(TEMPLATE, print_heading());
}

// Prints this workstation's last fill, whatever the item box shows now.
void stock_register_trim::print()
{
    run_report(TEMPLATE, print_heading());
}
