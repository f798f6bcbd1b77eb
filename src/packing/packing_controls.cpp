/*
 * Widgets and checks shared by the packing list screens: a yellow focus colour, sunken
 * right-aligned figure labels, the header checks, the party and colour lists filled for a job
 * card, and the ordered and left quantities shown under the size row. When a list is refilled, a
 * choice made before is kept wherever the new items still hold it.
 */
#include "packing/packing_controls.h"

#include "shared_store/order_lines.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/item_combo.h"
#include "core/kit/refusals.h"
#include "core/kit/size_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

void colour_on_focus(QWidget* w)
{
    on_focus_in(w, [w] { w->setStyleSheet("background-color: yellow;"); });
    // Buttons get an empty style sheet back, and with it their own look; other widgets turn white.
    on_focus_out(w, [w] { w->setStyleSheet(qobject_cast<QPushButton*>(w) ? QString() : "background-color: white;"); });
}

QLabel* figure(const QString& name)
{
    QLabel* l = make_label(name, {});
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(60);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

bool packing_header_acceptable(const Field& bill_to, const Field& ship_to, const QString& inv_no, const Field& date)
{
    if (refused(refuse_unchosen(bill_to)) || refused(refuse_unchosen(ship_to)))
        return false;
    // The invoice number may be blank; if given it must be digits only, so "0123" passes and "12A"
    // is refused.
    static const QRegularExpression digits("^[0-9]+$");
    const QString invoice = inv_no.trimmed();
    if (!invoice.isEmpty() && !digits.match(invoice).hasMatch()) {
        message_box("Invoice No must be a number", "Invalid Invoice No", Icon::Information);
        return false;
    }
    if (!date.widget<DateBox>()->is_valid()) {
        message_box("Invalid Date in format DD/MM/YYYY", "Date not valid", Icon::Information);
        return false;
    }
    return true;
}

void fill_party_lists(ItemCombo* bill_to, ItemCombo* ship_to, const std::vector<PartyEntry>& parties,
                      int saved_bill_to, int saved_ship_to)
{
    // Both lists get the same parties, each with its own saved id to fall back on.
    const std::pair<ItemCombo*, int> lists[] = {{bill_to, saved_bill_to}, {ship_to, saved_ship_to}};
    for (const auto& [list, saved] : lists) {
        const int chosen = list->current_id();
        list->clear_items();
        for (const PartyEntry& p : parties)
            list->add_item(p.text, p.id);
        list->set_entry_source(JOB_PARTY_SOURCE);  // a save reads the party chosen again
        list->setCurrentIndex(-1);
        // The id chosen before the refill wins if it is still offered; otherwise the saved id is
        // chosen, but only when it is above zero.
        if (chosen <= 0 || !list->select_id(chosen))
            if (saved > 0)
                list->select_id(saved);
    }
}

void offer_job_colours(Field* colour, const QString& job_card, const QString& bom_colour, const QString& keep,
                       const QString& po_no)
{
    ItemCombo* colours = colour->list();
    // The PO's order colours come first, then the job card's order colours, then the BOM colour
    // alone.
    QStringList offered = order_colours_of_po(job_card, po_no);
    if (offered.isEmpty())
        offered = order_colours(job_card);
    if (offered.isEmpty() && !bom_colour.trimmed().isEmpty())
        offered << bom_colour;
    // The colour shown is read before clear_items empties the list, which would lose it.
    const QString chosen = keep.trimmed().isEmpty() ? colour->text() : keep;
    colours->clear_items();
    for (const QString& c : offered)
        colours->add_item(c);
    colours->setCurrentIndex(-1);
    // A kept colour that is not offered is appended and chosen, so a list's last line colour
    // always shows.
    if (!keep.trimmed().isEmpty() && !colours->select_text(keep)) {
        colours->add_item(keep);
        colours->setCurrentIndex(colours->count() - 1);
    } else if (keep.trimmed().isEmpty() && !chosen.trimmed().isEmpty()) {
        colours->select_text(chosen);  // a colour chosen before stays chosen
    }
    colours->setEnabled(colours->count() > 0);
}

void show_ordered_quantities(const QList<QLabel*>& ordered, const QList<QLabel*>& left, const QString& job_card,
                             const ItemCombo* ship_to, const QString& po_no, const QString& colour)
{
    std::optional<SizePieces> sizes;
    std::optional<SizePieces> to_pack;
    // With no ship-to party chosen, both rows are blanked; without a colour, only the party's and
    // PO's ordered quantities show.
    if (ship_to->chosen_index() >= 0) {
        if (colour.trimmed().isEmpty()) {
            sizes = ordered_quantities(job_card, ship_to->current_id(), po_no);
        } else {
            // The figures the Add holds the line to.
            const OrderLineOf line{job_card, colour, po_no, ship_to->current_id()};
            sizes = ordered_by_order_line(line);
            to_pack = left_of_order_line(OrderStage::Pack, line);
        }
    }
    // Nothing of another order, party or colour stays shown.
    for (int i = 0; i < SizeRow::COUNT && i < ordered.size(); ++i)
        ordered[i]->setText(sizes ? (*sizes)[size_t(i)].text() : QString());
    for (int i = 0; i < SizeRow::COUNT && i < left.size(); ++i)
        left[i]->setText(to_pack ? std::max((*to_pack)[size_t(i)], Decimal()).text() : QString());
}

bool colour_ordered(const QString& job_card, const QString& colour, const QString& po_no)
{
    const QStringList ordered = order_colours_of_po(job_card, po_no);
    // When the PO has no order colours there is nothing to check, so any colour passes; the match
    // trims and ignores case.
    if (ordered.isEmpty() || ordered.contains(colour.trimmed(), Qt::CaseInsensitive))
        return true;
    message_box("No Order Line Found for Job Card " + job_card.trimmed() + " Color " + colour.trimmed() +
                    " in Order " + po_no.trimmed() + ". Nothing is saved.",
                "Color not Ordered", Icon::Information);
    return false;
}
