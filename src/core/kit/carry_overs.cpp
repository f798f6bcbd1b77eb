#include "core/kit/carry_overs.h"

#include <QWidget>

const std::vector<CarryOver>& carry_overs()
{
    // clang-format off
    static const std::vector<CarryOver> table = {
        // screen, box, reason
        {"invoice", "Combo1", "a run of invoices is billed to the same party"},
        {"invoice", "document", "a run of invoices goes through the same documents channel"},
        {"invoice", "shp_cmb", "a run of invoices is shipped to the same party"},
        {"invoice", "tdate", "a run of invoices is made on the same day"},
        {"invoice", "tmode", "a run of invoices goes by the same mode of transport"},
        {"invoice", "transport", "a run of invoices goes with the same transporter"},
        {"packing1", "ASN", "a run of packing lists is shipped under the same advance shipping notice"},
        {"packing1", "Combo1", "a run of packing lists is billed to the same party"},
        {"packing1", "cmb_border", "a run of packing lists packs the same buyer PO"},
        {"packing1", "shp_cmb", "a run of packing lists is shipped to the same party"},
        {"packing2", "ASN", "a run of packing lists is shipped under the same advance shipping notice"},
        {"packing2", "Combo1", "a run of packing lists is billed to the same party"},
        {"packing2", "cmb_border", "a run of packing lists packs the same buyer PO"},
        {"packing2", "dc_code", "a run of packing lists goes to the same distribution centre"},
        {"packing2", "dc_name", "a run of packing lists goes to the same distribution centre"},
        {"packing2", "shp_cmb", "a run of packing lists is shipped to the same party"},
    };
    // clang-format on
    return table;
}

const CarryOver* carry_over_of(const QWidget* box)
{
    if (!box)
        return nullptr;
    const QWidget* screen = box->window();
    for (const CarryOver& c : carry_overs())
        if (c.box == box->objectName() && screen && c.screen == screen->objectName())
            return &c;
    return nullptr;
}
